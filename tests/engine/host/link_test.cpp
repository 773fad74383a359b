// Opening web links: only http and https, handed to the opener as one argument with no shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/LinkOpener.h"
#include "engine/host/ScriptedHost.h"
#include "engine/log/Trace.h"

namespace host = engine::host;
namespace links = engine::links;

namespace {

// Follows a web link from the check of its text to the process that opens it. host::OpenLink acts
// through one globally installed host, so a test installs its own: a ScriptedHost records the
// links it is given, while a DesktopHost with default options opens none. The test of the process
// itself goes round the host and calls links::Spawn with a small script as the opener.
class LinkTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        host::Install(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(LinkTest, OnlyHttpAndHttpsLinksAreOpenedAndTheRestAreRefusedWithALogLine) {
    auto scripted = std::make_unique<engine::ScriptedHost>();
    // The reference is taken before the move empties the pointer, and reads the installed host's
    // record at the end.
    engine::ScriptedHost& h = *scripted;
    host::Install(std::move(scripted));
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "links_trace.jsonl").string();
    ASSERT_TRUE(engine::trace::Open(path));
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.org/games?id=3&from=arena", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Path", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"-https://example.org", false},       // would read as an option of the opener
        {"https://", false},                   // no host
        {"https:///etc/passwd", false},
        {"https://example.org/a b", false},    // a space
        {"https://example.org/\nrm -rf ~", false},
        {"https://example.org/\xE4\xB8\xAD", false},  // not percent-encoded
        {"", false},
        {"example.org", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Otherwise the refusal of an earlier case would still be logged and make an openable link
        // look refused.
        logs.clear();
        EXPECT_EQ(links::IsOpenable(c.url), c.opens);
        EXPECT_EQ(host::OpenLink(c.url), c.opens);
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "link refused"), !c.opens);
    }
    engine::trace::Close();
    std::vector<std::string> opened;
    for (auto& c : cases)
        if (c.opens) opened.push_back(c.url);
    // Of the 15 cases 3 open. The host must hold just those, in order and with their spelling
    // kept, capitals included.
    EXPECT_EQ(h.links(), opened);
    std::ifstream in(path);
    std::vector<std::string> traced;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "open_url") {
            traced.push_back(j["url"]);
            EXPECT_EQ(j["opened"], true);
        }
    }
    EXPECT_EQ(traced, opened);
}

TEST_F(LinkTest, TheOpenerGetsTheLinkAsItsOneArgumentWithNoShellInBetween) {
    testing_support::TempDir dir;
    auto out = dir.path / "args.txt";
    auto marker = dir.path / "pwned";
    auto opener = dir.path / "opener.sh";
    // Records how many arguments it got and each on a line of its own.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\n";
    ::chmod(opener.c_str(), 0755);
    // Shell syntax in a link stays text: a shell would have run the touches and the ids.
    const std::string safe = "https://example.org/p?a=1;touch${IFS}" + marker.string() + "&b=$(id)`id`|x";
    // The link writes ${IFS} where a command would have a space, since a raw space would be
    // refused here.
    ASSERT_TRUE(links::IsOpenable(safe));
    ASSERT_TRUE(links::Spawn(safe, opener.string()));
    // Spawn may return while the opener still runs, so this polls for up to 500 waits of 10 ms,
    // about 5 seconds, and Reap lowers the count once the process has ended.
    for (int i = 0; i < 500 && links::Running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        links::Reap();
    }
    EXPECT_EQ(links::Running(), 0u) << "the finished opener is reaped";
    // Read only after the opener has ended, as a running one might have written half the file.
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, safe);
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_FALSE(links::Spawn(safe, (dir.path / "no-such-opener").string()));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "cannot start"));
}

TEST_F(LinkTest, TheDesktopHostOpensLinksOnlyInARunWithAWindow) {
    engine::DesktopHost::Options o;  // as a headless run has it
    host::Install(std::make_unique<engine::DesktopHost>(o));
    EXPECT_FALSE(host::OpenLink("https://example.org"));
    EXPECT_EQ(links::Running(), 0u);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "link not opened"));
}

}  // namespace
