// The pipe puzzle's level generator: the same seed gives the files the build made, and the
// levels grow harder over a world and from world to world.
#include <gtest/gtest.h>

#include "engine/data/Files.h"
#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using namespace MiniGames::PuzzleBall;

// Compares whole files byte for byte at the first, a middle and the last level of each world, in
// both modes. A changed order of random draws, a new difficulty number or another JSON layout
// therefore fails here until the shipped files are made again.
TEST(PuzzleLevelGenerator, TheSameSeedGivesTheShippedFiles) {
    for (LevelMode m : {LevelMode::Classic, LevelMode::Star})
        for (int w = 0; w < Const::NUMWORLD; ++w)
            for (int l : {0, 29, 59}) {
                bool ok = false;
                std::string why;
                const LevelGen::Generated g = LevelGen::Generate(m, w, l, LevelGen::kDefaultSeed, &ok, &why);
                // A failed Generate returns a level nobody filled in, so the test stops here with
                // the reason instead of comparing it.
                ASSERT_TRUE(ok) << why;
                auto shipped = engine::files::ReadAsset(LevelFileName(m, w, l));
                ASSERT_TRUE(shipped) << LevelFileName(m, w, l);
                EXPECT_EQ(WriteLevel(g.level), *shipped) << LevelFileName(m, w, l);
            }
    // Another seed, other levels.
    EXPECT_NE(WriteLevel(LevelGen::Generate(LevelMode::Star, 1, 10, 7).level),
              WriteLevel(LevelGen::Generate(LevelMode::Star, 1, 10, LevelGen::kDefaultSeed).level));
}

TEST(PuzzleLevelGenerator, LevelsMeetTheirDifficultyAndItRises) {
    for (LevelMode m : {LevelMode::Classic, LevelMode::Star}) {
        int lastWorldStart = 0;
        for (int w = 0; w < Const::NUMWORLD; ++w) {
            const LevelGen::Difficulty first = LevelGen::DifficultyFor(m, w, 0), last = LevelGen::DifficultyFor(m, w, 59);
            EXPECT_LT(first.minSlides, last.minSlides);
            EXPECT_LE(first.size, last.size);
            // Worlds overlap: the least slides run 2 to 7 in the first world and 4 to 9 in the
            // second. So a world's start is compared with the start of the world before, not with
            // its end.
            EXPECT_GE(first.minSlides, lastWorldStart);
            lastWorldStart = first.minSlides;
            for (int l : {5, 50}) {
                const LevelGen::Generated g = LevelGen::Generate(m, w, l, LevelGen::kDefaultSeed);
                const LevelGen::Difficulty d = LevelGen::DifficultyFor(m, w, l);
                // In the first world, level 5 asks for 2 to 3 slides and level 50 for 6 to 9.
                EXPECT_GE(g.optimum, d.minSlides);
                EXPECT_LE(g.optimum, d.maxSlides);
                EXPECT_EQ(g.level.size, d.size);
                // Generate ran its own check with requireTarget off, before the Classic target was
                // set; this one sees the finished level under the default options.
                const CheckReport rep = CheckLevel(g.level);
                EXPECT_TRUE(rep.ok()) << rep.Text();
                // The hint leads to three stars in the fewest slides.
                EXPECT_EQ(rep.solve.bestDepth, g.optimum);
                EXPECT_EQ(rep.solve.hintDepth, g.optimum);
                if (m == LevelMode::Classic) {
                    // The slack is 2 at level 5 and 0 at level 50, where the target is exactly the
                    // fewest slides.
                    EXPECT_EQ(g.level.targetMove, g.optimum + d.slack);
                }
            }
        }
    }
}

}  // namespace
