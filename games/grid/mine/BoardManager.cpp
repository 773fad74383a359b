/*
 * Builds the minesweeper board and answers questions about its cells. CreateBoard makes the cells,
 * then places the bombs, then has each cell check its bombs, and last hands the board's corners to
 * the camera zoom. The cells are stored row by row in one list, which CellAt reads for the other
 * methods. Slots may be empty, so each lookup can give null.
 */
#include "games/grid/mine/BoardManager.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/grid/mine/CellBehavior.h"
#include "games/grid/mine/LudraCameraPinchZoom.h"

namespace MiniGamesMine {

// The offset of cell (0, 0) from the board's position. An odd count is centred, -4 to 4 for nine
// columns; an even one leans to the low side, -4 to 3 for eight.
engine::Vec3 BoardManager::Base() const {
    // Whole halves, cut toward zero: nine columns start at -4.
    return {static_cast<float>((-cols) / 2), static_cast<float>((-rows) / 2), 0};
}

engine::Vec3 BoardManager::CellPosition(int32_t row, int32_t col) const {
    return Base() + transform()->position() + engine::Vec3(static_cast<float>(col), static_cast<float>(row), 0);
}

engine::Vec2 BoardManager::MinCorner() const {
    engine::Vec3 p = CellPosition(0, 0);
    // Positions are cell centres one unit apart, so the board's edge lies half a unit further out.
    return {p.x - 0.5f, p.y - 0.5f};
}

engine::Vec2 BoardManager::MaxCorner() const {
    // A board without rows or columns is measured as if it had one, which keeps this corner above
    // the lower one.
    engine::Vec3 p = CellPosition(std::max(rows, 1) - 1, std::max(cols, 1) - 1);
    return {p.x + 0.5f, p.y + 0.5f};
}

CellBehavior* BoardManager::CellAt(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row >= rows || col >= cols) return nullptr;
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col);
    // The list can be shorter than rows times cols say, for instance before CreateBoard has filled
    // it.
    if (i >= cells.size() || !cells[i]) return nullptr;
    return cells[i]->GetComponent<CellBehavior>();
}

std::vector<std::pair<int32_t, int32_t>> BoardManager::BombCells() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (CellBehavior* cell = CellAt(r, c); cell && cell->hasBomb) out.emplace_back(r, c);
    return out;
}

void BoardManager::CreateBoard() {
    // Negative sizes become 0 before the multiplication, where a cast to size_t would make them
    // huge.
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), {});
    engine::World& world = engine::World::Get();
    const engine::Quat rotation = transform()->rotation();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            engine::GameObject* go = world.Instantiate(cellPrefab, CellPosition(r, c), rotation, transform());
            // The slot stays empty when no object was made, and CellAt then gives null for it.
            if (!go) continue;
            cells[static_cast<size_t>(r * cols + c)] = go;
            if (auto* cell = go->GetComponent<CellBehavior>()) {
                cell->row = r;
                cell->col = c;
                cell->board = this;
            }
        }

    // Picks until every bomb is placed: a board asked for as many bombs as cells or more is all
    // bombs, and one without cells has none.
    auto pick = [this](int lo, int hi) { return randomRange ? randomRange(lo, hi) : engine::Random::Range(lo, hi); };
    // With no cells this is 0, so the loop below never draws from an empty range.
    int64_t toPlace = std::min<int64_t>(std::max(maxBombs, 0), static_cast<int64_t>(cells.size()));
    // The cap ends the loop even when cells are missing and the count cannot be reached.
    for (int32_t i = 0; i < kMaxPicks && toPlace > 0; ++i) {
        const int r = pick(0, rows);
        const int c = pick(0, cols);
        CellBehavior* cell = CellAt(r, c);
        // A repeated or empty cell uses up a pick but not a bomb, so no bomb is counted twice.
        if (!cell || cell->hasBomb) continue;
        cell->hasBomb = true;
        --toPlace;
    }
    // A separate pass, so that CheckBombs runs only once the bomb flags are final.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (CellBehavior* cell = CellAt(r, c)) cell->CheckBombs();

    if (engine::render::Camera* cam = engine::render::Camera::main())
        if (auto* zoom = cam->gameObject()->GetComponent<LudraCameraPinchZoom>()) {
            // The bounds go in before Refresh, so that it runs with this board's corners.
            zoom->SetBoardBounds(MinCorner(), MaxCorner());
            zoom->Refresh();
        }
}

void BoardManager::ExplodeAllBombs() {
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (CellBehavior* cell = CellAt(r, c); cell && cell->hasBomb) cell->StartCoroutine(cell->CreateExplossion());
}

}  // namespace MiniGamesMine
