#pragma once
// Level files: one JSON object a level, read by a strict reader and written one cell a line.
//
//   {"mode": 1, "size": 4, "targetMove": 0,
//    "maps": [{"type": 0, "paths": [3], "hasStar": false}, ...],      // size x size cells, row by row
//    "hintPath": [{"x": 0, "y": 0, "z": 0}, ...]}                      // grid cells, start first
//
// Enumerations are stored as their numbers (mode Classic 0 / Star 1; type Start 0, Goal 1, Fixed 2,
// Normal 3, None 4; paths Up 0, Down 1, Left 2, Right 3). The reader takes a record only when
// every field is present, of its type and in range: the size 2 to 8, at most size x size cells
// (missing cells at the end are empty), kinds and openings known, at most two openings a tile
// and none twice, exactly one opening on the start and on the goal, no opening and no star on an
// empty cell, exactly one start and one goal, and a hint path of no cell or of at least two
// whole, distinct, neighbouring cells inside the grid. Anything else is refused with the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

// Larger level files are refused unread.
inline constexpr size_t kMaxLevelFileBytes = 256 * 1024;

// The record, or nothing with `error` (when given) saying why.
std::optional<Level> ReadLevel(std::string_view text, std::string* error = nullptr);
// The file text of a record; ReadLevel reads it back equal.
std::string WriteLevel(const Level& level);

}  // namespace MiniGames::PuzzleBall
