// A kill -9 right after the player earned something loses none of it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Binary.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"

namespace {

using testing_support::At;
using testing_support::Click;

// A run stopped from outside: `reached` tells whether the scripted dump showed up in its trace
// before the signal went, `status` is what waitpid gave back.
struct Stopped {
    testing_support::Started app;
    bool reached = false;
    int status = 0;
};

// Starts the binary on `script`, waits (two minutes at most) for the tree dump the script asks
// for, then sends `sig` and waits for the process to end.
Stopped RunUntilDumpThenSignal(const std::string& name, const std::string& script, int sig) {
    Stopped s{testing_support::StartBinary(name, script, "")};
    if (s.app.pid <= 0) return s;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!s.reached && std::chrono::steady_clock::now() < deadline) {
        for (auto& e : s.app.Trace()) s.reached = s.reached || e.value("event", "") == "tree";
        if (!s.reached) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(s.app.pid, sig);
    ::waitpid(s.app.pid, &s.status, 0);
    return s;
}

}  // namespace

TEST(HardKill, ASignInShownOnScreenSurvivesAKill) {
    // First run, a new day: the sign-in panel opens by itself; signing in shows 20 coins. The
    // dump two frames later tells the test that the frame of the sign-in has ended.
    auto run = RunUntilDumpThenSignal("hardkill", Click(130, "Canvas/SignUI/Panel/ButtonSign") + At(132, "\"dump\":true"),
                                      SIGKILL);
    ASSERT_GT(run.app.pid, 0);
    ASSERT_TRUE(run.reached) << "the app never reached the frame after the sign-in";
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "the app ended by itself, not by the kill";

    auto text = engine::files::ReadFile(run.app.data() / "prefs.json");
    ASSERT_TRUE(text.has_value()) << "nothing on disk";
    auto prefs = engine::Prefs::Parse(*text);
    ASSERT_TRUE(prefs.has_value()) << *text;
    EXPECT_EQ(prefs->at("Coin"), engine::Prefs::Value(20));
    EXPECT_EQ(prefs->at("SignedCount"), engine::Prefs::Value(1));
}

TEST(HardKill, AnEndAskedForFromOutsideQuitsThroughTheLoop) {
    // A terminal closed (SIGHUP) ended the app at once; SIGTERM and SIGINT go the same way as
    // the window's close button: out of the frame loop, through the quit and its save.
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        auto run = RunUntilDumpThenSignal("endsignal", At(5, "\"dump\":true"), sig);
        ASSERT_GT(run.app.pid, 0);
        ASSERT_TRUE(run.reached);
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        int quits = 0;
        for (auto& e : run.app.Trace()) quits += e.value("event", "") == "quit";
        EXPECT_EQ(quits, 1);
    }
}
