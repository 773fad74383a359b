#include <gtest/gtest.h>

#include "Binary.h"

namespace {

// The real binary: the start scene hands over to the hall, and the framework's log lines reach
// the trace under the logger's own level names.
TEST(HandoverRunTest, TraceShowsTheHandOverAndFrameworkLogLines) {
    struct Case {
        const char* gameBox;
        const char* startUp;
    };
    for (Case c : {Case{"yes", "SecondUI"}, Case{"no", "Addit"}}) {
        SCOPED_TRACE(c.gameBox);
        auto run = testing_support::RunBinary(std::string("handover-") + c.gameBox, "",
                                              std::string("--frames 120 --game-box ") + c.gameBox);
        ASSERT_EQ(run.exitCode, 0);
        auto scenes = run.Events("scene_loaded");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[0]["scene"], "_Start");
        EXPECT_EQ(scenes[1]["scene"], "Hall");
        EXPECT_EQ(scenes[1]["frame"].get<int>() - scenes[0]["frame"].get<int>(), 61 + 23);
        bool startUpLogged = false;
        for (auto& e : run.Events("log")) {
            std::string text = e.value("text", "");
            if (text.find(std::string("显示主页类型： ") + c.startUp) != std::string::npos) {
                startUpLogged = true;
                EXPECT_EQ(e["level"], "INFO");
            }
        }
        EXPECT_TRUE(startUpLogged);
        std::filesystem::remove_all(run.dir);
    }
}

}  // namespace
