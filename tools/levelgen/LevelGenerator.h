#pragma once
// Makes the pipe puzzle's levels from seeds: a self-avoiding pipe from the start to the goal, the
// other cells filled with decoy tiles around at least one empty cell, three stars on the pipe in
// Star mode, the tiles scrambled by random legal slides (so every level can be solved), the
// target set from the fewest slides, the hint path along the pipe of the fewest slides to three
// stars, and the difficulty (those fewest slides) rising over the sixty levels of a world and
// from world to world. The same seed always gives the same levels.
#include <cstdint>
#include <string>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall::LevelGen {

inline constexpr uint64_t kDefaultSeed = 0x51A7E5EEDull;

// What a level of that place asks of its layout.
struct Difficulty {
    int size;         // rows and columns
    int empties;      // free cells
    int fixedRoute;   // pipe tiles that cannot move
    int fixedDecoys;  // other tiles that cannot move
    int minRoute;     // cells of the pipe, start and goal included
    int maxRoute;
    int minSlides;    // the fewest slides that solve it
    int maxSlides;
    int slack;        // Classic: slides allowed over the fewest for three stars
};
Difficulty DifficultyFor(LevelMode mode, int world, int level);

struct Generated {
    Level level;
    int optimum = 0;   // fewest slides to the best result (Star mode: every star)
    int attempts = 0;  // layouts tried before this one was taken
};

// The level of that place; false in `ok` when no layout met its difficulty (the reason in
// `error`).
Generated Generate(LevelMode mode, int world, int level, uint64_t seed, bool* ok = nullptr, std::string* error = nullptr);

}  // namespace MiniGames::PuzzleBall::LevelGen
