#pragma once
// The rules a playable level meets, checked on a record: what the build's checker tests on
// every shipped level and the level editor tests before it saves one.
//
//   - the size in range and size x size cells; known kinds and openings; at most two openings
//     a tile, exactly one on the start and on the goal, each pointing into the grid; exactly
//     one start and one goal; no star on an empty cell or a tile without openings;
//   - every tile kind and opening set used, and every hint direction set, has a picture;
//   - the hint path runs from the start to the goal through neighbouring cells;
//   - the pipe is not joined as the level loads (completion is tested after a slide only);
//   - a search finds a solution, and a layout whose pipe runs exactly along the hint path (and
//     in Star mode through every star) can be reached by slides; for a shipped level in no
//     more slides than the level's best result takes, so that the hint leads to it;
//   - Classic: a target of at least the fewest slides, no stars; Star: three stars.
#include <string>
#include <vector>

#include "games/puzzle_ball/levels/Level.h"
#include "games/puzzle_ball/levels/LevelSolver.h"

namespace MiniGames::PuzzleBall {

struct CheckOptions {
    // A shipped level must also have a target in Classic (not 0).
    bool requireTarget = true;
    // A shipped level's hint shows the pipe of its best result (three stars) reached in the
    // fewest slides.
    bool hintAtBest = true;
    SolveLimits limits;
};

struct CheckReport {
    std::vector<std::string> problems;
    SolveResult solve;  // when the search ran
    bool ok() const { return problems.empty(); }
    std::string Text() const;  // the problems, "; " between them
};

CheckReport CheckLevel(const Level& level, const CheckOptions& options = {});

}  // namespace MiniGames::PuzzleBall
