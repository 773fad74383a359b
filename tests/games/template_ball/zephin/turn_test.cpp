// The turn cycle in the scene: the HUD from the first frame, the new line moving a row down,
// the numbers of turn 1 and 2, the loss at row 7 after the move and half a second, the speed-up
// and the time scale, replay and the mended ends of a game.
#include <gtest/gtest.h>

#include "MoruFixture.h"
#include "engine/render/TextRenderer.h"
#include "core/data/ReliveData.h"
#include "engine/ui/Text.h"
#include "games/template_ball/zephin/Utils.h"

namespace {

using namespace moru_test;

TEST_F(MoruTest, HudShowsFromTheFirstFrameAndTheTipUntilTurnTwo) {
    ASSERT_TRUE(world().LoadScene("BallMoru"));
    GameManager::instance()->random = random;
    Frames(1);
    UIManager* screens = GameManager::instance()->uiManager.get();
    EXPECT_TRUE(screens->hud->activeSelf());
    EXPECT_FALSE(screens->gameOver->activeSelf());
    EXPECT_EQ(screens->hudCurrentScore->text(), "1");
    EXPECT_TRUE(screens->LabelTutorl->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screens->LabelTutorl->color().a, 1);
}

TEST_F(MoruTest, TurnOneLineIsAllOnesTurnTwoWithinOneToThree) {
    random->fallbackShare = 0;  // every column a brick
    random->fallbackWhole = [](int, int max) { return max - 1; };  // the highest number
    Open();
    ASSERT_EQ(Bricks().size(), 7u);
    for (Cell* c : Bricks()) {
        EXPECT_EQ(c->Count(), 1);
        EXPECT_EQ(RowOf(c->transform()), 1);  // moved down from the new line's row
    }
    const size_t before = gm->cells.size();
    gm->OnTurnEnded();
    Frames(1);
    ASSERT_EQ(gm->cells.size(), before + 7);
    for (size_t i = before; i < gm->cells.size(); ++i) EXPECT_EQ(gm->cells[i]->GetComponent<Cell>()->Count(), 3);
    EXPECT_EQ(ui->hudCurrentScore->text(), "2");
}

TEST_F(MoruTest, LowestBrickInRowSixGoesOnInRowSevenLosesAfterTheMove) {
    Open();
    Brick(3, 6, 40);
    gm->ballToAddCount = 2;  // gathered during the volley
    EndTurn();               // turn 2: the brick starts in row 6
    EXPECT_FALSE(gm->isGameOver());
    ASSERT_EQ(player->balls.size(), 3u);

    gm->ballToAddCount = 1;
    gm->OnTurnEnded();  // turn 3: row 7 at the start, the move takes it into row 8
    Cell* brick = Bricks().front();
    const int frames = FramesUntil([this] { return gm->isGameOver(); }, 120);
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s
    EXPECT_EQ(gm->ballToAddCount, 0);  // what the last volley gathered is dropped
    EXPECT_TRUE(ui->gameOver->activeSelf());
    EXPECT_FALSE(ui->hud->activeSelf());
    EXPECT_FALSE(player->gameObject()->activeSelf());
    (void)brick;
    Frames(1);
    EXPECT_TRUE(gm->cells.empty());
    EXPECT_EQ(Utils::GetBestScore(), 3);
}

TEST_F(MoruTest, APickupBelowTheBricksIsNoLoss) {
    Open();
    Pickup(2, 7);
    Brick(4, 5, 10);
    EndTurn();
    EXPECT_FALSE(gm->isGameOver());
}

TEST_F(MoruTest, APickupPushedPastTheFloorIsSwitchedOffAndNeverCounted) {
    Open();
    AddBall* pickup = Pickup(2, 8);
    engine::Handle<AddBall> alive(pickup);
    const float start = pickup->transform()->position().y;
    EndTurn();  // the move carries it onto the floor, which switches it off on the way
    ASSERT_TRUE(alive);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    const float y = pickup->transform()->position().y;
    EXPECT_LT(y, start);
    EndTurn();  // it stays where it is, out of play
    EXPECT_FLOAT_EQ(pickup->transform()->position().y, y);
    EXPECT_EQ(gm->ballToAddCount, 0);
    EXPECT_EQ(player->balls.size(), 1u);
    EXPECT_FALSE(gm->isGameOver());
}

TEST_F(MoruTest, ReplayStartsAtTurnOneWithOneBallAndNoOldBalls) {
    Open();
    Brick(3, 7, 40);
    gm->ballToAddCount = 3;
    gm->OnTurnEnded();
    ASSERT_GT(FramesUntil([this] { return gm->isGameOver(); }, 120), 0);
    ui->OnReplayButton();
    Frames(1);
    EXPECT_EQ(gm->nTurn, 1);
    EXPECT_EQ(player->balls.size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Ball>(true).size(), 1u);  // the old game's balls are gone
    EXPECT_FALSE(ui->gameOver->activeSelf());
    EXPECT_TRUE(ui->hud->activeSelf());
    EXPECT_TRUE(player->gameObject()->activeSelf());
}

TEST_F(MoruTest, SpeedUpAfterSixSecondsUntilTheTurnEndsAndNeverOutsideTheScene) {
    Open();
    gm->OnFireEnded();
    Frames(6 * 60 - 2);
    EXPECT_FALSE(ui->_goSpeedUp->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Frames(4);
    EXPECT_TRUE(ui->_goSpeedUp->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    gm->OnTurnEnded();
    EXPECT_FALSE(ui->_goSpeedUp->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Sped up again, then the scene goes: the next one runs at normal speed.
    gm->OnFireEnded();
    Frames(7 * 60);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 2);
    engine::World::Get().Destroy(gm->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MoruTest, AVolleyBackBeforeItsLastBallLeftNeverSpeedsUpTheNextAim) {
    Open();
    ASSERT_TRUE(player->Fire({0, 1, 0}));
    Frames(3);
    // Back at once (off a brick just above the launcher, say): the turn ends before the volley
    // has raised its "last ball left".
    Ball* ball = player->balls.front().get();
    ball->OnTriggerEnter2D(gm->bottomWall.get());
    ASSERT_GT(UntilAiming(), 0);
    engine::render::TextRenderer* label = player->nRemainingBalls.get();
    for (int second = 1; second <= 8; ++second) {
        Frames(60);
        SCOPED_TRACE(second);
        EXPECT_FALSE(ui->_goSpeedUp->activeSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(label->gameObject()->activeSelf());  // the new count stays while aiming
    }
    EXPECT_TRUE(player->aiming());
}

TEST_F(MoruTest, TheHomeButtonWithoutTheSceneSwitchStaysAndSaysWhy) {
    Open();
    ui->OnMainMenuButton();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
    EXPECT_EQ(world().activeSceneName(), "BallMoru");
}

TEST_F(MoruTest, TemplateAndWeightListsOfDifferentLengthsStartNoGame) {
    ASSERT_TRUE(world().LoadScene("BallMoru"));
    gm = GameManager::instance();
    gm->brickProbabilities.push_back(1);
    Frames(2);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Cell Prefabs and Probabilities don't have the same length !"));
    EXPECT_FALSE(gm->setUp());
    EXPECT_TRUE(gm->cells.empty());
}

TEST_F(MoruTest, DamagedStoredValuesReadAsZero) {
    engine::Prefs::SetInt(Utils::PLAYER_PREFS_BEST_SCORE, -4);
    engine::Prefs::SetString(Utils::PLAYER_PREFS_COINS, "many");
    EXPECT_EQ(Utils::GetBestScore(), 0);
    EXPECT_EQ(Utils::GetCoins(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Moru_BEST_SCORE"));
    Utils::SetBestScore(7);
    Utils::SetBestScore(5);  // lower: kept as it is
    EXPECT_EQ(engine::Prefs::GetInt(Utils::PLAYER_PREFS_BEST_SCORE), 7);
}

}  // namespace
