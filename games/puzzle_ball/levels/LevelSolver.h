#pragma once
// A breadth-first search over the slides of a level: the fewest slides that join the pipe, the
// fewest to the level's best result, and whether the layout the hint path shows can be reached. The level checker and the generator
// use it; tests use its slides to play levels.
//
// Tiles that print the same openings (and both have a star or both have none) are the same to
// the pipe, so the search counts layouts by what each cell shows, not by which tile stands
// there. As in play, a layout counts as solved only after a slide, and play ends on it: no
// solution passes through another solved layout.
#include <cstddef>
#include <vector>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

struct Slide {
    Cell from, to;  // a movable tile goes from `from` into the free neighbour `to`
    friend bool operator==(const Slide&, const Slide&) = default;
};

struct SolveLimits {
    size_t maxStates = 400'000;  // layouts remembered before the search gives up
    int maxDepth = 0;             // above 0: no layout further than this many slides is looked at
};

struct SolveResult {
    bool solvedAsLoaded = false;  // the pipe already runs from start to goal
    int optimum = -1;             // fewest slides to a solved layout; -1: none found
    // Fewest slides to the level's best result: in Star mode a solved layout whose pipe passes
    // every star, in Classic the optimum; -1: none found.
    int bestDepth = -1;
    // Fewest slides to a solved layout whose pipe runs exactly along the hint path and, in Star
    // mode, passes every star; -1: none found (or no hint path).
    int hintDepth = -1;
    bool exhausted = false;       // stopped at the state limit before all were found
    size_t states = 0;
    std::vector<Slide> solution;      // `optimum` slides
    std::vector<Slide> bestSolution;  // `bestDepth` slides
    std::vector<Slide> hintSolution;  // `hintDepth` slides
};

SolveResult Solve(const Level& level, const SolveLimits& limits = {});

// The slides a layout allows: every movable tile next to a free cell, into it.
std::vector<Slide> LegalSlides(const Level& level);
// Applies a slide to the record (the cells' records move); false when it is not legal.
bool ApplySlide(Level& level, const Slide& slide);

}  // namespace MiniGames::PuzzleBall
