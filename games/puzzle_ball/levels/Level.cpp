/*
 * Converts openings to unit steps, names and back, finds cells in the row-by-row tile list,
 * deep-copies a level and builds its asset path. PathStep and PathOfStep undo each other for the
 * four openings, so a walk can turn an opening into a neighbour and a pair of neighbours into an
 * opening. ParseMode takes just the two spellings that ModeName gives.
 */
#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

Cell PathStep(TilePath path) {
    switch (path) {
        case TilePath::Up: return {0, 1};
        case TilePath::Down: return {0, -1};
        case TilePath::Left: return {-1, 0};
        default: return {1, 0};
    }
}

std::optional<TilePath> PathOfStep(Cell step) {
    if (step == Cell{0, 1}) return TilePath::Up;
    if (step == Cell{0, -1}) return TilePath::Down;
    if (step == Cell{-1, 0}) return TilePath::Left;
    if (step == Cell{1, 0}) return TilePath::Right;
    return std::nullopt;
}

const char* PathName(TilePath path) {
    switch (path) {
        case TilePath::Up: return "Up";
        case TilePath::Down: return "Down";
        case TilePath::Left: return "Left";
        default: return "Right";
    }
}

const char* TypeName(TileType type) {
    switch (type) {
        case TileType::Start: return "Start";
        case TileType::Goal: return "Goal";
        case TileType::Fixed: return "Fixed";
        case TileType::Normal: return "Normal";
        default: return "None";
    }
}

TileP* Level::At(Cell c) const {
    if (c.x < 0 || c.y < 0 || c.x >= size || c.y >= size) return nullptr;
    // With size 4, cell (1, 2) is entry 2 * 4 + 1 = 9. The list may be shorter than the grid, so
    // the index is tested too.
    const size_t i = static_cast<size_t>(c.y) * static_cast<size_t>(size) + static_cast<size_t>(c.x);
    return i < maps.size() ? maps[i].get() : nullptr;
}

Level Level::Clone() const {
    Level l = *this;
    // The plain copy still shares its tile pointers, so each gets a record of its own. A null
    // entry becomes an empty tile.
    for (auto& p : l.maps) p = p ? std::make_shared<TileP>(*p) : std::make_shared<TileP>();
    return l;
}

const char* ModeName(LevelMode mode) { return mode == LevelMode::Star ? "Star" : "Classic"; }

std::optional<LevelMode> ParseMode(std::string_view name) {
    if (name == "Classic") return LevelMode::Classic;
    if (name == "Star") return LevelMode::Star;
    return std::nullopt;
}

std::string LevelPath(LevelMode mode, int world, int level) {
    return std::string("Quenzara/") + ModeName(mode) + "/World_" + std::to_string(world) + "/Level_" +
           std::to_string(level);
}

std::string LevelFileName(LevelMode mode, int world, int level) { return LevelPath(mode, world, level) + ".json"; }

}  // namespace MiniGames::PuzzleBall
