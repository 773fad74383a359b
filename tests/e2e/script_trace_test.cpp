// The binary runs a script headless and reports what happened in its trace.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "Binary.h"

using testing_support::RunBinary;

TEST(ScriptTrace, PauseResumeDumpAndQuitAppearInOrder) {
    auto r = RunBinary("basic",
                       "{\"frame\":3,\"pause\":true}\n"
                       "{\"frame\":4,\"resume\":true}\n"
                       "{\"frame\":5,\"dump\":true}\n"
                       "{\"frame\":9,\"quit\":true}\n",
                       "--frames 100");
    ASSERT_EQ(r.exitCode, 0);
    auto loaded = r.Events("scene_loaded");
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(r.Events("pause").at(0)["frame"], 3);
    EXPECT_EQ(r.Events("resume").size(), 1u);
    auto tree = r.Events("tree");
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_TRUE(tree[0]["roots"].is_array());
    auto quit = r.Events("quit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0]["frame"], 9);
    for (auto& e : r.trace) {
        EXPECT_TRUE(e.contains("frame"));
        EXPECT_TRUE(e.contains("event"));
    }
}

TEST(ScriptTrace, FramesLimitEndsTheRunAndBadScriptsAreRefused) {
    auto r = RunBinary("frames", "", "--frames 12");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.Events("quit").size(), 1u);
    EXPECT_EQ(r.Events("quit")[0]["frame"], 12);

    auto bad = RunBinary("bad", "{\"tap\":[1,2]}\n", "--frames 5");
    EXPECT_EQ(bad.exitCode, 2);

    auto scene = RunBinary("scene", "", "--frames 2 --scene NoSuchScene");
    EXPECT_EQ(scene.exitCode, 2);
}

namespace {
// Runs the binary with exactly these arguments; the exit status and what it printed.
std::pair<int, std::string> RunArgs(const std::string& args, const std::string& video = "offscreen") {
    testing_support::TempDir own("gamebox-e2e-args-");
    const std::filesystem::path& dir = own.path;
    std::string cmd = "cd " + dir.string() + " && SDL_VIDEODRIVER=" + video + " SDL_AUDIODRIVER=dummy timeout 60 " +
                      GB_BINARY + " " + args + " > out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

// Each of these used to run for ever, write to the home folder, freeze, or go on as if nothing
// were wrong; now each is refused with a line that says why.
TEST(ScriptTrace, CommandLineMistakesAreRefusedWithAReason) {
    testing_support::TempDir own("gamebox-e2e-refusals-");
    const std::filesystem::path& dir = own.path;
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "negative.jsonl") << "{\"frame\":5,\"dump\":true}\n{\"frame\":-3,\"quit\":true}\n";
    std::ofstream(dir / "far.jsonl") << "{\"frame\":101,\"move\":[1e308,-1e308]}\n{\"frame\":102,\"up\":[0,0]}\n";
    const std::string d = " --headless --data-dir " + (dir / "data").string();
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {d + " --frames -1", "--frames must be"},
        {d + " --frames 99999999999", "--frames must be"},
        {" --headless --frames 1 --data-dir \"\"", "--data-dir needs a folder"},
        {d + " --frames 1 --script " + (dir / "folder").string(), "is a folder"},
        {d + " --frames 1 --script /dev/zero", "not a regular file"},
        {d + " --frames 1 --script " + (dir / "negative.jsonl").string(), "line 2"},
        // A point a float cannot hold reached the games as infinity (the ball game aimed a NaN).
        {d + " --frames 200 --scene BallMoru --script " + (dir / "far.jsonl").string(), "line 1: \"move\" has the point"},
        {d + " --frames 1 --video-seconds nan", "--video-seconds"},
        {d + " --frames 1 --video-seconds inf", "--video-seconds"},
        {d + " --frames 1 --seed -5", "--seed must be"},
        {d + " --frames 1 --no-such-option", "no-such-option"},
        // These ran: an empty number read as 0, a seed past 64 bits as another number, and a
        // data folder that is a file saved nothing.
        {d + " --frames ''", "--frames needs a number"},
        {d + " --frames 1 --seed ''", "--seed needs a number"},
        {d + " --frames 1 --video-seconds ''", "--video-seconds needs a number"},
        {d + " --frames 1 --advert-seconds ''", "--advert-seconds needs a number"},
        {d + " --frames 1 --scene ''", "--scene needs a scene name"},
        {d + " --frames 1 --seed 18446744073709551616", "--seed must fit in 64 bits"},
        {d + " --frames 1 --seed 99999999999999999999999", "--seed must fit in 64 bits"},
        {" --headless --frames 1 --data-dir " + (dir / "negative.jsonl").string(), "is a file, not a folder"},
        // This ran with exit status 0 and saved nothing: no folder can be made under a file.
        {" --headless --frames 1 --data-dir " + (dir / "negative.jsonl" / "sub" / "data").string(),
         "lies under " + (dir / "negative.jsonl").string() + ", which is a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto [code, out] = RunArgs(c.args);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json")) << "a refused run changes nothing";

    // A screenshot is written; one that cannot be taken (no video, nothing drawn) is said, and
    // the run does not claim success.
    EXPECT_EQ(RunArgs(d + " --frames 2 --screenshot " + (dir / "shot.png").string()).first, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    auto [code, out] = RunArgs(d + " --frames 2 --screenshot " + (dir / "none.png").string(), "nosuchdriver");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("none.png not written"), std::string::npos) << out;
}

// The README's Running part names every option that --help shows.
TEST(ScriptTrace, TheReadmeListsEveryOptionOfTheHelp) {
    auto [code, help] = RunArgs("--help");
    ASSERT_EQ(code, 0);
    std::ifstream in(std::string(GB_SOURCE_DIR) + "/README.md");
    std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int options = 0;
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        size_t end = help.find_first_of(" ,\n", at);
        std::string name = help.substr(at, end - at);
        ++options;
        EXPECT_NE(readme.find("`" + name), std::string::npos) << name << " is not in the README";
    }
    EXPECT_GE(options, 12);
}

// The analytics events a game records reach the trace: the tower records its start.
TEST(ScriptTrace, AGamesAnalyticsEventsAreInTheTrace) {
    auto r = RunBinary("analytics", "", "--frames 30 --scene Tower");
    ASSERT_EQ(r.exitCode, 0);
    auto events = r.Events("analytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["name"], "Begin_Tower");
    EXPECT_EQ(events[0]["value"], 1);
}

TEST(ScriptTrace, ASceneNamedOnTheCommandLineRunsWithTheFrameworkAndTheStoredLanguage) {
    auto r = RunBinary("direct", "{\"frame\":30,\"dump\":true}\n", "--frames 40 --scene Tower",
                       "{\"Language\":\"English\"}");
    ASSERT_EQ(r.exitCode, 0);
    auto tree = r.Events("tree");
    ASSERT_EQ(tree.size(), 1u);
    const std::string dump = tree[0].dump();
    EXPECT_NE(dump.find("\"GameMgr\""), std::string::npos) << "the framework's persistent root";
    EXPECT_NE(dump.find("Level 1"), std::string::npos) << "the HUD in the stored language";
    EXPECT_EQ(dump.find("关卡"), std::string::npos);
}
