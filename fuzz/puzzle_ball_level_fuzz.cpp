// Arbitrary bytes as a pipe puzzle level file: the strict reader never crashes, a record it
// takes holds only what the board can build (one start and one goal, at most size x size cells,
// a hint path of neighbouring cells), reads back the same after a write, and the pipe walk, the
// hint pictures and a small search over it all end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "games/puzzle_ball/levels/PipeWalk.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

using namespace MiniGames::PuzzleBall;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = ReadLevel(text, &error);
    if (!level) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (level->size < LevelLimits::kMinSize || level->size > LevelLimits::kMaxSize) std::abort();
    if (level->maps.size() > static_cast<size_t>(level->size * level->size)) std::abort();
    int starts = 0, goals = 0, tiles = 0;
    for (auto& p : level->maps) {
        if (!p || p->paths.size() > 2) std::abort();
        starts += p->type == TileType::Start;
        goals += p->type == TileType::Goal;
        tiles += p->type != TileType::None;
    }
    if (starts != 1 || goals != 1) std::abort();
    if (level->hintPath.size() == 1) std::abort();
    for (const auto& dirs : HintDirections(level->hintPath))
        for (Cell d : dirs)
            if (!PathOfStep(d)) std::abort();
    const PipeWalkResult walk = WalkPipe(*level);
    if (walk.cells.size() > static_cast<size_t>(tiles) + 1) std::abort();
    auto again = ReadLevel(WriteLevel(*level));
    if (!again || WriteLevel(*again) != WriteLevel(*level)) std::abort();
    CheckOptions small;
    small.limits.maxStates = 2000;
    (void)CheckLevel(*level, small);
    return 0;
}
