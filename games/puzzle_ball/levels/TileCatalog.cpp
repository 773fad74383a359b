/*
 * Builds the fixed lists of tile and hint pictures and finds the entry that a tile or hint cell
 * matches. Both lists are made once, on first call, from the same table of opening pairs, and the
 * index of an entry is what the match functions return. For a hint path, HintDirections gives the
 * direction set of each point, which MatchHintLook then looks up.
 */
#include "games/puzzle_ball/levels/TileCatalog.h"

#include <algorithm>

namespace MiniGames::PuzzleBall {

namespace {
using P = TilePath;
const std::vector<std::vector<P>> kPairs = {{P::Left, P::Right}, {P::Up, P::Down}, {P::Up, P::Right},
                                            {P::Right, P::Down}, {P::Down, P::Left}, {P::Left, P::Up}};
}  // namespace

// The order fixes the indices: Start 0 to 3, Goal 4 to 7, Fixed 8 blank and 9 to 14 paired, Normal
// 15 blank and 16 to 21 paired. Reordering the loops or kPairs changes which picture an index
// means.
const std::vector<TileLook>& TileLooks() {
    static const std::vector<TileLook> looks = [] {
        std::vector<TileLook> v;
        for (TileType t : {TileType::Start, TileType::Goal})
            for (P p : {P::Up, P::Down, P::Left, P::Right}) v.push_back({t, {p}});
        for (TileType t : {TileType::Fixed, TileType::Normal}) {
            v.push_back({t, {}});
            for (const auto& pair : kPairs) v.push_back({t, pair});
        }
        return v;
    }();
    return looks;
}

const std::vector<std::vector<Cell>>& HintLooks() {
    static const std::vector<std::vector<Cell>> looks = [] {
        std::vector<std::vector<Cell>> v;
        for (P p : {P::Up, P::Down, P::Left, P::Right}) v.push_back({PathStep(p)});
        for (const auto& pair : kPairs) v.push_back({PathStep(pair[0]), PathStep(pair[1])});
        return v;
    }();
    return looks;
}

// Sizes are compared first, so a one-way check is enough for distinct openings. A blank tile has
// nothing to check and matches the blank entry of its type.
int MatchTileLook(const std::vector<TileLook>& looks, TileType type, const std::vector<TilePath>& paths) {
    for (size_t i = 0; i < looks.size(); ++i) {
        const TileLook& l = looks[i];
        if (l.type != type || l.paths.size() != paths.size()) continue;
        const bool all = std::all_of(paths.begin(), paths.end(), [&](P p) {
            return std::find(l.paths.begin(), l.paths.end(), p) != l.paths.end();
        });
        if (all) return static_cast<int>(i);
    }
    return -1;
}

int MatchHintLook(const std::vector<std::vector<Cell>>& looks, const std::vector<Cell>& dirs) {
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].size() != dirs.size()) continue;
        const bool all = std::all_of(dirs.begin(), dirs.end(), [&](Cell d) {
            return std::find(looks[i].begin(), looks[i].end(), d) != looks[i].end();
        });
        if (all) return static_cast<int>(i);
    }
    return -1;
}

// For points (0, 0), (1, 0), (1, 1) the middle one gets (-1, 0) and (0, 1). With fewer than two
// points each entry stays empty, which no hint look matches.
std::vector<std::vector<Cell>> HintDirections(const std::vector<Cell>& points) {
    std::vector<std::vector<Cell>> out(points.size());
    const size_t n = points.size();
    if (n < 2) return out;
    for (size_t i = 0; i < n; ++i) {
        if (i == 0)
            out[i] = {points[1] - points[0]};
        else if (i == n - 1)
            out[i] = {points[n - 2] - points[n - 1]};
        else
            out[i] = {points[i - 1] - points[i], points[i + 1] - points[i]};
    }
    return out;
}

}  // namespace MiniGames::PuzzleBall
