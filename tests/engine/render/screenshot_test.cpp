// The binary writes screenshots headless: from the script at a chosen frame and on exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "Binary.h"
#include "engine/render/PictureLibrary.h"

namespace {

// Runs the game binary with a two-line script and an exit option that write pictures, then reads
// its reported events and loads the PNGs back to check they measure 720 by 1280.
struct Size {
    int w = 0, h = 0;
};
// A file that can't be loaded gives 0 by 0, so a missing picture fails the size checks by name.
Size PngSize(const std::filesystem::path& p) {
    SDL_Surface* s = engine::render::Pictures()->Load(p.c_str());
    if (!s) return {};
    Size z{s->w, s->h};
    SDL_FreeSurface(s);
    return z;
}

TEST(Screenshot, ScriptActionAndExitOptionWritePngsOfTheLogicalScreen) {
    testing_support::TempDir own("gamebox-shots-");
    const std::string dir = own.path.string();
    auto r = testing_support::RunBinary("shots",
                                        "{\"frame\":3,\"screenshot\":\"" + dir + "/at3.png\"}\n"
                                        "{\"frame\":4,\"screenshot\":\"\"}\n",
                                        "--frames 6 --screenshot " + dir + "/last.png");
    ASSERT_EQ(r.exitCode, 0);
    auto shots = r.Events("screenshot");
    // The script's empty path at frame 4 adds no event, leaving frame 3's and the exit's.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]["frame"], 3);
    EXPECT_EQ(shots[1]["frame"], 6);
    for (const char* name : {"at3.png", "last.png"}) {
        Size s = PngSize(dir + "/" + name);
        EXPECT_EQ(s.w, 720) << name;
        EXPECT_EQ(s.h, 1280) << name;
    }
}

}  // namespace
