// The software rasteriser's thread count: the app's choice when the user set none, the user's own
// setting kept, nothing said of a GPU driver, and the variable gone again once the driver read it.
#include "engine/platform/RasterThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace engine::platform;

class RasterThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v, had_ = true;
        unsetenv("LP_NUM_THREADS");
    }
    void TearDown() override {
        if (had_) setenv("LP_NUM_THREADS", saved_.c_str(), 1);
        else unsetenv("LP_NUM_THREADS");
    }
    std::string saved_;
    bool had_ = false;
};

TEST_F(RasterThreadsTest, TheAppChoosesWhenTheUserDidNotAndTakesItBackAfterTheContext) {
    ChooseRasterThreads();
    const char* set = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(set, nullptr);  // in place for the display about to be made
    const int n = std::atoi(set);
    NoteRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);  // not handed to the programs the app starts
    const RasterThreadsInUse u = RasterThreads();
    EXPECT_TRUE(u.software);
    EXPECT_EQ(u.count, n);
    EXPECT_EQ(u.chosenBy, "app");
}

TEST_F(RasterThreadsTest, AUsersOwnSettingWinsAndStays) {
    for (const char* v : {"0", "7"}) {
        setenv("LP_NUM_THREADS", v, 1);
        ChooseRasterThreads();
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), v);
        NoteRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), v);
        EXPECT_EQ(RasterThreads().count, std::atoi(v));
        EXPECT_EQ(RasterThreads().chosenBy, "user");
    }
    unsetenv("LP_NUM_THREADS");  // a display made later without it is the app's choice again
    ChooseRasterThreads();
    NoteRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(RasterThreads().chosenBy, "app");
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
}

TEST_F(RasterThreadsTest, AGpuDriverIsLeftAlone) {
    ChooseRasterThreads();
    NoteRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
    EXPECT_FALSE(RasterThreads().software);
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
}

TEST(RasterThreadsRule, NoneWhateverTheCores) {
    // Drawing on the calling thread: the least CPU and kernel time in every scene of the frame table.
    EXPECT_EQ(ChosenRasterThreads(), 0);
}

}  // namespace
