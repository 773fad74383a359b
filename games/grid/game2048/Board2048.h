#pragma once
// 2048's rules on a plain board, apart from the tiles on screen: the tile in each cell, a sweep of
// the board in one direction (tiles slide to the wall, two equal tiles that meet merge, each at
// most once a sweep), new tiles of 2, 4 or 8 on empty cells, and the scoring of the board. The
// random draws come from a source the caller may replace (the engine's generator by default).
//
// A cell is (col, row): LEFT lowers col, RIGHT raises it, DOWN lowers row, UP raises row.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "games/grid/game2048/Game2048Enums.h"

struct Tile2048 {
    int32_t tileID = 0;
    int32_t tileAmount = 2;
    int32_t currentCol = 0, currentRow = 0;
    bool hasMerged = false;
};

class Board2048 {
public:
    static constexpr int32_t kWinningTile = 2048;

    // One mover of a sweep, in the order the sweep took them: where it ends, and the tile it
    // merged into there (that tile is gone from the board), or -1.
    struct Step {
        int32_t tileID = 0;
        int32_t col = 0, row = 0;
        int32_t mergedInto = -1;
    };
    struct Sweep {
        std::vector<Step> steps;
        int32_t totalMoved = 0;  // tiles that changed cell
    };
    struct Scoring {
        float totalScore = 0;
        int32_t biggest = 0;  // the largest value visited
        bool won = false;     // a tile of 2048 or more was met (the tiles after it are not added)
    };

    explicit Board2048(int32_t boardSize = 4);

    int32_t boardSize() const { return boardSize_; }
    int32_t totalCells() const { return boardSize_ * boardSize_; }
    int32_t tileCount() const { return static_cast<int32_t>(tiles_.size()); }
    // The tile id in a cell, or -1.
    int32_t At(int32_t col, int32_t row) const;
    const Tile2048* Tile(int32_t id) const;
    // Every live tile by id, in the order they were made.
    const std::map<int32_t, Tile2048>& tiles() const { return tiles_; }
    int32_t currentTileID() const { return currentTileID_; }

    // Draws a value (2, 4 or 8), then puts it on an empty cell chosen with equal chance; the new
    // tile's id, or nothing when the board is full. Ids are never reused.
    std::optional<int32_t> CreateNewTile();
    // A tile of that value on an empty cell; its id, or nothing when the cell is taken or off the board.
    std::optional<int32_t> Place(int32_t col, int32_t row, int32_t value);
    // The value a uniform draw r in [0, 1] gives: 8 below 0.01, 4 below 0.15, else 2.
    static int32_t SpawnValue(float r);

    // Slides every tile toward the wall of `dir`; NONE sweeps nothing.
    Sweep SweepBoard(MoveDir dir);
    // The once-a-sweep merge marks are cleared before the next sweep.
    void ClearMerged();
    // The carried score plus the tile values, visited in the order the tiles were made, up to and
    // including the first tile of 2048 or more.
    Scoring Score(float carried) const;

    // The random source: a real in [0, 1] and a whole number in [min, max).
    std::function<float()> value01;
    std::function<int(int, int)> range;

private:
    size_t Index(int32_t col, int32_t row) const { return static_cast<size_t>(col * boardSize_ + row); }
    bool OnBoard(int32_t col, int32_t row) const { return col >= 0 && row >= 0 && col < boardSize_ && row < boardSize_; }
    void Move(Sweep& out, int32_t col, int32_t row, int32_t dc, int32_t dr);

    int32_t boardSize_;
    int32_t currentTileID_ = 1;
    std::vector<int32_t> tilePositions_;  // col-major: the tile id in each cell, -1 when empty
    std::map<int32_t, Tile2048> tiles_;
};
