/*
 * Finds the fewest slides that join the pipe, by a breadth-first search over whole layouts. Solve
 * reduces each cell to a one-byte class, stores every new layout in a LayoutSet and adds a Node
 * under the same index with its parent and slide, so that a result can be traced back. Each layout
 * is walked when its turn comes and, unless the pipe is joined, slid into its neighbours.
 * LegalSlides and ApplySlide keep the same move rule on a Level itself.
 */
#include "games/puzzle_ball/levels/LevelSolver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "games/puzzle_ball/levels/PipeWalk.h"

namespace MiniGames::PuzzleBall {

namespace {

// A missing record counts as empty. So does a cell outside the grid, for which At also gives null,
// so callers must test the bounds themselves.
bool Free(const TileP* p) { return !p || p->type == TileType::None; }

// What a cell shows to the pipe: one class per kind, set of openings and star.
struct Classes {
    std::vector<TileP> looks;  // by class id - 1; 0 is a free cell
    uint8_t Of(const TileP* p) {
        if (Free(p)) return 0;
        TileP key = *p;
        // Sorted so that {Left, Right} and {Right, Left} share a class. Layouts that differ only
        // by exchanged equal tiles then have the same bytes and are searched once.
        std::sort(key.paths.begin(), key.paths.end());
        for (size_t i = 0; i < looks.size(); ++i)
            if (looks[i].type == key.type && looks[i].paths == key.paths && looks[i].hasStar == key.hasStar)
                return static_cast<uint8_t>(i + 1);
        looks.push_back(key);
        // The id must fit a byte; a grid of 8 x 8 needs at most 64.
        return static_cast<uint8_t>(looks.size());
    }
};

// How a layout was first reached. The parent is an index into the node list, -1 for the loaded
// layout, and the depth is the number of slides so far.
struct Node {
    int32_t parent;
    Slide slide;
    int depth;
};

}  // namespace

std::vector<Slide> LegalSlides(const Level& level) {
    std::vector<Slide> out;
    for (int r = 0; r < level.size; ++r)
        for (int c = 0; c < level.size; ++c) {
            if (!Free(level.At({c, r}))) continue;
            for (TilePath p : {TilePath::Up, TilePath::Down, TilePath::Left, TilePath::Right}) {
                // Searched outwards from the empty cell, so a tile between two empty cells is
                // listed once for each.
                const Cell from = Cell{c, r} + PathStep(p);
                const TileP* t = level.At(from);
                if (t && t->type == TileType::Normal) out.push_back({from, {c, r}});
            }
        }
    return out;
}

// Tests everything before changing anything, so a refused slide leaves the level as it was.
bool ApplySlide(Level& level, const Slide& s) {
    if (!PathOfStep(s.to - s.from)) return false;
    const TileP* t = level.At(s.from);
    if (!t || t->type != TileType::Normal) return false;
    if (s.to.x < 0 || s.to.y < 0 || s.to.x >= level.size || s.to.y >= level.size || !Free(level.At(s.to))) return false;
    // A short list is filled up with empty tiles first, since the swap needs an entry for both
    // cells.
    const size_t n = static_cast<size_t>(level.size) * static_cast<size_t>(level.size);
    while (level.maps.size() < n) level.maps.push_back(std::make_shared<TileP>());
    auto index = [&](Cell c) { return static_cast<size_t>(c.y) * static_cast<size_t>(level.size) + static_cast<size_t>(c.x); };
    // Only the pointers change places; the tile records, which may be shared, are not written to.
    std::swap(level.maps[index(s.from)], level.maps[index(s.to)]);
    return true;
}

namespace {

// Layouts as rows of bytes (one class a cell) in one flat buffer, found again through an
// open-addressing table of their indices: no allocation per layout.
class LayoutSet {
public:
    // The table size must be a power of two, because slots are picked with size - 1 as a mask.
    // Grow keeps this by doubling.
    explicit LayoutSet(size_t stride) : stride_(stride), table_(1024, kEmpty) {}
    size_t size() const { return count_; }
    // The pointer holds only until the next Insert, which may move the buffer.
    const uint8_t* at(size_t i) const { return store_.data() + i * stride_; }
    // Adds the layout unless it is there; its index, and whether it is new.
    std::pair<size_t, bool> Insert(const uint8_t* s) {
        // At most half the slots are filled, so a probe always meets an empty one: with 1024 slots
        // the table grows when 512 layouts are stored. This comes before the slot is computed, as
        // growing changes the mask.
        if ((count_ + 1) * 2 > table_.size()) Grow();
        size_t slot = Hash(s) & (table_.size() - 1);
        while (table_[slot] != kEmpty) {
            // Different layouts can share a slot or even a hash, so the bytes decide.
            if (std::memcmp(at(table_[slot]), s, stride_) == 0) return {table_[slot], false};
            slot = (slot + 1) & (table_.size() - 1);
        }
        table_[slot] = static_cast<uint32_t>(count_);
        // The bytes passed in must not lie in this buffer, which may be reallocated while they are
        // added.
        store_.insert(store_.end(), s, s + stride_);
        return {count_++, true};
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    uint64_t Hash(const uint8_t* s) const {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i < stride_; ++i) h = (h ^ s[i]) * 1099511628211ull;
        // The mask keeps only the low bits, so higher ones are mixed into them.
        return h ^ (h >> 29);
    }
    void Grow() {
        std::vector<uint32_t> t(table_.size() * 2, kEmpty);
        // The stored layouts all differ, so each just takes the next empty slot without a
        // comparison.
        for (size_t i = 0; i < count_; ++i) {
            size_t slot = Hash(at(i)) & (t.size() - 1);
            while (t[slot] != kEmpty) slot = (slot + 1) & (t.size() - 1);
            t[slot] = static_cast<uint32_t>(i);
        }
        table_.swap(t);
    }
    size_t stride_;
    size_t count_ = 0;
    std::vector<uint8_t> store_;
    std::vector<uint32_t> table_;
};

}  // namespace

SolveResult Solve(const Level& level, const SolveLimits& limits) {
    SolveResult res;
    const int size = level.size;
    const size_t n = static_cast<size_t>(size) * static_cast<size_t>(size);
    Cell start, goal;
    if (!FindStartAndGoal(level, start, goal)) return res;

    Classes classes;
    std::vector<uint8_t> first(n, 0);
    size_t tiles = 0, stars = 0;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const TileP* p = level.At({c, r});
            first[static_cast<size_t>(r * size + c)] = classes.Of(p);
            tiles += !Free(p);
            stars += !Free(p) && p->hasStar;
        }
    // Entry 0 stands for a free cell and stays 0, so an empty neighbour is never slid.
    std::vector<char> movable(classes.looks.size() + 1, 0);
    for (size_t i = 0; i < classes.looks.size(); ++i) movable[i + 1] = classes.looks[i].type == TileType::Normal;
    // The pipe walk of PipeWalk.h on a layout, without building its list of cells: whether it
    // completes, and whether it runs along the hint path through every star.
    struct Walked {
        bool complete = false, alongHint = false, allStars = false;
    };
    const bool wantHint = level.hintPath.size() >= 2;
    auto walk = [&](const uint8_t* s) {
        Walked w;
        auto look = [&](Cell c) -> const TileP* {
            if (c.x < 0 || c.y < 0 || c.x >= size || c.y >= size) return nullptr;
            const uint8_t k = s[static_cast<size_t>(c.y * size + c.x)];
            return k ? &classes.looks[k - 1u] : nullptr;
        };
        const TileP* t = look(start);
        if (!t || t->paths.empty()) return w;
        bool along = wantHint && level.hintPath[0] == start;
        size_t onStars = t->hasStar, i = 1;
        Cell at = start;
        TilePath out = t->paths.front();
        // A pipe visits at most as many cells as there are tiles, so this bound ends a walk that
        // would go round for ever. Here i is the place of the next cell in the hint path, whose
        // entry 0 is the start.
        for (size_t step = 0; step < tiles; ++step, ++i) {
            const Cell nx = at + PathStep(out);
            t = look(nx);
            if (!t || t->paths.empty()) return w;
            bool connected = false;
            TilePath exit = TilePath::Down;
            for (TilePath p : t->paths) {
                // Moving Right is (1, 0) and the Left opening is (-1, 0); they add up to zero, so
                // the pipe enters there and leaves by the other opening.
                if ((PathStep(p) + PathStep(out)).IsZero())
                    connected = true;
                else
                    exit = p;
            }
            if (!connected) return w;
            along = along && i < level.hintPath.size() && level.hintPath[i] == nx;
            onStars += t->hasStar;
            if (nx == goal) {
                w.complete = true;
                w.allStars = level.mode != LevelMode::Star || onStars == stars;
                // The hint must end at the goal too: for a hint of 5 cells the goal has to be
                // reached at i = 4.
                w.alongHint = along && i + 1 == level.hintPath.size() && w.allStars;
                return w;
            }
            out = exit;
            at = nx;
        }
        return w;
    };

    res.solvedAsLoaded = walk(first.data()).complete;
    LayoutSet seen(n);
    std::vector<Node> nodes;
    seen.Insert(first.data());
    // Node and layout indices must stay equal, so each new layout gets its node before another is
    // inserted.
    nodes.push_back({-1, {}, 0});
    auto trace = [&](int32_t i) {
        std::vector<Slide> out;
        // Stops at index 0, the loaded layout, which no slide led to. The slides come out last
        // first and are then reversed.
        for (; i > 0; i = nodes[static_cast<size_t>(i)].parent) out.push_back(nodes[static_cast<size_t>(i)].slide);
        std::reverse(out.begin(), out.end());
        return out;
    };
    std::vector<uint8_t> cur(n), next(n);
    // The list grows while it is read and serves as the queue. Depths never fall along it, so the
    // first layout to meet a condition does so in the fewest slides.
    for (size_t head = 0; head < nodes.size(); ++head) {
        // Copied out because the inserts below can move the stored bytes.
        std::memcpy(cur.data(), seen.at(head), n);
        const int depth = nodes[head].depth;
        if (head > 0) {
            const Walked w = walk(cur.data());
            if (w.complete) {
                if (res.optimum < 0) {
                    res.optimum = depth;
                    res.solution = trace(static_cast<int32_t>(head));
                }
                // In Classic this is met together with the optimum. In Star a pipe may be joined
                // without every star, say after 3 slides, while the best result takes 5.
                if (res.bestDepth < 0 && w.allStars) {
                    res.bestDepth = depth;
                    res.bestSolution = trace(static_cast<int32_t>(head));
                }
                if (res.hintDepth < 0 && w.alongHint) {
                    res.hintDepth = depth;
                    res.hintSolution = trace(static_cast<int32_t>(head));
                }
                if (res.optimum >= 0 && res.bestDepth >= 0 && (res.hintDepth >= 0 || !wantHint)) break;
                // The level ends on a joined pipe: play goes no further from this layout.
                continue;
            }
        }
        // A maxDepth of 0 sets no limit. With 3, layouts at depth 3 are still walked but not slid
        // further.
        if (limits.maxDepth > 0 && depth >= limits.maxDepth) continue;
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c) {
                const size_t e = static_cast<size_t>(r * size + c);
                if (cur[e] != 0) continue;
                for (TilePath p : {TilePath::Up, TilePath::Down, TilePath::Left, TilePath::Right}) {
                    const Cell from = Cell{c, r} + PathStep(p);
                    if (from.x < 0 || from.y < 0 || from.x >= size || from.y >= size) continue;
                    const size_t f = static_cast<size_t>(from.y * size + from.x);
                    if (!movable[cur[f]]) continue;
                    next = cur;
                    std::swap(next[e], next[f]);
                    // A layout seen before was reached in no more slides, so this way to it is
                    // dropped.
                    if (!seen.Insert(next.data()).second) continue;
                    // Results found so far are kept, but layouts still waiting in the queue are
                    // not walked.
                    if (seen.size() > limits.maxStates) {
                        res.exhausted = true;
                        res.states = seen.size();
                        return res;
                    }
                    nodes.push_back({static_cast<int32_t>(head), {from, {c, r}}, depth + 1});
                }
            }
    }
    res.states = seen.size();
    return res;
}

}  // namespace MiniGames::PuzzleBall
