// HTTP against a server of the test's own on 127.0.0.1, and the reachability decision.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <mutex>
#include <thread>

#include "TempDir.h"
#include "EngineFixture.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"

namespace net = engine::net;

namespace {

// Binds to port 0 on loopback, so the system picks a free port, and reads the number back with
// getsockname. The caller owns the returned descriptor; on failure the result is -1 and port keeps
// its old value.
int ListenLocal(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// A tiny HTTP/1.0 server: GET /ok answers 200, GET /slow never answers, POST /echo answers the
// body it got, anything else 404. Stopped and joined when it goes out of scope.
class LocalServer {
public:
    LocalServer() {
        fd_ = ListenLocal(port_);
        // The thread starts in the constructor body, when every member is initialised, including
        // those declared after accept_. Without a listening socket no thread starts and up() is
        // false.
        if (fd_ >= 0) accept_ = std::thread([this] { AcceptLoop(); });
    }
    // The order matters. The flag ends the waits, then the accept thread is joined, as it alone
    // adds to handlers_; only after that can the vector be walked without a lock. The listening
    // socket closes last because AcceptLoop polls it.
    ~LocalServer() {
        stop_ = true;
        if (accept_.joinable()) accept_.join();
        for (auto& t : handlers_) t.join();
        if (fd_ >= 0) close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool up() const { return fd_ >= 0; }
    std::string lastRequest() {
        std::lock_guard<std::mutex> l(m_);
        return last_;
    }

private:
    // Polls in slices of 20 ms so that a set stop_ is noticed soon. True may also mean that the
    // peer hung up, which the recv in Serve then sees as 0 or less.
    bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (poll(&p, 1, 20) > 0) return true;
        return false;
    }
    void AcceptLoop() {
        while (WaitReadable(fd_)) {
            int c = accept(fd_, nullptr, nullptr);
            // Each connection gets its own thread, so a held /slow request does not keep later
            // ones from being accepted.
            if (c >= 0) handlers_.emplace_back([this, c] { Serve(c); });
        }
    }
    void Serve(int c) {
        std::string req;
        char buf[4096];
        size_t head = std::string::npos, need = 0;
        while (WaitReadable(c)) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
            // The end of the headers is looked for until it is found once. A Content-Length beyond
            // that point belongs to the body and is ignored; 16 is the length of "Content-Length:
            // ", and stoul stops at the line break after the digits.
            if (head == std::string::npos && (head = req.find("\r\n\r\n")) != std::string::npos) {
                auto cl = req.find("Content-Length: ");
                need = cl == std::string::npos || cl > head ? 0 : std::stoul(req.substr(cl + 16));
            }
            // The 4 covers the blank line's "\r\n\r\n". The 35-byte form of the POST test gives
            // need = 35, so reading goes on until head + 39 bytes are in, however the data was
            // split.
            if (head != std::string::npos && req.size() >= head + 4 + need) break;
        }
        {
            // Stored before the answer is sent, so a test that has its response can already read
            // the request through lastRequest().
            std::lock_guard<std::mutex> l(m_);
            last_ = req;
        }
        std::string line = req.substr(0, req.find("\r\n"));
        std::string status = "404 Not Found", body = "no such page";
        // The space after the path makes it match as a whole: "GET /slower" would fall through to
        // the 404. The connection stays open without an answer until the server stops, which
        // leaves the client's own timeout to end the request.
        if (line.rfind("GET /slow ", 0) == 0) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            close(c);
            return;
        }
        if (line.rfind("GET /ok ", 0) == 0) status = "200 OK", body = "1";
        if (line.rfind("POST /echo ", 0) == 0) status = "200 OK", body = req.substr(head + 4);
        std::string out = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body;
        // MSG_NOSIGNAL turns a write to a client that has gone into an error; otherwise SIGPIPE
        // could end the whole test process.
        send(c, out.data(), out.size(), MSG_NOSIGNAL);
        close(c);
    }

    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accept_;
    std::vector<std::thread> handlers_;
    std::mutex m_;
    std::string last_;
};

class HttpTest : public testing_support::EngineTest {
protected:
    // Steps frames (each a little real time apart) until the response is in.
    int FramesUntilDone(const net::HttpHandle& h) {
        // The sleep gives the server threads and the transfer real time, which frames alone would
        // not. At 2 ms or more a check, 3000 checks last at least 6 s, longer than the 5 s
        // timeouts used here.
        return FramesUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return h->done;
            },
            3000);
    }
};

TEST_F(HttpTest, AnswersFailuresAndTimeoutsReachTheCallbackOnTheMainThread) {
    LocalServer server;
    ASSERT_TRUE(server.up());
    int closedPort = 0;
    close(ListenLocal(closedPort));  // a port nobody listens on
    // A status of 0 stands for no HTTP answer at all, as when the connection is refused or times
    // out. The error parts "onnect" and "rotocol" leave out the first letter so that either case
    // matches.
    struct Case {
        std::string name, url;
        float timeout;
        long status;
        std::string body;
        bool ok;
        std::string errorPart;
    } cases[] = {
        {"success", server.Url("/ok"), 5, 200, "1", true, ""},
        {"not found", server.Url("/missing"), 5, 404, "no such page", false, "HTTP 404"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/ok", 5, 0, "", false, "onnect"},
        {"timeout", server.Url("/slow"), 0.3f, 0, "", false, "timed out"},
        {"not a web address", "file:///etc/passwd", 5, 0, "", false, "rotocol"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mainThread = std::this_thread::get_id();
        int calls = 0;
        net::HttpResponse seen;
        // The callback writes to locals of this loop pass, so the request has to finish before the
        // pass ends; the wait below sees to that.
        auto h = net::Get(c.url, [&](const net::HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++calls;
            seen = r;
        }, c.timeout);
        // Get returns before the answer is in; done turns true only while later frames run.
        EXPECT_FALSE(h->done);
        ASSERT_GT(FramesUntilDone(h), 0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(h->status, c.status);
        EXPECT_EQ(h->body, c.body);
        EXPECT_EQ(h->ok(), c.ok);
        EXPECT_NE(h->error.find(c.errorPart), std::string::npos) << h->error;
        EXPECT_EQ(seen.body, h->body);
    }
    EXPECT_EQ(net::InFlight(), 0u);
}

TEST_F(HttpTest, PostSendsAnEncodedForm) {
    LocalServer server;
    ASSERT_TRUE(server.up());
    // The "&" and "=" inside the value become %26 and %3D, as they would otherwise read as
    // separators between fields, and the space becomes %20.
    std::string form = net::FormEncode({{"name", "org.gamebox"}, {"note", "a b&c=d"}});
    EXPECT_EQ(form, "name=org.gamebox&note=a%20b%26c%3Dd");
    auto h = net::Post(server.Url("/echo"), form);
    ASSERT_GT(FramesUntilDone(h), 0);
    EXPECT_TRUE(h->ok());
    EXPECT_EQ(h->body, form);
    // The echoed answer carries only the body, so the header is looked up in the raw request the
    // server kept.
    EXPECT_NE(server.lastRequest().find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(HttpTest, ResetDropsRequestsInFlightWithoutCallingBack) {
    LocalServer server;
    ASSERT_TRUE(server.up());
    bool called = false;
    // The returned handle is dropped here, yet the request still counts as in flight two frames
    // later: it does not depend on the caller holding it.
    net::Get(server.Url("/slow"), [&](const net::HttpResponse&) { called = true; });
    Frames(2);
    EXPECT_EQ(net::InFlight(), 1u);
    engine::World::Reset();
    EXPECT_EQ(net::InFlight(), 0u);
    // Further frames give a late callback the chance to show itself.
    Frames(2);
    EXPECT_FALSE(called);
}

// An HTTPS server with a self-signed certificate, run by python3 for the test's lifetime.
class SelfSignedServer {
public:
    SelfSignedServer() {
        std::string d = dir_.path.string();
        if (std::system(("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
                         " -days 1 -keyout " + d + "/key.pem -out " + d + "/cert.pem >/dev/null 2>&1").c_str()) != 0)
            return;
        // Takes a free port and releases it at once, because python needs the number as an
        // argument and binds it itself.
        close(ListenLocal(port_));
        std::ofstream(dir_.path / "serve.py") << "import http.server, ssl, sys\n"
                                            "srv = http.server.HTTPServer(('127.0.0.1', int(sys.argv[1])), http.server.SimpleHTTPRequestHandler)\n"
                                            "ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                                            "ctx.load_cert_chain(sys.argv[2] + '/cert.pem', sys.argv[2] + '/key.pem')\n"
                                            "srv.socket = ctx.wrap_socket(srv.socket, server_side=True)\n"
                                            "srv.serve_forever()\n";
        // The subshell puts python in the background, so system() returns while the server runs
        // on, and writes its process id to a file for the destructor.
        std::system(("cd " + d + " && (python3 serve.py " + std::to_string(port_) + " " + d +
                     " >/dev/null 2>&1 & echo $! > pid)").c_str());
        for (int i = 0; i < 250 && !up_; ++i) {  // up to 5 s for python to listen
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(port_));
            // A plain TCP connect is enough to learn that python listens; no TLS handshake is
            // attempted.
            up_ = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            close(fd);
        }
    }
    // The process is stopped before dir_, a member, is destroyed after this body. Without a
    // readable id nothing is signalled, and p > 0 matters because kill with 0 or a negative id
    // addresses process groups.
    ~SelfSignedServer() {
        std::ifstream pid(dir_.path / "pid");
        if (long p = 0; pid >> p && p > 0) kill(static_cast<pid_t>(p), SIGTERM);
    }
    bool up() const { return up_; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    testing_support::TempDir dir_{"gamebox-tls-"};
    int port_ = 0;
    bool up_ = false;
};

TEST_F(HttpTest, CertificatesAreVerified) {
    SelfSignedServer server;
    if (!server.up()) GTEST_SKIP() << "needs openssl and python3";
    auto h = net::Get(server.Url(), {}, 5);
    ASSERT_GT(FramesUntilDone(h), 0);
    EXPECT_FALSE(h->ok());
    // The handshake fails before any HTTP is exchanged, hence status 0 with the reason in error.
    EXPECT_EQ(h->status, 0);
    EXPECT_NE(h->error.find("certificate"), std::string::npos) << h->error;
}

TEST(Reachability, LoopbackAloneOrInterfacesDownAreNotReachable) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    sockaddr link{};
    link.sa_family = AF_PACKET;
    // Builds one interface entry; ifa_next stays null until the list is linked below. The entry
    // only points at its name and address, so the sockaddr locals above must outlive the table.
    auto make = [](const char* name, unsigned flags, sockaddr* addr) {
        ifaddrs i{};
        i.ifa_name = const_cast<char*>(name);
        i.ifa_flags = flags;
        i.ifa_addr = addr;
        return i;
    };
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<ifaddrs> list;
        net::Reachability want;
    } cases[] = {
        {"nothing", {}, net::Reachability::NotReachable},
        {"loopback", {make("lo", upRunning | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4))}, net::Reachability::NotReachable},
        {"cable out", {make("eth0", IFF_UP, reinterpret_cast<sockaddr*>(&v4))}, net::Reachability::NotReachable},
        {"no address", {make("eth0", upRunning, &link), make("eth0", upRunning, nullptr)}, net::Reachability::NotReachable},
        {"ipv4", {make("lo", upRunning | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4)), make("eth0", upRunning, reinterpret_cast<sockaddr*>(&v4))},
         net::Reachability::ViaLocalAreaNetwork},
        {"ipv6", {make("wlan0", upRunning, reinterpret_cast<sockaddr*>(&v6))}, net::Reachability::ViaLocalAreaNetwork},
    };
    for (auto& c : cases) {
        // Linked here, where the vectors no longer move, since copying entries into the table
        // would leave links to the old elements. Writing i + 1 < size() also copes with an empty
        // list, where size() - 1 would wrap.
        for (size_t i = 0; i + 1 < c.list.size(); ++i) c.list[i].ifa_next = &c.list[i + 1];
        EXPECT_EQ(net::ReachabilityOf(c.list.empty() ? nullptr : &c.list[0]), c.want) << c.name;
    }
    net::ForceReachability(net::Reachability::NotReachable);
    EXPECT_EQ(net::InternetReachability(), net::Reachability::NotReachable);
    net::ForceReachability(net::Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(net::InternetReachability(), net::Reachability::ViaLocalAreaNetwork);
    // The forced answer outlasts a single call, so it is taken away again for the tests that
    // follow.
    net::ForceReachability(std::nullopt);
}

}  // namespace
