#pragma once
// The minesweeper board: a grid of rows x cols cells one world unit apart in the x-y plane
// (row up, col right, centred on the board's object), bombs placed at random, every cell's bomb
// count, and the camera's pan bounds around the board.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace MiniGamesMine {

class CellBehavior;

class BoardManager : public engine::Component {
public:
    static constexpr int32_t kMaxPicks = 1000000;

    int32_t rows = 0, cols = 0, maxBombs = 0;  // set by the game before the board is made
    std::vector<engine::Handle<engine::GameObject>> cells;  // row by row: [row * cols + col]
    std::string cellPrefab = "Mine/Cell";
    // A whole number in [min, max) for the bomb picks (row first, then col); the engine's
    // generator unless replaced.
    std::function<int(int, int)> randomRange;

    // Builds the cells, places the bombs, counts them around every cell and bounds the camera.
    void CreateBoard();
    // Every bomb cell, row by row, starts its explosion.
    void ExplodeAllBombs();

    CellBehavior* CellAt(int32_t row, int32_t col) const;
    // The world point of a cell's centre before it is opened.
    engine::Vec3 CellPosition(int32_t row, int32_t col) const;
    // The board's outer edges in world x and y (cells' edges, half a unit beyond their centres).
    engine::Vec2 MinCorner() const;
    engine::Vec2 MaxCorner() const;
    // The bomb cells as (row, col), row by row.
    std::vector<std::pair<int32_t, int32_t>> BombCells() const;

private:
    engine::Vec3 Base() const;
};

}  // namespace MiniGamesMine
