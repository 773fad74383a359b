/*
 * Follows a pipe tile by tile through a lookup function, so the same walk serves a level record
 * and other sources of tiles. The level overload first finds the two end tiles, then counts the
 * tiles to bound the walk, and hands both to the general one. Failure shows only as `complete`
 * staying false; the cells gathered so far are still returned.
 */
#include "games/puzzle_ball/levels/PipeWalk.h"

namespace MiniGames::PuzzleBall {

PipeWalkResult WalkPipe(Cell start, Cell goal, const TileLookup& lookup, size_t maxSteps) {
    PipeWalkResult r;
    const TileP* cur = lookup(start);
    if (!cur || cur->paths.empty()) return r;
    r.cells.push_back(start);
    Cell at = start;
    TilePath out = cur->paths.front();
    for (size_t step = 0; step < maxSteps; ++step) {
        const Cell next = at + PathStep(out);
        const TileP* t = lookup(next);
        if (!t || t->paths.empty()) return r;
        bool connected = false;
        TilePath exit = TilePath::Down;
        for (TilePath p : t->paths) {
            // Two openings face each other when their steps cancel: leaving by Right is (1, 0), so
            // the neighbour needs Left, (-1, 0).
            if ((PathStep(p) + PathStep(out)).IsZero())
                connected = true;
            else
                exit = p;
        }
        // Recorded before the connection test, so a tile that does not join is still listed as the
        // last cell.
        r.cells.push_back(next);
        if (!connected) return r;
        if (next == goal) {
            r.complete = true;
            return r;
        }
        out = exit;
        at = next;
    }
    return r;
}

bool FindStartAndGoal(const Level& level, Cell& start, Cell& goal) {
    bool s = false, g = false;
    for (int r = 0; r < level.size; ++r)
        for (int c = 0; c < level.size; ++c) {
            const TileP* p = level.At({c, r});
            if (!p) continue;
            // With duplicates, the first in row order wins.
            if (p->type == TileType::Start && !s) start = {c, r}, s = true;
            if (p->type == TileType::Goal && !g) goal = {c, r}, g = true;
        }
    return s && g;
}

PipeWalkResult WalkPipe(const Level& level) {
    Cell start, goal;
    if (!FindStartAndGoal(level, start, goal)) return {};
    size_t tiles = 0;
    for (auto& p : level.maps) tiles += p && p->type != TileType::None;
    return WalkPipe(start, goal, [&level](Cell c) -> const TileP* {
        const TileP* p = level.At(c);
        return p && p->type != TileType::None ? p : nullptr;
    }, tiles);
}

}  // namespace MiniGames::PuzzleBall
