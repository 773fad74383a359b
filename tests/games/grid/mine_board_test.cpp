// The minesweeper board: bomb counts and neighbours, taps, flags, the ripple that opens clear
// areas, the win and the end of the game.
#include <gtest/gtest.h>

#include "MineFixture.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "games/grid/kit/TextBehavior.h"
#include "games/grid/mine/UpdateTime.h"

namespace {

using namespace grid_test;

TEST_F(MineTest, BombCountsAndNeighboursOnAFixedBoard) {
    OpenBoard(3, 3, {{0, 0}, {1, 2}});
    const int counts[3][3] = {{0, 2, 1}, {1, 2, 0}, {0, 1, 1}};  // [row][col]
    const size_t sizes[3][3] = {{3, 5, 3}, {5, 8, 5}, {3, 5, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            EXPECT_EQ(Cell(r, c)->hasBomb, (r == 0 && c == 0) || (r == 1 && c == 2));
            EXPECT_EQ(Cell(r, c)->bombsAround, counts[r][c]);
            EXPECT_EQ(Cell(r, c)->neighbours.size(), sizes[r][c]);
        }
    // In the order up-left, down-left, up-right, down-right, left, right, up, down.
    std::vector<std::pair<int, int>> order;
    for (auto& n : Cell(1, 1)->neighbours) order.emplace_back(n->row, n->col);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}, {2, 2}, {0, 2}, {1, 0}, {1, 2}, {2, 1}, {0, 1}}));
    // Cells stand a unit apart around the board's middle: three columns start at -1.
    EXPECT_EQ(Cell(0, 0)->transform()->position(), engine::Vec3(-1, -1, 0));
    EXPECT_EQ(Cell(2, 1)->transform()->position(), engine::Vec3(0, 1, 0));
}

TEST_F(MineTest, ALoneCellOpensNothingElseAndWins) {
    OpenBoard(1, 1, {});
    EXPECT_TRUE(Cell(0, 0)->neighbours.empty());
    EXPECT_TRUE(gm->InState("PLAYING"));
    Cell(0, 0)->OnTap();
    Settle();
    EXPECT_EQ(gm->uncovered, 1);
    Frames(1);
    EXPECT_TRUE(gm->InState("GAME_WIN"));
}

TEST_F(MineTest, TheRippleOpensEachCellOnceAndStopsAtTheNumbers) {
    OpenBoard(5, 5, {{4, 4}});
    Cell(0, 0)->OnTap();
    Settle();
    EXPECT_EQ(Opened(), 24);
    EXPECT_EQ(gm->uncovered, 24);  // every cell counted once, however many neighbours queued it
    EXPECT_TRUE(Cell(4, 4)->covered);
    Frames(1);
    EXPECT_TRUE(gm->InState("GAME_WIN"));
    // The three cells by the bomb show a blue 1; opened cells sink back.
    int ones = 0;
    for (auto* t : world().FindObjectsOfType<LudraGame::TextBehavior>()) {
        EXPECT_EQ(t->points, 1);
        EXPECT_EQ(t->GetComponent<engine::render::TextRenderer>()->style.color, engine::Color(0.2f, 0.2f, 1, 1));
        ++ones;
    }
    EXPECT_EQ(ones, 3);
    EXPECT_FLOAT_EQ(Cell(0, 0)->transform()->position().z, 2);
    EXPECT_EQ(Cell(0, 0)->GetComponent<engine::render::Renderer>()->sharedMaterial, Cell(0, 0)->openedMaterial);
}

TEST_F(MineTest, FlaggedClearCellsSideBySidePassTheRippleOnOnceAndTheRippleEnds) {
    OpenBoard(3, 6, {});
    FlagMode(true);
    Cell(1, 2)->OnTap();
    Cell(1, 3)->OnTap();
    EXPECT_EQ(gm->currentFlags, 2);
    FlagMode(false);
    Cell(0, 0)->OnTap();
    Settle();
    EXPECT_EQ(world().routineCount(), 0u);
    EXPECT_EQ(Opened(), 16);  // everything but the two flags, beyond them too
    for (auto [r, c] : {std::pair{1, 2}, std::pair{1, 3}}) {
        EXPECT_TRUE(Cell(r, c)->covered);
        EXPECT_TRUE(Cell(r, c)->marked);
    }
    Frames(1);
    EXPECT_TRUE(gm->InState("PLAYING"));  // flags do not open cells
}

TEST_F(MineTest, AThreeShowsRedAndOpensNothingElse) {
    OpenBoard(3, 3, {{0, 0}, {0, 2}, {2, 0}});
    Cell(1, 1)->OnTap();
    Settle();
    EXPECT_EQ(gm->uncovered, 1);
    auto labels = world().FindObjectsOfType<LudraGame::TextBehavior>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->points, 3);
    EXPECT_EQ(labels[0]->GetComponent<engine::render::TextRenderer>()->style.color, engine::Color(1, 0, 0, 1));
    Frames(2);
    EXPECT_EQ(labels[0]->GetComponent<engine::render::TextRenderer>()->text, "3");
    // Its pop grows it by half at most and never turns it inside out; it ends at its own size.
    engine::Transform* t = labels[0]->transform();
    const float rest = engine::World::Get().Instantiate("Mine/Number")->transform()->localScale().x;
    float least = rest, most = rest;
    for (int i = 0; i < 130; ++i) {
        least = std::min(least, t->localScale().x);
        most = std::max(most, t->localScale().x);
        Frames(1);
    }
    EXPECT_GT(least, 0.45f * rest);
    EXPECT_LT(most, 1.55f * rest);
    EXPECT_GT(most, 1.2f * rest);
    EXPECT_FLOAT_EQ(t->localScale().x, rest);
}

TEST_F(MineTest, FlagsGoOnlyOnCoveredCellsAndAFlagKeepsItsBombFromATap) {
    OpenBoard(3, 3, {{2, 2}});
    Cell(1, 1)->OnTap();  // a 1: only itself opens
    Settle();
    FlagMode(true);
    Cell(1, 1)->OnTap();  // opened: no flag
    EXPECT_FALSE(Cell(1, 1)->marked);
    Cell(2, 2)->OnTap();
    EXPECT_TRUE(Cell(2, 2)->marked);
    EXPECT_EQ(gm->currentFlags, 1);
    Frames(1);
    auto* flag = Cell(2, 2)->flagMark->GetComponent<engine::render::Renderer>();
    EXPECT_TRUE(flag->enabled());
    FlagMode(false);
    Cell(2, 2)->OnTap();  // flagged: nothing, though it is a bomb
    EXPECT_TRUE(gm->InState("PLAYING"));
    FlagMode(true);
    Cell(2, 2)->OnTap();  // a second tap takes the flag
    EXPECT_FALSE(Cell(2, 2)->marked);
    EXPECT_EQ(gm->currentFlags, 0);
    Frames(1);
    EXPECT_FALSE(flag->enabled());
}

TEST_F(MineTest, NineByNineWithTenBombsIsWonByTheSeventyFirstCellNotByFlags) {
    const std::vector<std::pair<int, int>> bombs = {{0, 4}, {1, 1}, {2, 7}, {3, 3}, {4, 0},
                                                    {4, 8}, {5, 5}, {6, 2}, {7, 6}, {8, 4}};
    OpenBoard(9, 9, bombs);
    FlagMode(true);
    for (auto [r, c] : bombs) Cell(r, c)->OnTap();
    FlagMode(false);
    EXPECT_TRUE(gm->InState("PLAYING"));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (Cell(r, c)->hasBomb || !Cell(r, c)->covered) continue;
            ASSERT_TRUE(gm->InState("PLAYING")) << gm->uncovered;
            Cell(r, c)->OnTap();
            Settle();
            Frames(1);
            EXPECT_EQ(gm->InState("GAME_WIN"), gm->uncovered >= 71) << gm->uncovered;
        }
    EXPECT_EQ(gm->uncovered, 71);
    EXPECT_TRUE(gm->InState("GAME_WIN"));
    EXPECT_FLOAT_EQ(gm->GUIMgr->winScreen->targetAlpha, 1);
    EXPECT_FLOAT_EQ(gm->GUIMgr->inGameHUD->targetAlpha, 0);
}

TEST_F(MineTest, ABombExplodesEveryBombAndTheGameOverScreenComesTwoSecondsLater) {
    OpenBoard(3, 3, {{1, 1}, {0, 0}});
    Cell(1, 1)->OnTap();
    EXPECT_TRUE(gm->InState("GAME_OVER"));
    Cell(2, 2)->OnTap();  // taps after the end do nothing
    EXPECT_TRUE(Cell(2, 2)->covered);
    Frames(118);
    EXPECT_FLOAT_EQ(gm->GUIMgr->gameOverScreen->targetAlpha, 0);
    // Every bomb has gone off by now, the tapped one twice.
    int bombs = 0;
    for (auto* go : {Cell(1, 1)->gameObject(), Cell(0, 0)->gameObject()})
        for (engine::Transform* ch : go->transform()->children()) bombs += ch->gameObject()->name == "Bomb";
    EXPECT_EQ(bombs, 3);
    Frames(3);
    EXPECT_FLOAT_EQ(gm->GUIMgr->gameOverScreen->targetAlpha, 1);
    EXPECT_FLOAT_EQ(gm->GUIMgr->inGameHUD->targetAlpha, 0);
}

TEST_F(MineTest, BoardsWithoutFreeCellsAreWonAtOnce) {
    OpenBoard(0, 0, {});  // opened without the menu
    EXPECT_TRUE(board->cells.empty());
    EXPECT_TRUE(gm->InState("GAME_WIN"));
    OpenBoard(2, 2, {}, 9);  // more bombs than cells: all bombs
    EXPECT_EQ(board->BombCells().size(), 4u);
    EXPECT_TRUE(gm->InState("GAME_WIN"));
}

TEST_F(MineTest, TimeLabels) {
    EXPECT_EQ(UpdateTime::Text(12.34f), "12");
    EXPECT_EQ(UpdateTime::Text(12.5f), "13");
    EXPECT_EQ(UpdateTimePerBomb::Text(12.34f, 10), "1.2");
    EXPECT_EQ(UpdateTimePerBomb::Text(12.34f, 0), "0.0");
    OpenBoard(3, 3, {{0, 0}});
    Frames(90);
    EXPECT_EQ(Get<engine::ui::Text>("TimeLabel")->text(), "2");  // 1.5 s, the clock since play began
}

}  // namespace
