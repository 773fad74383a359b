// The 2048 scene: the start, swipes by drag steps, scoring, the loss on a full board, the win, the
// clock and hint, and the developer keys.
#include <gtest/gtest.h>

#include "Game2048Fixture.h"
#include "engine/data/Prefs.h"
#include "engine/input/KeyCode.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Transform.h"
#include "games/grid/game2048/MaterialManager.h"

namespace {

using namespace grid_test;


TEST_F(Game2048Test, StartsWithTwoTilesAndStoresTheBest) {
    Open();
    EXPECT_EQ(gm->spawnedTiles.size(), 2u);
    EXPECT_EQ(Value(0, 0), 2);
    EXPECT_EQ(Value(0, 1), 2);
    EXPECT_EQ(gm->totalCells, 16);
    // A fresh install: entry 0 made with 0 and stored at once.
    EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=0");
    EXPECT_EQ(Label("BestScoreLabel"), "0");
    EXPECT_EQ(Label("CurrentScoreLabel"), "0");
}

TEST_F(Game2048Test, ASwipeMovesMergesScoresAndBringsANewTile) {
    engine::Prefs::SetString(PlayerData::kKey, "scores:0=1000");
    Open();
    Swipe({0, 60});  // up: the two 2s of column 0 merge at the top
    EXPECT_EQ(Value(0, 3), 4);
    EXPECT_EQ(Value(0, 2), 0);
    EXPECT_EQ(Value(0, 0), 2);  // the new tile, on the first empty cell
    EXPECT_EQ(gm->spawnedTiles.size(), 2u);
    EXPECT_EQ(gm->totalMoved, 2);
    EXPECT_FLOAT_EQ(gm->totalScore, 4);  // scored before the new tile came
    EXPECT_EQ(Label("CurrentScoreLabel"), "4");
    EXPECT_EQ(Label("BestScoreLabel"), "1000");  // the best as it was at the start
    // The tile glided to its cell.
    EXPECT_NEAR(gm->GetTile(0, 3)->transform()->position().z, 3 * gm->tileWidth, 1e-4f);
}

TEST_F(Game2048Test, DragStepThresholdsAndDiagonals) {
    struct Case {
        engine::Vec2 d;
        MoveDir dir;
    };
    const Case cases[] = {{{-13, 0}, MoveDir::LEFT},   {{-12, 0}, MoveDir::NONE},  {{0, -13}, MoveDir::DOWN},
                          {{13, 0}, MoveDir::RIGHT},   {{0, 13}, MoveDir::UP},     {{-13, -13}, MoveDir::DOWN},
                          {{13, -13}, MoveDir::RIGHT}, {{-13, 13}, MoveDir::UP},   {{12, 12}, MoveDir::NONE}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.dir));
        ASSERT_TRUE(InState(GameManagerState::WAITING));
        gm->OnDragStep(c.d);
        EXPECT_EQ(gm->currentDir, c.dir);
        EXPECT_EQ(InState(GameManagerState::MOVING), c.dir != MoveDir::NONE);
        if (c.dir == MoveDir::NONE) continue;
        // A step while the tiles move is ignored.
        gm->OnDragStep({-40, 0});
        EXPECT_EQ(gm->currentDir, c.dir);
        FramesUntil([this] { return InState(GameManagerState::WAITING); }, 120);
    }
}

TEST_F(Game2048Test, AMouseSwipeOfAHundredAndFiftyPixelsOverTenFramesMovesTheTilesEveryWay) {
    // Each drag step is one frame's movement: 15 pixels a frame passes the 12 a step needs, while
    // 100 pixels over 20 frames (5 a frame) makes no step of a swipe.
    struct Case {
        engine::Vec2 by;
        int frames;
        MoveDir dir;
    };
    const Case cases[] = {{{150, 0}, 10, MoveDir::RIGHT},
                          {{0, -150}, 10, MoveDir::DOWN},
                          {{-150, 0}, 10, MoveDir::LEFT},
                          {{0, 150}, 10, MoveDir::UP},
                          {{-100, 0}, 20, MoveDir::NONE}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.dir));
        const engine::Vec2 from{360, 640};
        engine::input::InjectPointerDown(0, from);
        Frames(1);
        MoveDir seen = MoveDir::NONE;
        int swipes = 0;
        for (int i = 1; i <= c.frames; ++i) {
            const bool waiting = InState(GameManagerState::WAITING);
            engine::input::InjectPointerMove(0, from + c.by * (static_cast<float>(i) / static_cast<float>(c.frames)));
            Frames(1);
            if (waiting && !InState(GameManagerState::WAITING)) {
                ++swipes;
                seen = gm->currentDir;
            }
        }
        engine::input::InjectPointerUp(0, from + c.by);
        FramesUntil([this] { return InState(GameManagerState::WAITING); }, 120);
        EXPECT_EQ(seen, c.dir);
        EXPECT_EQ(swipes, c.dir == MoveDir::NONE ? 0 : 1);
    }
}

TEST_F(Game2048Test, AFullBoardLosesAfterASwipeThatMergesNothing) {
    Open();
    // Out of sight until the loss: no flash of it over the new board.
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* p = gm->GameOverPanel.get();
        ASSERT_TRUE(!p->activeInHierarchy() || Alpha(p) == 0) << "frame " << i;
        Frames(1);
    }
    // Columns of 2, 4, 2, 4: every row is stuck sideways, though every column could merge.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) gm->PlaceTile(c, r, c % 2 == 0 ? 2 : 4);
    ASSERT_EQ(gm->board.tileCount(), 16);
    Swipe({-60, 0});
    EXPECT_TRUE(InState(GameManagerState::GAMEOVER));
    EXPECT_EQ(gm->board.tileCount(), 16);  // nothing moved, no new tile; the board was scored anyway
    EXPECT_FLOAT_EQ(gm->totalScore, 48);
    EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=48");
    auto* panel = gm->GameOverPanel->GetComponent<LudraGame::UIScreenDisplay>();
    EXPECT_FLOAT_EQ(panel->targetAlpha, 1);
    EXPECT_EQ(Label("GameOverPanel/TextScore"), "48");
    // It fades in as the kit's fading screens do, over about 44 frames.
    const int fadeIn = FramesUntil([&] { return Alpha(gm->GameOverPanel.get()) == 1.0f; }, 100);
    EXPECT_GE(fadeIn, 40);
    EXPECT_LE(fadeIn, 44);
    // Swipes after the end do nothing.
    Swipe({60, 0});
    EXPECT_TRUE(InState(GameManagerState::GAMEOVER));
}

TEST_F(Game2048Test, AWinStoresTheCarriedScorePlusTheTilesUpToThe2048) {
    ReliveData::isGame2048Relive = true;
    ReliveData::game2048Score = 100;
    Open();
    gm->PlaceTile(1, 0, 1024);
    gm->PlaceTile(2, 0, 1024);
    Swipe({60, 0});
    ASSERT_TRUE(InState(GameManagerState::WIN));
    EXPECT_EQ(Value(3, 0), 2048);
    EXPECT_FLOAT_EQ(gm->totalScore, 100 + 2 + 2 + 2048);
    EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=2152");
    EXPECT_FLOAT_EQ(Get<LudraGame::UIScreenDisplay>("WinPanel")->targetAlpha, 1);
    EXPECT_EQ(Label("WinPanel/TextScore"), "2152");
    EXPECT_TRUE(Find("WinPanel/GoHighScore")->activeSelf());
}

TEST_F(Game2048Test, AReviveStartsAFreshBoardOnTheCarriedScore) {
    ReliveData::isGame2048Relive = true;
    ReliveData::game2048Score = 500;
    Open();
    EXPECT_FLOAT_EQ(gm->totalScore, 500);
    EXPECT_EQ(Label("CurrentScoreLabel"), "500");
    EXPECT_EQ(gm->spawnedTiles.size(), 2u);
    Swipe({0, 60});
    EXPECT_FLOAT_EQ(gm->totalScore, 504);
    EXPECT_TRUE(ReliveData::isGame2048Relive);  // only play again clears it
}

TEST_F(Game2048Test, TheClockRunsWhileWaitingInWholeSecondsAndTheHintGoes) {
    struct Case {
        float t;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"}, Case{59.6f, "00:59"}, Case{60, "01:00"}, Case{119.99f, "01:59"},
                   Case{3599.9f, "59:59"}, Case{6000, "100:00"}})
        EXPECT_EQ(GameMgr2048::ClockText(c.t), c.text) << c.t;
    Open();
    auto* hint = Get<LudraGame::UIScreenDisplay>("Tutorial");
    EXPECT_FLOAT_EQ(hint->targetAlpha, 1);
    Frames(8 * 60 + 2);
    EXPECT_EQ(Label("TimeLabel"), "00:08");
    EXPECT_FLOAT_EQ(hint->targetAlpha, 0);
    EXPECT_TRUE(gm->removedTutorial);
}

TEST_F(Game2048Test, DeveloperKeysWinOrLoseAtOnceOnlyWhenOn) {
    engine::input::SetDeveloperKeys(false);
    Open();
    engine::input::InjectKey(engine::KeyCode::W, true);
    Frames(1);
    engine::input::InjectKey(engine::KeyCode::W, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Get<LudraGame::UIScreenDisplay>("WinPanel")->targetAlpha, 0);
    engine::input::SetDeveloperKeys(true);
    engine::input::InjectKey(engine::KeyCode::L, true);
    Frames(1);
    engine::input::SetDeveloperKeys(false);
    EXPECT_FLOAT_EQ(gm->GameOverPanel->GetComponent<LudraGame::UIScreenDisplay>()->targetAlpha, 1);
    EXPECT_TRUE(InState(GameManagerState::WAITING));  // outside the flow: play may go on
}

TEST_F(Game2048Test, TilesTakeTheirValuesMaterialAndPopBackToTheirSize) {
    Open();
    TileBehavior* t = gm->GetTile(0, 0);
    auto* mm = MaterialManager::Instance();
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(t->_render->sharedMaterial, mm->GetMaterial(2));
    const engine::Vec3 size = t->startScale;
    Frames(10);
    EXPECT_NE(t->transform()->localScale(), size);  // popping
    Frames(60);
    EXPECT_EQ(t->transform()->localScale(), size);
    t->UpgradeTile();
    EXPECT_EQ(t->tileAmount, 4);
    EXPECT_TRUE(t->hasMerged);
    EXPECT_EQ(t->_render->sharedMaterial, mm->GetMaterial(4));
    EXPECT_EQ(t->text->text, "4");
}

}  // namespace
