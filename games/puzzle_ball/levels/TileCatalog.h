#pragma once
// Which tiles and hint cells have a picture: the kinds with their opening sets, and the
// direction sets of hint cells. The scene's catalogue paints one picture for each entry, in this
// order; the level checker tests every level against the same lists.
#include <vector>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

struct TileLook {
    TileType type;
    std::vector<TilePath> paths;
};

// Start and goal with each single opening; fixed and movable tiles blank and with each pair of
// openings (three bends' worth of corners and the two straights).
const std::vector<TileLook>& TileLooks();
// Hint cells: each single direction (the two ends) and each pair.
const std::vector<std::vector<Cell>>& HintLooks();

// The first entry of `looks` of the same kind with as many openings, none of the tile's missing
// from it (so the order of openings does not matter); -1 when there is none.
int MatchTileLook(const std::vector<TileLook>& looks, TileType type, const std::vector<TilePath>& paths);
// The first direction set of the same length containing every one of `dirs`; -1 when none.
int MatchHintLook(const std::vector<std::vector<Cell>>& looks, const std::vector<Cell>& dirs);

// The directions from each hint point to its neighbours on the path: the first towards the
// next, the last towards the one before, the others towards both.
std::vector<std::vector<Cell>> HintDirections(const std::vector<Cell>& points);

}  // namespace MiniGames::PuzzleBall
