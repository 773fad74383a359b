#pragma once
// Input for the real binary in the pipe puzzle's main scene: the drags that solve a shipped
// level, for scripts built with FromTheHall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FromTheHall.h"
#include "engine/data/Files.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "games/puzzle_ball/levels/LevelSolver.h"

namespace testing_support {

// Where the main scene's board lies on the 720 x 1280 screen (from the lower left corner).
inline constexpr float kPipeBoardLeft = 70, kPipeBoardBottom = 330, kPipeBoardSide = 580;

// The slides that solve a shipped level with its three stars (along its hint path when asked),
// as drags: a press on the tile, the pointer past a fifth of a cell towards the free cell, a
// release; one every 12 frames from `frame`. Returns the frame after the last.
inline int SolvePipeLevel(FromTheHall& s, int frame, MiniGames::PuzzleBall::LevelMode mode, int world, int level,
                          bool alongHint) {
    using namespace MiniGames::PuzzleBall;
    auto text = engine::files::ReadAsset(LevelFileName(mode, world, level));
    EXPECT_TRUE(text);
    auto record = ReadLevel(text ? *text : "");
    EXPECT_TRUE(record);
    if (!record) return frame;
    const SolveResult r = Solve(*record);
    const std::vector<Slide>& slides = alongHint ? r.hintSolution : r.bestSolution;
    EXPECT_FALSE(slides.empty());
    const float w = kPipeBoardSide / static_cast<float>(record->size);
    for (const Slide& m : slides) {
        const float x = kPipeBoardLeft + (m.from.x + 0.5f) * w, y = kPipeBoardBottom + (m.from.y + 0.5f) * w;
        const float dx = static_cast<float>(m.to.x - m.from.x), dy = static_cast<float>(m.to.y - m.from.y);
        auto point = [&](float k) { return "[" + std::to_string(x + dx * k) + "," + std::to_string(y + dy * k) + "]"; };
        s.At(frame, "\"down\":" + point(0));
        s.At(frame + 1, "\"move\":" + point(15));  // past the press's drag threshold
        s.At(frame + 2, "\"move\":" + point(30));
        s.At(frame + 3, "\"move\":" + point(90));
        s.At(frame + 4, "\"up\":" + point(90));
        frame += 12;
    }
    return frame;
}

}  // namespace testing_support
