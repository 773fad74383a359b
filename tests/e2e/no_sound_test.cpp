// A machine without a sound card: one line says so and the game goes on silent.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

TEST(NoSound, OneLineSaysTheGameGoesOnSilent) {
    // The sound library's own error lines came first, eight of them from ALSA.
    testing_support::TempDir dir;
    std::string cmd = "cd " + dir.path.string() +
                      " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=hw:97 timeout 120 " + GB_BINARY +
                      " --frames 10 --data-dir data > out.txt 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir.path / "out.txt");
    std::string line;
    int about = 0, foreign = 0;
    std::string all;
    while (std::getline(in, line)) {
        all += line + "\n";
        if (line.find("no sound device") != std::string::npos) ++about;
        if (line.find("ALSA") != std::string::npos && line.find("no sound device") == std::string::npos) ++foreign;
    }
    EXPECT_EQ(about, 1) << all;
    EXPECT_EQ(foreign, 0) << all;
    EXPECT_NE(all.find("the game goes on silent"), std::string::npos) << all;
}
