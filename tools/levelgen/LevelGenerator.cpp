#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelSolver.h"
#include "games/puzzle_ball/levels/PipeWalk.h"

namespace MiniGames::PuzzleBall::LevelGen {

namespace {

// splitmix64: small, and the same numbers on every machine and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= n < bound
    int Below(int bound) { return bound <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }  // both ends included
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Below(static_cast<int>(i)))]);
    }

private:
    uint64_t s_;
};

uint64_t Mix(uint64_t seed, uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    Rng r(seed ^ (a * 0x100000001B3ull) ^ (b << 20) ^ (c << 32) ^ (d << 44));
    r.Next();
    return r.Next();
}

const TilePath kDirs[] = {TilePath::Up, TilePath::Down, TilePath::Left, TilePath::Right};

bool Inside(Cell c, int size) { return c.x >= 0 && c.y >= 0 && c.x < size && c.y < size; }

// A self-avoiding walk of exactly `length` cells, found by a randomised depth-first search with
// a budget of steps; empty when the budget runs out.
std::vector<Cell> Route(Rng& rng, int size, int length) {
    std::vector<Cell> path{{rng.Below(size), rng.Below(size)}};
    std::vector<std::vector<Cell>> options;  // untried next cells at each depth
    std::vector<char> used(static_cast<size_t>(size * size), 0);
    auto mark = [&](Cell c, char v) { used[static_cast<size_t>(c.y * size + c.x)] = v; };
    auto isUsed = [&](Cell c) { return used[static_cast<size_t>(c.y * size + c.x)] != 0; };
    mark(path[0], 1);
    auto fill = [&](Cell at) {
        std::vector<Cell> v;
        for (TilePath d : kDirs)
            if (Cell n = at + PathStep(d); Inside(n, size) && !isUsed(n)) v.push_back(n);
        rng.Shuffle(v);
        return v;
    };
    options.push_back(fill(path[0]));
    for (int budget = 4000; budget > 0 && static_cast<int>(path.size()) < length; --budget) {
        if (options.back().empty()) {
            mark(path.back(), 0);
            path.pop_back();
            options.pop_back();
            if (path.empty()) return {};
            continue;
        }
        Cell n = options.back().back();
        options.back().pop_back();
        path.push_back(n);
        mark(n, 1);
        options.push_back(fill(n));
    }
    if (static_cast<int>(path.size()) != length) return {};
    return path;
}

std::vector<TilePath> Pair(Rng& rng) {
    static const std::vector<std::vector<TilePath>> pairs = {
        {TilePath::Left, TilePath::Right}, {TilePath::Up, TilePath::Down},   {TilePath::Up, TilePath::Right},
        {TilePath::Right, TilePath::Down}, {TilePath::Down, TilePath::Left}, {TilePath::Left, TilePath::Up}};
    std::vector<TilePath> p = pairs[static_cast<size_t>(rng.Below(6))];
    if (rng.Below(2)) std::swap(p[0], p[1]);
    return p;
}

// The solved layout: the pipe along `route`, decoys and empty cells around it, stars in Star mode.
Level Lay(Rng& rng, LevelMode mode, const Difficulty& d, const std::vector<Cell>& route) {
    Level l;
    l.mode = mode;
    l.size = d.size;
    const int n = d.size * d.size;
    for (int i = 0; i < n; ++i) l.maps.push_back(std::make_shared<TileP>());
    auto at = [&](Cell c) { return l.maps[static_cast<size_t>(c.y * d.size + c.x)]; };
    const size_t last = route.size() - 1;
    std::vector<size_t> middle;
    for (size_t i = 0; i < route.size(); ++i) {
        TileP& p = *at(route[i]);
        if (i == 0) {
            p.type = TileType::Start;
            p.paths = {*PathOfStep(route[1] - route[0])};
        } else if (i == last) {
            p.type = TileType::Goal;
            p.paths = {*PathOfStep(route[last - 1] - route[last])};
        } else {
            p.type = TileType::Normal;
            p.paths = {*PathOfStep(route[i - 1] - route[i]), *PathOfStep(route[i + 1] - route[i])};
            if (rng.Below(2)) std::swap(p.paths[0], p.paths[1]);
            middle.push_back(i);
        }
    }
    rng.Shuffle(middle);
    if (mode == LevelMode::Star)
        for (size_t k = 0; k < 3 && k < middle.size(); ++k) at(route[middle[k]])->hasStar = true;
    // Pipe tiles that stay put: never a star's, so every star can still be moved onto the pipe.
    int fixedRoute = d.fixedRoute;
    for (size_t k = mode == LevelMode::Star ? 3 : 0; k < middle.size() && fixedRoute > 0; ++k, --fixedRoute)
        at(route[middle[k]])->type = TileType::Fixed;

    std::vector<Cell> rest;
    for (int r = 0; r < d.size; ++r)
        for (int c = 0; c < d.size; ++c)
            if (std::find(route.begin(), route.end(), Cell{c, r}) == route.end()) rest.push_back({c, r});
    rng.Shuffle(rest);
    for (size_t k = static_cast<size_t>(d.empties); k < rest.size(); ++k) {
        TileP& p = *at(rest[k]);
        const bool wall = static_cast<int>(k) < d.empties + d.fixedDecoys;
        p.type = wall ? TileType::Fixed : TileType::Normal;
        // Most decoys carry pipe pieces that look as if they belong; a few are blank.
        if (rng.Below(5) != 0) p.paths = Pair(rng);
    }
    l.hintPath = route;
    return l;
}

void Scramble(Rng& rng, Level& l, int slides) {
    Slide lastSlide{{-1, -1}, {-1, -1}};
    for (int i = 0; i < slides; ++i) {
        std::vector<Slide> legal = LegalSlides(l);
        // Never straight back where the last slide came from, unless nothing else moves.
        std::vector<Slide> fresh;
        for (const Slide& s : legal)
            if (!(s.from == lastSlide.to && s.to == lastSlide.from)) fresh.push_back(s);
        const std::vector<Slide>& pick = fresh.empty() ? legal : fresh;
        if (pick.empty()) return;
        lastSlide = pick[static_cast<size_t>(rng.Below(static_cast<int>(pick.size())))];
        ApplySlide(l, lastSlide);
    }
}

}  // namespace

Difficulty DifficultyFor(LevelMode mode, int world, int level) {
    const float t = static_cast<float>(level) / static_cast<float>(Const::NUMLEVEL - 1);  // 0 .. 1 over a world
    Difficulty d{};
    switch (world) {
        case 0: d.size = level < 24 ? 3 : 4; break;
        case 1: d.size = 4; break;
        case 2: d.size = level < 30 ? 4 : 5; break;
        default: d.size = 5; break;
    }
    const int cells = d.size * d.size;
    // More free cells make room to move; they come back as the grid grows.
    d.empties = d.size == 3 ? 1 : (t < 0.5f ? 2 : 1);
    d.fixedRoute = world == 0 ? 0 : (level >= 20 ? 1 : 0) + (world >= 2 && level >= 40 ? 1 : 0);
    d.fixedDecoys = world == 0 ? (level >= 40 ? 1 : 0) : 1 + (world >= 3 ? 1 : 0);
    d.minRoute = std::max(5, static_cast<int>(std::lround(cells * (0.45f + 0.2f * t))) - 1);
    d.maxRoute = std::min(cells - d.empties - 1, d.minRoute + 3);
    d.minRoute = std::min(d.minRoute, d.maxRoute);
    const int base = 2 + 2 * world, top = 7 + 2 * world;
    d.minSlides = base + static_cast<int>(std::lround(t * static_cast<float>(top - base)));
    d.maxSlides = d.minSlides + 1 + std::min(2, level / 10);  // the first levels of a world keep close to their aim
    d.slack = mode == LevelMode::Classic ? (level < 20 ? 2 : level < 40 ? 1 : 0) : 0;
    return d;
}

Generated Generate(LevelMode mode, int world, int level, uint64_t seed, bool* ok, std::string* error) {
    const Difficulty d = DifficultyFor(mode, world, level);
    CheckOptions check;
    check.requireTarget = false;  // set below from the fewest slides
    // A layout that needs more slides than asked is refused without searching all of it.
    check.limits.maxDepth = d.maxSlides + 4;
    Generated best;
    std::string why = "no pipe of that length fits";
    for (int attempt = 0; attempt < 400; ++attempt) {
        Rng rng(Mix(seed, static_cast<uint64_t>(mode) + 1, static_cast<uint64_t>(world) + 1, static_cast<uint64_t>(level) + 1,
                    static_cast<uint64_t>(attempt)));
        const int length = rng.Between(d.minRoute, d.maxRoute);
        std::vector<Cell> route = Route(rng, d.size, length);
        if (route.empty()) continue;
        Level l = Lay(rng, mode, d, route);
        Scramble(rng, l, d.maxSlides + d.minSlides + rng.Below(4));
        if (WalkPipe(l).complete) {
            why = "every scramble left the pipe joined";
            continue;
        }
        // The fewest slides to the best result (in Star mode every star on the pipe), which the
        // scramble may have made shorter than the way back to the laid pipe.
        l.targetMove = 0;
        l.hintPath.clear();
        const SolveResult first = Solve(l, check.limits);
        if (first.bestDepth < d.minSlides || first.bestDepth > d.maxSlides) {
            why = "no scramble met " + std::to_string(d.minSlides) + ".." + std::to_string(d.maxSlides) + " slides";
            continue;
        }
        // Nor does a Star level end by chance, a star or two short, after a slide or two.
        if (first.optimum < (d.minSlides + 1) / 2) {
            why = "every scramble joined the pipe within " + std::to_string(first.optimum) + " slides";
            continue;
        }
        // The hint shows the pipe of that result, so that following it earns three stars.
        Level solved = l.Clone();
        for (const Slide& slide : first.bestSolution) ApplySlide(solved, slide);
        l.hintPath = WalkPipe(solved).cells;
        // The checker's own search, so a level taken here passes the checker.
        const CheckReport rep = CheckLevel(l, check);
        const SolveResult& s = rep.solve;
        if (!rep.ok()) {
            why = rep.Text();
            continue;
        }
        if (mode == LevelMode::Classic) l.targetMove = s.optimum + d.slack;
        best.level = std::move(l);
        best.optimum = s.bestDepth;
        best.attempts = attempt + 1;
        if (ok) *ok = true;
        return best;
    }
    if (ok) *ok = false;
    if (error) *error = why;
    return best;
}

}  // namespace MiniGames::PuzzleBall::LevelGen
