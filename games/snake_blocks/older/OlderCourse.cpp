/*
 * Decides the content of one row at a time by weighted rolls. CreateLine keeps the previous row
 * and the row in progress, because what a cell may hold depends on the cell below it and the cell
 * to its left. GetScore and GetFoodNum then choose the numbers. The row counter and the next full
 * row carry over between calls, so Reset must come before a new course.
 */
#include "games/snake_blocks/older/OlderCourse.h"

#include <numeric>
#include <string>

#include "core/helpers/DebugUtil.h"

namespace MiniGames::Snake {

void OlderCourse::Reset() {
    _blockIndex = 0;
    _nextAllBlockRowIndex = FirstAllBloclRowIndex;
    _lastRow.fill(E_GoType::Empty);
    _currentRow.fill(E_GoType::Empty);
}

void OlderCourse::SetColumns(int columns) {
    if (columns > kMaxColumns) {
        DebugUtil::Warning("older snake: " + std::to_string(columns) + " columns asked, " + std::to_string(kMaxColumns) +
                           " kept");
        columns = kMaxColumns;
    }
    _numberOfColumn = columns < 1 ? 1 : columns;
}

// Picks a band of ten by weight, then a number within it. With the default weights a roll of 50
// passes 45 but not 72, giving 11 to 20; a roll above 97 matches none of the four and keeps 41 to
// 50.
int OlderCourse::GetScore(Snake2::CourseRandom& random) const {
    const int max = std::accumulate(_gaiLvScoreN.begin(), _gaiLvScoreN.end(), 0);
    const int x = random.Between(1, max);
    int cumulative = 0, base = 41;
    for (int i = 0; i < 4; ++i) {
        cumulative += _gaiLvScoreN[static_cast<size_t>(i)];
        if (x <= cumulative) {
            base = 1 + 10 * i;
            break;
        }
    }
    return random.Between(base, base + 9);
}

// The same cumulative walk: a roll of 80 passes 30, 55 and 75 but not 90, giving 4.
int OlderCourse::GetFoodNum(Snake2::CourseRandom& random) const {
    const int max = std::accumulate(_gaiLvFoodN.begin(), _gaiLvFoodN.end(), 0);
    const int x = random.Between(1, max);
    int cumulative = 0;
    for (int i = 0; i < 4; ++i) {
        cumulative += _gaiLvFoodN[static_cast<size_t>(i)];
        if (x <= cumulative) return i + 1;
    }
    return 5;
}

std::vector<OlderCell> OlderCourse::CreateLine(Snake2::CourseRandom& random) {
    const int r = _blockIndex;
    // Must precede the loop, which overwrites `_currentRow` from left to right.
    _lastRow = _currentRow;
    std::vector<OlderCell> cells;
    const bool fullRow = r == _nextAllBlockRowIndex;
    const int columns = _numberOfColumn < kMaxColumns ? _numberOfColumn : kMaxColumns;
    for (int j = 0; j < columns; ++j) {
        OlderCell cell{j, E_GoType::Empty, 0};
        if (fullRow) {
            cell.kind = E_GoType::Block;
            cell.value = r == FirstAllBloclRowIndex ? random.Between(1, 2) : GetScore(random);
        } else {
            const int x = random.Between(0, GaiLvMax());
            // No block sits directly on another, in the row just before a full row, or before row
            // 5.
            const bool blockAllowed =
                _lastRow[static_cast<size_t>(j)] != E_GoType::Block && r != _nextAllBlockRowIndex - 1 && r >= 5;
            // These are upper bounds, not weights: by default food ends at 20, blocks at 50 and
            // walls at 70. A roll of 35 where no block is allowed leaves the cell empty, since a
            // wall needs more than 50.
            const int food = _gaiLvFood, block = _gaiLvFood + _gaiLvBlock, wall = block + _gaiLvWall;
            if (x <= food) {
                cell.kind = E_GoType::Food;
                cell.value = GetFoodNum(random);
            } else if (blockAllowed && x <= block) {
                cell.kind = E_GoType::Block;
                cell.value = GetScore(random);
            } else if (j > 0 && r >= 5 && _currentRow[static_cast<size_t>(j - 1)] != E_GoType::Block && x > block &&
                       x <= wall) {
                cell.kind = E_GoType::Wall;
            }
        }
        // Empty cells are recorded too, or the older row's kind would remain and mislead the next
        // checks.
        _currentRow[static_cast<size_t>(j)] = cell.kind;
        if (cell.kind != E_GoType::Empty) cells.push_back(cell);
    }
    if (fullRow) _nextAllBlockRowIndex += random.Between(10, 16);
    ++_blockIndex;
    return cells;
}

}  // namespace MiniGames::Snake
