#pragma once
// The walk along the pipe from the start tile: the one rule the board's completion check, the
// level editor's connection check and the level checker share.
//
// From the start tile's first opening, step to the neighbour it points at. That neighbour must
// exist, have openings and have one pointing back; its exit is its last opening, in stored
// order, that does not point back (Down when every one does). The walk succeeds on reaching the
// goal. It takes at most one step per tile, so a pipe that runs in a circle ends as a failure.
#include <functional>
#include <vector>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

struct PipeWalkResult {
    bool complete = false;
    // The cells walked, the start first, the cell where the walk failed last.
    std::vector<Cell> cells;
};

// The record on a cell, or null for a free cell (or one outside the grid).
using TileLookup = std::function<const TileP*(Cell)>;

// `maxSteps`: the number of tiles on the board.
PipeWalkResult WalkPipe(Cell start, Cell goal, const TileLookup& lookup, size_t maxSteps);
// The same over a level record as it lies.
PipeWalkResult WalkPipe(const Level& level);

// Where a level's start and goal tiles are; false when it lacks one.
bool FindStartAndGoal(const Level& level, Cell& start, Cell& goal);

}  // namespace MiniGames::PuzzleBall
