// 2048's rules on the plain board: sweeps in all four directions, new tiles, scoring and the win.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "games/grid/game2048/Board2048.h"

namespace {

using Line = std::array<int, 4>;  // values from the wall outward; 0 for an empty cell

// The cell of the k-th place from the wall of `dir` in line `line`.
std::pair<int, int> Cell(MoveDir dir, int line, int k) {
    switch (dir) {
        case MoveDir::LEFT: return {k, line};
        case MoveDir::RIGHT: return {3 - k, line};
        case MoveDir::DOWN: return {line, k};
        default: return {line, 3 - k};
    }
}

// Reads a line back through the same mapping that placed it, so one expected result serves all
// four directions. The board stores ids in its cells, hence the second lookup for the value.
Line Read(const Board2048& b, MoveDir dir, int line) {
    Line out{};
    for (int k = 0; k < 4; ++k) {
        auto [c, r] = Cell(dir, line, k);
        const Tile2048* t = b.Tile(b.At(c, r));
        out[static_cast<size_t>(k)] = t ? t->tileAmount : 0;
    }
    return out;
}

TEST(Board2048, SweepTableInEveryDirectionAndLine) {
    struct Case {
        Line in, out;
        int moved;
    };
    // The count takes in tiles that slide and tiles that merge. In 2,2,2,2 the first stays, the
    // second merges into it, the third slides to place 1 and the fourth merges into that, which
    // makes 3. In 4,2,2,0 just the last 2 moves.
    const Case cases[] = {
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 3},
        {{2, 2, 4, 0}, {4, 4, 0, 0}, 2},  // the new 4 does not merge again with the old 4
        {{4, 2, 2, 0}, {4, 4, 0, 0}, 1},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 1},
        {{2, 0, 2, 0}, {4, 0, 0, 0}, 1},
        {{8, 0, 0, 8}, {16, 0, 0, 0}, 1},
        {{4, 4, 8, 8}, {8, 16, 0, 0}, 3},
        {{2, 2, 0, 4}, {4, 4, 0, 0}, 2},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, 0},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (MoveDir dir : {MoveDir::LEFT, MoveDir::RIGHT, MoveDir::DOWN, MoveDir::UP})
        for (int line = 0; line < 4; ++line)
            for (const Case& c : cases) {
                SCOPED_TRACE(ToString(dir) + " line " + std::to_string(line) + " from " + std::to_string(c.in[0]) +
                             "," + std::to_string(c.in[1]) + "," + std::to_string(c.in[2]) + "," + std::to_string(c.in[3]));
                // A new board for each case, with the other three lines empty, so no tile or merge
                // mark is carried over.
                Board2048 b;
                for (int k = 0; k < 4; ++k)
                    if (int v = c.in[static_cast<size_t>(k)]) {
                        auto [col, row] = Cell(dir, line, k);
                        ASSERT_TRUE(b.Place(col, row, v));
                    }
                const Board2048::Sweep s = b.SweepBoard(dir);
                EXPECT_EQ(Read(b, dir, line), c.out);
                EXPECT_EQ(s.totalMoved, c.moved);
                // The board and its tiles agree: each tile's cell holds its id.
                for (const auto& [id, t] : b.tiles()) EXPECT_EQ(b.At(t.currentCol, t.currentRow), id);
                // The sweep leaves its merge marks set. They stop a tile from merging twice in one
                // sweep, so they have to be cleared before the next one or those tiles could not
                // merge in it.
                b.ClearMerged();
                for (const auto& [id, t] : b.tiles()) EXPECT_FALSE(t.hasMerged);
            }
}

TEST(Board2048, AStepNamesTheTileAMoverMergedIntoAndIdsAreNeverReused) {
    Board2048 b;
    const int a = *b.Place(0, 0, 2), m = *b.Place(3, 0, 2);
    const Board2048::Sweep s = b.SweepBoard(MoveDir::LEFT);
    // Steps run from the wall outward and include a tile that stays where it is, so there are two
    // here although just one tile moves.
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].tileID, a);
    EXPECT_EQ(s.steps[0].mergedInto, -1);
    EXPECT_EQ(s.steps[1].tileID, m);
    EXPECT_EQ(s.steps[1].mergedInto, a);
    // The mover survives with the doubled value and the tile it met is removed, so by the time the
    // sweep returns, mergedInto holds an id that Tile no longer finds.
    EXPECT_EQ(b.Tile(a), nullptr);
    EXPECT_EQ(b.Tile(m)->tileAmount, 4);
    EXPECT_GT(*b.Place(1, 1, 2), m);
}

TEST(Board2048, NewTilesDrawTheirValueFirstAndTakeAnEmptyCell) {
    struct Case {
        float r;
        int value;
    };
    // Each bound belongs to the band above it: below 0.01 gives 8, from there to below 0.15 gives
    // 4, and the rest gives 2, with 1 itself included.
    for (Case c : {Case{0, 8}, Case{0.0099f, 8}, Case{0.01f, 4}, Case{0.1499f, 4}, Case{0.15f, 2}, Case{1, 2}})
        EXPECT_EQ(Board2048::SpawnValue(c.r), c.value) << c.r;

    Board2048 b;
    int draws = 0;
    std::vector<int> ranges;
    b.value01 = [&] {
        ++draws;
        return 0.05f;
    };
    // The upper end is exclusive and equals the number of empty cells. With (3, 3) taken there are
    // 15, so the pick is 14, which is column 3, row 2 (3 * 4 + 2).
    b.range = [&](int lo, int hi) {
        ranges.push_back(hi);
        return hi - 1;  // the last empty cell, column by column
    };
    ASSERT_TRUE(b.Place(3, 3, 2));
    const auto id = b.CreateNewTile();
    ASSERT_TRUE(id);
    EXPECT_EQ(b.Tile(*id)->tileAmount, 4);
    EXPECT_EQ(b.Tile(*id)->currentCol, 3);
    EXPECT_EQ(b.Tile(*id)->currentRow, 2);
    EXPECT_EQ(ranges, (std::vector<int>{15}));
    while (b.CreateNewTile()) {}
    EXPECT_EQ(b.tileCount(), 16);
    // Taken after the loop, whose last call already failed on the full board and used up a draw of
    // its own.
    const int before = draws;
    EXPECT_FALSE(b.CreateNewTile());  // full: nothing, but the value was drawn
    EXPECT_EQ(draws, before + 1);
    EXPECT_EQ(b.tileCount(), 16);
}

TEST(Board2048, ScoreAddsTheCarriedScoreAndStopsAtTheFirstWinningTile) {
    Board2048 b;
    b.Place(0, 0, 2);
    b.Place(1, 0, 2);
    // Scoring sums the values of the tiles on the board, not points for merges: 500 + 2 + 2 = 504.
    Board2048::Scoring s = b.Score(500);
    EXPECT_FLOAT_EQ(s.totalScore, 504);
    EXPECT_FALSE(s.won);
    b.Place(2, 0, 2048);
    b.Place(3, 0, 1024);  // made after the winning tile: not added
    // The earlier 504 plays no part, as each call starts from the score passed in. Tiles are added
    // in the order they were made, up to and including the 2048.
    s = b.Score(10);
    EXPECT_TRUE(s.won);
    EXPECT_FLOAT_EQ(s.totalScore, 10 + 2 + 2 + 2048);
    EXPECT_EQ(s.biggest, 2048);
}

}  // namespace
