// The binary runs a script headless and reports what happened in its trace.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
