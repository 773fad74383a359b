#pragma once
// The level record of the pipe puzzle and its cells: a square grid of tiles printed with pipe
// openings, read from the level files and shared by the game, the level editor and the build's
// level generator and checker. Plain data, no engine.
//
// Cells are (column, row) with row 0 at the bottom; `maps` holds them row by row, entry index =
// row x size + column. Worlds and levels are counted from 0 everywhere.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MiniGames::PuzzleBall {

// The tile kinds and openings. `Tile` (the placed tile) takes these as its own `Tile::Type` and
// `Tile::Path`.
struct TileCodes {
    enum class Type : int32_t { Start = 0, Goal = 1, Fixed = 2, Normal = 3, None = 4 };
    enum class Path : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
};
using TileType = TileCodes::Type;
using TilePath = TileCodes::Path;

// A grid cell or a step between cells, in whole cells.
struct Cell {
    int x = 0, y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
    Cell operator+(const Cell& o) const { return {x + o.x, y + o.y}; }
    Cell operator-(const Cell& o) const { return {x - o.x, y - o.y}; }
    bool IsZero() const { return x == 0 && y == 0; }
};

// The unit step of an opening: Up (0, 1), Down (0, -1), Left (-1, 0), Right (1, 0); any other
// value counts as Right.
Cell PathStep(TilePath path);
// The opening whose step this is; nothing for a step that is not a unit step.
std::optional<TilePath> PathOfStep(Cell step);
const char* PathName(TilePath path);
const char* TypeName(TileType type);

struct TileP {
    TileType type = TileType::None;
    std::vector<TilePath> paths;  // in the order the level gives them
    bool hasStar = false;
};

struct Level {
    enum class LevelMode : int32_t { Classic = 0, Star = 1 };

    LevelMode mode = LevelMode::Classic;
    int size = 4;
    int targetMove = 0;                               // moves for three stars in Classic; 0: none
    std::vector<std::shared_ptr<TileP>> maps;         // row by row; shared with the tiles built from them
    std::vector<Cell> hintPath;                       // start first; empty or at least two cells

    // The record of a cell, or null outside the grid or past the end of `maps`.
    TileP* At(Cell c) const;
    // A deep copy (the cells are not shared with this one).
    Level Clone() const;
};
using LevelMode = Level::LevelMode;

struct Const {
    static constexpr int NUMWORLD = 4;
    static constexpr int NUMLEVEL = 60;
};

// Bounds of what a level file may hold.
struct LevelLimits {
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 8;
    static constexpr int kMaxTargetMove = 999;
    static constexpr int kMaxStars = 3;
};

// "Classic" or "Star", the mode's name in stored settings and level paths.
const char* ModeName(LevelMode mode);
std::optional<LevelMode> ParseMode(std::string_view name);

// "Quenzara/<mode>/World_<world>/Level_<level>", the level's path among the assets (the file adds
// ".json").
std::string LevelPath(LevelMode mode, int world, int level);
std::string LevelFileName(LevelMode mode, int world, int level);
inline bool ValidWorld(int world) { return world >= 0 && world < Const::NUMWORLD; }
inline bool ValidLevelIndex(int level) { return level >= 0 && level < Const::NUMLEVEL; }

}  // namespace MiniGames::PuzzleBall
