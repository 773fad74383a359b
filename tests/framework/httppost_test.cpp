// The version-switch query against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "EngineFixture.h"
#include "framework/BuildConfig.h"
#include "framework/HttpPost.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/net/Reachability.h"
#include "engine/runtime/GameObject.h"

namespace net = engine::net;

namespace {

// Answers every request with 200 and the body it was given; counts requests and keeps the last
// request line.
class SwitchServer {
public:
    // The port is left at zero by the empty initialiser, so the kernel picks a free one and
    // getsockname reads it back; tests can run side by side without clashing. If bind or listen
    // fails, port_ stays 0 and no thread starts.
    explicit SwitchServer(std::string body) : body_(std::move(body)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0) return;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Loop(); });
    }
    // The order matters: the loop uses fd_ until it ends, so the flag is set and the thread joined
    // before the socket is closed. The thread is not joinable when the constructor gave up early.
    ~SwitchServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }
    // Returns a copy under the lock, since the server's thread writes line_.
    std::string line() {
        std::lock_guard<std::mutex> l(m_);
        return line_;
    }

private:
    void Loop() {
        pollfd p{fd_, POLLIN, 0};
        while (!stop_) {
            // Waits at most 20 ms for a client, so the loop looks at stop_ again soon and the
            // destructor's join does not hang on accept.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[2048];
            pollfd q{c, POLLIN, 0};
            // Reads on until the blank line that ends the headers, as one recv may bring just part
            // of them. A closed connection or 2 s of silence ends the wait too.
            while (req.find("\r\n\r\n") == std::string::npos && poll(&q, 1, 2000) > 0) {
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> l(m_);
                line_ = req.substr(0, req.find("\r\n"));
            }
            // Counted, and the line stored, before the answer goes out: a client that has its
            // answer finds its own request in requests() and line().
            ++requests_;
            std::string out = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                              "\r\nConnection: close\r\n\r\n" + body_;
            // MSG_NOSIGNAL turns a write to a client that has gone into an error; without it
            // SIGPIPE could end the whole test process.
            send(c, out.data(), out.size(), MSG_NOSIGNAL);
            close(c);
        }
    }
    // Set before the thread starts and not changed after, so the loop reads it without the lock.
    std::string body_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
    std::mutex m_;
    std::string line_;
};

// Starts each test with empty prefs, no host and a forced network state, so results do not depend
// on the machine or on the test before.
class HttpPostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::DeleteAll();
        engine::host::Install(nullptr);
        net::ForceReachability(net::Reachability::ViaLocalAreaNetwork);
        HttpPost::ResetFragments();
        post = engine::GameObject::Create("GotoHall")->AddComponent<HttpPost>();
    }
    void TearDown() override {
        net::ForceReachability(std::nullopt);
        engine::host::Install(nullptr);
        engine::Prefs::DeleteAll();
        HttpPost::ResetFragments();
        EngineTest::TearDown();
    }
    // ip() gives a reference to shared state: the address stays changed until ResetFragments,
    // which SetUp and TearDown both call.
    void PointAt(const SwitchServer& s) { HttpPost::ip() = s.Base() + HttpPost::kPath; }
    // Asks and steps frames until the callback ran; returns what it got.
    std::optional<std::string> Ask() {
        // Empty means the callback has not run. The 2 ms sleep gives the server's thread real time
        // while frames step; if the limit comes first, the empty result equals no expected text
        // and the test fails instead of hanging.
        std::optional<std::string> got;
        post->GetVersionSwitch([&](const std::string& v) { got = v; });
        FramesUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return got.has_value();
        }, 2000);
        return got;
    }
    HttpPost* post = nullptr;
};

TEST_F(HttpPostTest, QueryCarriesEncodedPackageVersionAndChannel) {
    EXPECT_EQ(HttpPost::platform(), "platform=oppo");
    EXPECT_EQ(HttpPost::gameName(), "name=" + AndroidMainfestConfig::packageName);
    EXPECT_EQ(HttpPost::ip(), AndroidMainfestConfig::versionSwitchServer + "/gameapi/Quib_INIT.php?");
    // rfind with position 0 can match just at the start, so this checks the prefix.
    EXPECT_EQ(HttpPost::ip().rfind("https://", 0), 0u);

    auto host = std::make_unique<engine::ScriptedHost>();
    // A bare space, & or = would break the query apart. They must come out as %20, %26 and %3D,
    // and the é of the package name as its two UTF-8 bytes, %C3%A9.
    host->SetResult(engine::host::kGetApkChannel, engine::HostValue::Text("vi vo&x=1"));
    host->SetResult(engine::host::kGetApkPackageName, engine::HostValue::Text("org.box/é"));
    engine::host::Install(std::move(host));
    SwitchServer server("0");
    PointAt(server);
    EXPECT_EQ(Ask(), "0");
    std::string expected = "name=org.box%2F%C3%A9&version=" + AndroidMainfestConfig::bundleVersion +
                           "&platform=vi%20vo%26x%3D1";
    EXPECT_EQ(HttpPost::gameUrl(), expected);
    EXPECT_EQ(server.line(), "GET /gameapi/Quib_INIT.php?" + expected + " HTTP/1.1");
}

TEST_F(HttpPostTest, OnlyANonZeroIntegerIsCached) {
    struct Case {
        std::string body;
        bool cached;
    } cases[] = {{"1", true}, {"-7", true}, {"0", false}, {"abc", false}, {"1x", false},
                 {"99999999999", false}, {"", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The cache key is the query, which is the same for these cases; without clearing it the
        // stored 1 would answer for the later bodies.
        engine::Prefs::DeleteAll();
        SwitchServer server(c.body);
        PointAt(server);
        EXPECT_EQ(Ask(), c.body);
        EXPECT_EQ(engine::Prefs::HasKey(HttpPost::gameUrl()), c.cached);
        // A second call answers from the cache without a request, or asks again.
        EXPECT_EQ(Ask(), c.body);
        EXPECT_EQ(server.requests(), c.cached ? 1 : 2);
    }
}

TEST_F(HttpPostTest, NoNetworkOrATransportErrorGivesZero) {
    net::ForceReachability(net::Reachability::NotReachable);
    EXPECT_EQ(Ask(), "0");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "网络不可用"));

    net::ForceReachability(net::Reachability::ViaLocalAreaNetwork);
    // Binding lets the kernel name a free port, and closing it at once leaves that port without a
    // listener, so the connection is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);  // a port nobody listens on
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    HttpPost::ip() = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + HttpPost::kPath;
    EXPECT_EQ(Ask(), "0");
    // The 0 handed out on failure is not stored, so a later call can still ask the server.
    EXPECT_FALSE(engine::Prefs::HasKey(HttpPost::gameUrl()));
}

TEST_F(HttpPostTest, StoredServerSettingReplacesTheBuiltInAddress) {
    // The setting ends in a slash, yet the address expected has one slash before the path: the
    // trailing one is dropped. ResetFragments makes the stored setting count.
    engine::Prefs::SetString(HttpPost::kServerKey, "https://switch.example.org/");
    HttpPost::ResetFragments();
    EXPECT_EQ(HttpPost::url(), "https://switch.example.org/gameapi/Quib_INIT.php?" + HttpPost::gameUrl());

    // A plain address would send the query without TLS: the build's own server stays.
    engine::Prefs::SetString(HttpPost::kServerKey, "http://switch.example.org");
    HttpPost::ResetFragments();
    EXPECT_EQ(HttpPost::ip(), AndroidMainfestConfig::versionSwitchServer + HttpPost::kPath);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "not an https address"));
}

// Space around the number and one sign are accepted. 2147483648 is one above the largest 32-bit
// value and gives nothing, while -2147483648 just fits.
TEST(HttpPostParse, DecimalInt32Only) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {{"1", 1}, {" 42\n", 42}, {"+3", 3}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
                 {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt},
                 {"+-1", std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(HttpPost::ParseInt32(c.text), c.value) << c.text;
}

}  // namespace
