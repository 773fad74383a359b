/*
 * Tests a level against the playing rules and gathers the problems as text instead of stopping at
 * the first. CheckLevel goes from cheap to costly: size, cells, counts, hint path, and last the
 * search by Solve, which runs only when nothing was reported before it. The depths that Solve
 * finds are then compared with the hint path and the target.
 */
#include "games/puzzle_ball/levels/LevelCheck.h"

#include <set>

#include "games/puzzle_ball/levels/PipeWalk.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

std::string CheckReport::Text() const {
    std::string s;
    for (const auto& p : problems) s += (s.empty() ? "" : "; ") + p;
    return s;
}

namespace {
std::string At(Cell c) {
    std::string s = "(";  // appended piece by piece: GCC 12 warns falsely of overlap on a literal plus a temporary
    s += std::to_string(c.x);
    s += ", ";
    s += std::to_string(c.y);
    s += ')';
    return s;
}
bool Inside(Cell c, int size) { return c.x >= 0 && c.y >= 0 && c.x < size && c.y < size; }
}  // namespace

CheckReport CheckLevel(const Level& level, const CheckOptions& options) {
    CheckReport rep;
    auto fail = [&](std::string why) { rep.problems.push_back(std::move(why)); };
    const int size = level.size;
    if (size < LevelLimits::kMinSize || size > LevelLimits::kMaxSize) {
        fail("size " + std::to_string(size) + " is outside " + std::to_string(LevelLimits::kMinSize) + ".." +
             std::to_string(LevelLimits::kMaxSize));
        // The cell loops and the grid bounds below rest on the size, so a bad one ends the check
        // here.
        return rep;
    }
    // A short list is reported once; the loop below then gets null for the missing cells and
    // counts them as free.
    if (level.maps.size() != static_cast<size_t>(size * size))
        fail(std::to_string(level.maps.size()) + " cells instead of " + std::to_string(size * size));
    if (level.targetMove < 0 || level.targetMove > LevelLimits::kMaxTargetMove)
        fail("target " + std::to_string(level.targetMove) + " is out of range");

    int starts = 0, goals = 0, stars = 0, free = 0;
    // Spans the whole grid: once a tile has a bad kind or set of openings this stays false, and
    // the tiles after it get no picture lookup.
    bool shapesOk = true;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const TileP* p = level.At({c, r});
            const Cell at{c, r};
            if (!p || p->type == TileType::None) {
                ++free;
                if (p && (!p->paths.empty() || p->hasStar)) fail("the empty cell " + At(at) + " has openings or a star");
                continue;
            }
            const int kind = static_cast<int>(p->type);
            // None was handled above. A tile refused here counts neither as free nor as a start or
            // goal.
            if (kind < 0 || kind > 4) {
                fail("the cell " + At(at) + " has an unknown kind");
                shapesOk = false;
                continue;
            }
            std::set<int> seen;
            for (TilePath q : p->paths) {
                const int v = static_cast<int>(q);
                // The range is tested first, so only known values enter the set; insert then
                // reports false for a repeat, as for the second Up in {Up, Up}.
                if (v < 0 || v > 3 || !seen.insert(v).second) {
                    fail("the tile at " + At(at) + " has an unknown or repeated opening");
                    shapesOk = false;
                }
            }
            if (p->paths.size() > 2) fail("the tile at " + At(at) + " has more than two openings"), shapesOk = false;
            if (p->type == TileType::Start || p->type == TileType::Goal) {
                // The opening is read only when there is exactly one. In a grid of size 4, a start
                // at (3, 0) that opens Right points to (4, 0), which is outside.
                if (p->paths.size() != 1) {
                    fail(std::string("the ") + TypeName(p->type) + " tile at " + At(at) + " has not exactly one opening");
                    shapesOk = false;
                } else if (!Inside(at + PathStep(p->paths[0]), size)) {
                    fail(std::string("the ") + TypeName(p->type) + " tile at " + At(at) + " opens out of the grid");
                }
            }
            starts += p->type == TileType::Start;
            goals += p->type == TileType::Goal;
            if (p->hasStar) {
                ++stars;
                if (p->paths.empty()) fail("the star at " + At(at) + " lies on a tile without openings");
            }
            if (shapesOk && MatchTileLook(TileLooks(), p->type, p->paths) < 0)
                fail(std::string("no picture for the ") + TypeName(p->type) + " tile at " + At(at));
        }
    if (starts != 1) fail(std::to_string(starts) + " start tiles instead of one");
    if (goals != 1) fail(std::to_string(goals) + " goal tiles instead of one");
    // A slide moves a tile into an empty neighbour, so a full grid allows no move.
    if (free == 0) fail("no empty cell to slide into");
    if (level.mode == LevelMode::Classic) {
        if (stars != 0) fail("a Classic level has stars");
        if (options.requireTarget && level.targetMove <= 0) fail("a Classic level without a target");
    } else if (stars != LevelLimits::kMaxStars) {
        fail("a Star level with " + std::to_string(stars) + " stars instead of 3");
    }

    // The hint path.
    Cell start, goal;
    // When this is false, start and goal hold no usable cells, so the hint's ends are not compared
    // and no search runs.
    const bool ends = FindStartAndGoal(level, start, goal);
    const auto& hint = level.hintPath;
    if (hint.size() < 2) {
        fail("no hint path");
    } else {
        if (ends && (hint.front() != start || hint.back() != goal)) fail("the hint path does not run from the start to the goal");
        std::set<Cell> seen;
        for (size_t i = 0; i < hint.size(); ++i) {
            if (!Inside(hint[i], size)) fail("hint point " + std::to_string(i) + " lies outside the grid");
            if (!seen.insert(hint[i]).second) fail("hint point " + std::to_string(i) + " repeats a cell");
            // From (0, 0) to (1, 1) the step is (1, 1), which belongs to no opening. A cell given
            // twice in a row has a zero step and is reported here as well as for the repeat.
            if (i > 0 && !PathOfStep(hint[i] - hint[i - 1])) fail("hint point " + std::to_string(i) + " is not next to the one before");
        }
        for (const auto& dirs : HintDirections(hint))
            if (MatchHintLook(HintLooks(), dirs) < 0) {
                // Reported once, however many hint cells lack a picture.
                fail("a hint cell has no picture");
                break;
            }
    }
    if (!rep.ok() || !ends || !shapesOk) return rep;

    rep.solve = Solve(level, options.limits);
    const SolveResult& s = rep.solve;
    if (s.solvedAsLoaded) fail("the pipe is joined as the level loads, so it can never complete");
    // A negative depth means that no such layout was met. When the state limit cut the search
    // short, the message names that limit and does not claim that there is no solution.
    if (s.optimum < 0)
        fail(s.exhausted ? "no solution within " + std::to_string(options.limits.maxStates) + " layouts" : "no solution");
    if (s.hintDepth < 0)
        fail(std::string(s.exhausted ? "within the search, " : "") +
             (level.mode == LevelMode::Star ? "no reachable layout runs the pipe along the hint path through every star"
                                            : "no reachable layout runs the pipe along the hint path"));
    // Solve counts a layout as along the hint only if it also has every star, so hintDepth is
    // never below bestDepth. With a best of 5, a hint at 5 passes and one at 7 is reported.
    if (options.hintAtBest && s.hintDepth > s.bestDepth && s.bestDepth >= 0)
        fail("the hint path's layout takes " + std::to_string(s.hintDepth) + " slides, the best result " +
             std::to_string(s.bestDepth));
    // A target of 0 means none and is left to the requireTarget test. With a fewest of 5 slides, a
    // target of 4 is reported and 5 passes.
    if (level.mode == LevelMode::Classic && s.optimum > 0 && level.targetMove > 0 && level.targetMove < s.optimum)
        fail("the target " + std::to_string(level.targetMove) + " is below the fewest slides " + std::to_string(s.optimum));
    return rep;
}

}  // namespace MiniGames::PuzzleBall
