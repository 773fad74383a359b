/*
 * Keeps the board in two views that must agree: tilePositions_ gives the tile id in each cell, and
 * tiles_ gives each id's value and cell. Place and Move are where both are updated together. A
 * turn calls SweepBoard, which runs Move on one cell after another and returns the steps taken,
 * and ClearMerged has to run before the next sweep.
 */
#include "games/grid/game2048/Board2048.h"

#include <algorithm>

#include "engine/runtime/Random.h"

Board2048::Board2048(int32_t boardSize)
    : value01([] { return engine::Random::value(); }),
      range([](int lo, int hi) { return engine::Random::Range(lo, hi); }),
      boardSize_(std::max(boardSize, 1)),
      tilePositions_(static_cast<size_t>(boardSize_ * boardSize_), -1) {}

// Off the board gives -1, the same as an empty cell, so Place checks OnBoard separately.
int32_t Board2048::At(int32_t col, int32_t row) const { return OnBoard(col, row) ? tilePositions_[Index(col, row)] : -1; }

const Tile2048* Board2048::Tile(int32_t id) const {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? nullptr : &it->second;
}

int32_t Board2048::SpawnValue(float r) {
    if (r < 0.01f) return 8;
    if (r < 0.15f) return 4;
    return 2;
}

std::optional<int32_t> Board2048::CreateNewTile() {
    // The value is drawn before the cell, even on a full board, so a replaced random source must
    // supply its draws in that order.
    const int32_t value = SpawnValue(value01());
    std::vector<std::pair<int32_t, int32_t>> empty;
    for (int32_t col = 0; col < boardSize_; ++col)
        for (int32_t row = 0; row < boardSize_; ++row)
            if (At(col, row) < 0) empty.emplace_back(col, row);
    if (empty.empty()) return std::nullopt;
    int pick = range(0, static_cast<int>(empty.size()));
    // A replaced range may return a number outside the list; the clamp keeps the index valid.
    pick = std::clamp(pick, 0, static_cast<int>(empty.size()) - 1);
    return Place(empty[static_cast<size_t>(pick)].first, empty[static_cast<size_t>(pick)].second, value);
}

std::optional<int32_t> Board2048::Place(int32_t col, int32_t row, int32_t value) {
    if (!OnBoard(col, row) || At(col, row) >= 0) return std::nullopt;
    // Ids only grow, so walking the map by key visits tiles in the order they were made.
    const int32_t id = currentTileID_++;
    tiles_[id] = Tile2048{id, value, col, row, false};
    tilePositions_[Index(col, row)] = id;
    return id;
}

void Board2048::Move(Sweep& out, int32_t col, int32_t row, int32_t dc, int32_t dr) {
    const int32_t id = At(col, row);
    if (id < 0) return;
    Tile2048& mover = tiles_[id];
    int32_t destCol = col, destRow = row, neighbour = -1;
    // Walks toward the wall, remembering the last empty cell, until it meets a tile or leaves the
    // board.
    for (int32_t c = col + dc, r = row + dr; OnBoard(c, r); c += dc, r += dr) {
        if (At(c, r) >= 0) {
            neighbour = At(c, r);
            break;
        }
        destCol = c;
        destRow = r;
    }
    Step step{id, destCol, destRow, -1};
    if (neighbour >= 0) {
        Tile2048& a = tiles_[neighbour];
        // The mark stops a second merge: 2 2 4 swept left gives 4 4, not 8.
        if (a.tileAmount == mover.tileAmount && !a.hasMerged) {
            // The mover takes the neighbour's cell at twice the value; the neighbour goes.
            a.hasMerged = true;
            mover.tileAmount *= 2;
            mover.hasMerged = true;
            destCol = a.currentCol;
            destRow = a.currentRow;
            step = {id, destCol, destRow, neighbour};
            tiles_.erase(neighbour);
        }
    }
    // Clear first, then write: for a tile that stays put both are the same cell, and the other
    // order would empty it.
    tilePositions_[Index(col, row)] = -1;
    tilePositions_[Index(destCol, destRow)] = id;
    Tile2048& moved = tiles_[id];
    // The tile still holds its old cell here. A tile that stays gets a step too, but is not
    // counted as moved.
    if (dc != 0 ? destCol != moved.currentCol : destRow != moved.currentRow) ++out.totalMoved;
    moved.currentCol = destCol;
    moved.currentRow = destRow;
    out.steps.push_back(step);
}

Board2048::Sweep Board2048::SweepBoard(MoveDir dir) {
    Sweep out;
    const int32_t n = boardSize_;
    for (int32_t line = 0; line < n; ++line) {
        // Cells nearest the wall go first, so each tile slides up to neighbours that have already
        // settled.
        for (int32_t k = 0; k < n; ++k) {
            switch (dir) {
                case MoveDir::LEFT: Move(out, k, line, -1, 0); break;
                case MoveDir::RIGHT: Move(out, n - 1 - k, line, 1, 0); break;
                case MoveDir::DOWN: Move(out, line, k, 0, -1); break;
                case MoveDir::UP: Move(out, line, n - 1 - k, 0, 1); break;
                case MoveDir::NONE: return out;
            }
        }
    }
    return out;
}

void Board2048::ClearMerged() {
    for (auto& [id, t] : tiles_) t.hasMerged = false;
}

// With 100 carried and tiles 2, 4 and 8, the total is 114 and the biggest 8.
Board2048::Scoring Board2048::Score(float carried) const {
    Scoring s;
    s.totalScore = carried;
    for (const auto& [id, t] : tiles_) {
        s.totalScore += static_cast<float>(t.tileAmount);
        s.biggest = std::max(s.biggest, t.tileAmount);
        if (t.tileAmount >= kWinningTile) {
            s.won = true;
            break;
        }
    }
    return s;
}
