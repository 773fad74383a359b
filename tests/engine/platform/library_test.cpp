// Libraries opened on first need: a missing one or a missing function is said once and gives
// null, so that the caller goes on without (no sound, no pictures) instead of failing to start.
#include "engine/platform/Library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/render/PictureLibrary.h"

namespace {

class LibraryTest : public testing_support::EngineTest {};

TEST_F(LibraryTest, OpensOnceFindsFunctionsAndSaysWhatIsMissing) {
    void* m = engine::platform::OpenLibrary("libm.so.6");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::platform::OpenLibrary("libm.so.6"), m);
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(engine::platform::Bind(m, cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0), 1.0);
    EXPECT_FALSE(engine::platform::Bind(m, cosine, "no_such_function"));
    EXPECT_EQ(cosine, nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no_such_function"));

    // Said once a process: a name of its own for every run of this test.
    static int run = 0;
    const std::string missing = "libgamebox-no-such-library-" + std::to_string(++run) + ".so.0";
    EXPECT_EQ(engine::platform::OpenLibrary(missing.c_str()), nullptr);
    EXPECT_EQ(engine::platform::OpenLibrary(missing.c_str()), nullptr);
    int said = 0;
    for (auto& [level, text] : logs) said += text.find(missing) != std::string::npos;
    EXPECT_EQ(said, 1);
}

// The sound and picture libraries the game needs are there, with every function it calls.
TEST_F(LibraryTest, TheSoundAndPictureLibrariesOpenWhole) {
    EXPECT_NE(engine::audio::Mixer(), nullptr);
    EXPECT_NE(engine::render::Pictures(), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
