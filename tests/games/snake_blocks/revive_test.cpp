// The hall's revive buttons on the game's panel reload the scene carrying the score; every case of
// the shared revive table runs on it.
#include <gtest/gtest.h>

#include "ReviveCheck.h"
#include "SnakeFixture.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "games/snake_blocks/ReviveButtons.h"

namespace {

using namespace snake_test;

class SnakeReviveTable : public SnakeTest, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

TEST_P(SnakeReviveTable, Runs) {
    Play();
    HoldCourse();
    ClearCourse();
    ScoreManager::Instance()->AddScore(36);
    // The last ball goes on a block: 37 points and the panel.
    while (chain->BallCount() > 0) {
        Frames(12);
        Touch(PutBlock(HeadAt() + engine::Vec3(50, 0, 0), 1), {0, 1, 0});
    }
    ASSERT_EQ(Score(), 41);
    testing_support::ReviveGame g;
    g.key = "snake";
    g.panel = Panel();
    g.stillLost = [] { return !ReliveData::isGameSnakeRelive; };
    g.expectRevived = [this] {
        EXPECT_EQ(ReliveData::gameSnakeScore, 41);
        // The reload: a fresh chain, playing at once, the score carried.
        Frames(3);
        gc = GameController::Instance();
        EXPECT_FALSE(ReliveData::isGameSnakeRelive);
        EXPECT_EQ(ScoreLabel(), "41");
        EXPECT_EQ(BallSnake::Instance()->BallCount(), 5);
        EXPECT_FALSE(GameController::IsPauseGame);
        EXPECT_FALSE(gc->_goUIPlayAgain->activeSelf());
        EXPECT_FALSE(gc->StartGameUI->activeSelf());
    };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<Snake_ButtonRelive, Snake_ButtonFreeRevive>(GetParam(), g);
}

INSTANTIATE_TEST_SUITE_P(Snake, SnakeReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

TEST_F(SnakeTest, PlayAgainStartsAFreshRunAtZeroAndKeepsTheBest) {
    Play();
    gc->GameOver(12);
    auto* again = Panel()->transform()->Find("ButtonPlayAgain")->gameObject()->GetComponent<engine::ui::Button>();
    again->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_FALSE(GameController::IsPauseGame);
    EXPECT_EQ(engine::Prefs::GetInt("Snake_BestScore", 0), 12);
}

}  // namespace
