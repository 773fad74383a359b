#pragma once
// The older variant's rows as plain rules: each row of up to five cells holds food, a numbered
// block, a wall on the cell's left edge or nothing, by weights; row 4 and then every 10 to 16
// rows is a full row of blocks. GameMgrSnake (GameMgrSnake.h) places what a row holds.
#include <array>
#include <vector>

#include "games/snake_blocks/CourseRandom.h"

namespace MiniGames::Snake {

enum class E_GoType { Snake = 0, Block = 1, Food = 2, Wall = 3, Empty = 4 };

struct OlderCell {
    int column = 0;
    E_GoType kind = E_GoType::Empty;
    int value = 0;  // a block's or a food's number
};

class OlderCourse {
public:
    static constexpr int kMaxColumns = 5;  // the row memory holds five cells
    static constexpr int FirstAllBloclRowIndex = 4;

    int _numberOfColumn = 5;
    // Cell weights, and the weights of food values 1 to 5 and of block values by tens.
    int _gaiLvEmpty = 30, _gaiLvBlock = 30, _gaiLvFood = 20, _gaiLvWall = 20;
    std::array<int, 5> _gaiLvFoodN{30, 25, 20, 15, 10};
    std::array<int, 5> _gaiLvScoreN{45, 27, 15, 10, 3};

    std::array<E_GoType, kMaxColumns> _lastRow{}, _currentRow{};
    int _blockIndex = 0;                               // the next row
    int _nextAllBlockRowIndex = FirstAllBloclRowIndex;

    int GaiLvMax() const { return _gaiLvEmpty + _gaiLvBlock + _gaiLvFood + _gaiLvWall; }
    // Back to row 0, both rows empty.
    void Reset();
    // The cells of row `_blockIndex` (empty ones left out), and on to the next row.
    std::vector<OlderCell> CreateLine(Snake2::CourseRandom& random);
    int GetScore(Snake2::CourseRandom& random) const;
    int GetFoodNum(Snake2::CourseRandom& random) const;
    // More columns than the row memory holds are cut to five (logged).
    void SetColumns(int columns);
};

}  // namespace MiniGames::Snake
