// A kill -9 right after the player earned something loses none of it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Binary.h"
#include "engine/data/Files.h"
#include "engine/data/PlayerPrefs.h"

using testing_support::StartBinary;

TEST(HardKill, ASignInShownOnScreenSurvivesAKill) {
    // First run, a new day: the sign-in panel opens by itself; signing in shows 20 coins. The
    // dump two frames later tells the test that the frame of the sign-in has ended.
    auto app = StartBinary("hardkill", "{\"frame\":130,\"click\":\"Canvas/SignUI/Panel/ButtonSign\"}\n"
                                       "{\"frame\":132,\"dump\":true}\n", "");
    ASSERT_GT(app.pid, 0);
    bool reached = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        for (auto& e : app.Trace()) reached = reached || e.value("event", "") == "tree";
        if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(app.pid, SIGKILL);
    int status = 0;
    ::waitpid(app.pid, &status, 0);
    ASSERT_TRUE(reached) << "the app never reached the frame after the sign-in";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the app ended by itself, not by the kill";

    auto text = engine::files::ReadFile(app.data() / "prefs.json");
    ASSERT_TRUE(text.has_value()) << "nothing on disk";
    auto prefs = engine::PlayerPrefs::Parse(*text);
    ASSERT_TRUE(prefs.has_value()) << *text;
    EXPECT_EQ(prefs->at("Coin"), engine::PlayerPrefs::Value(20));
    EXPECT_EQ(prefs->at("SignedCount"), engine::PlayerPrefs::Value(1));
    std::filesystem::remove_all(app.dir);
}

TEST(HardKill, AnEndAskedForFromOutsideQuitsThroughTheLoop) {
    // A terminal closed (SIGHUP) ended the app at once; SIGTERM and SIGINT go the same way as
    // the window's close button: out of the frame loop, through the quit and its save.
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        auto app = StartBinary("endsignal", "{\"frame\":5,\"dump\":true}\n", "");
        ASSERT_GT(app.pid, 0);
        bool reached = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!reached && std::chrono::steady_clock::now() < deadline) {
            for (auto& e : app.Trace()) reached = reached || e.value("event", "") == "tree";
            if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(app.pid, sig);
        int status = 0;
        ::waitpid(app.pid, &status, 0);
        ASSERT_TRUE(reached);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        int quits = 0;
        for (auto& e : app.Trace()) quits += e.value("event", "") == "quit";
        EXPECT_EQ(quits, 1);
        std::filesystem::remove_all(app.dir);
    }
}
