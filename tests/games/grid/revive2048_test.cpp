// 2048's revive by coins and by video (the hall's buttons reload the scene with the score
// carried), play again (which clears the carried score) and the way home.
#include <gtest/gtest.h>

#include "Game2048Fixture.h"
#include "ReviveCheck.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "games/grid/ReviveButtons.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

namespace {

using namespace grid_test;

class Revive2048 : public Game2048Test {
protected:
    // Lost with 48 on the board.
    void Lose() {
        Open();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) gm->PlaceTile(c, r, c % 2 == 0 ? 2 : 4);
        Swipe({-60, 0});
        ASSERT_TRUE(InState(GameManagerState::GAMEOVER));
        Frames(60);  // the panel faded in
    }
    template <class T>
    T* Button() const {
        return gm->GameOverPanel->GetComponentInChildren<T>(true);
    }
    void Click(const char* path) { Get<engine::ui::Button>(path)->onClick.Invoke(); }
    // The scene loaded again behind the fader, on the score the revive carried.
    void ExpectReloadedOn(float score) {
        engine::Handle<GameMgr2048> old(gm);
        ASSERT_GT(FramesUntil([&] { return !old && GameMgr2048::instance.get(); }, 120), 0);
        gm = GameMgr2048::instance.get();
        Frames(2);
        EXPECT_TRUE(InState(GameManagerState::WAITING));
        EXPECT_EQ(gm->spawnedTiles.size(), 2u);
        EXPECT_FLOAT_EQ(gm->totalScore, score);
    }
};

// The hall's revive table on 2048's game-over panel: a revive reloads the scene on the score.
class Revive2048Table : public Revive2048, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

TEST_P(Revive2048Table, Runs) {
    WithRoot();
    Lose();
    testing_support::ReviveGame g;
    g.key = "2048";
    g.panel = gm->GameOverPanel.get();
    g.stillLost = [this] { return !ReliveData::isGame2048Relive && InState(GameManagerState::GAMEOVER); };
    g.expectRevived = [this] {
        EXPECT_FLOAT_EQ(ReliveData::game2048Score, 48);
        ExpectReloadedOn(48);
    };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<Game2048_ButtonRelive, Game2048_ButtonFreeRevive>(GetParam(), g);
}

INSTANTIATE_TEST_SUITE_P(Game2048, Revive2048Table, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

TEST_F(Revive2048, WithoutTheSceneSwitchTheCoinsAreTakenAndNothingRevives) {
    CoinEntity::Instance().coin = 50;
    Lose();
    Button<Game2048_ButtonRelive>()->buttonRelive->onClick.Invoke();
    gm->tipUI->GetComponent<TipUI>()->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 30);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    EXPECT_FALSE(ReliveData::isGame2048Relive);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
    logs.clear();
    Click("GameOverPanel/ButtonPlayAgain");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
}

TEST_F(Revive2048, PlayAgainClearsTheCarriedScoreAndSoDoesOpeningFromTheHall) {
    WithRoot();
    ReliveData::isGame2048Relive = true;
    ReliveData::game2048Score = 300;
    Lose();
    EXPECT_FLOAT_EQ(gm->totalScore, 348);
    Click("GameOverPanel/ButtonPlayAgain");
    EXPECT_FALSE(ReliveData::isGame2048Relive);
    EXPECT_FLOAT_EQ(ReliveData::game2048Score, 0);
    ExpectReloadedOn(0);

    // Home keeps the carried score; the hall's launch of the game clears it.
    ReliveData::isGame2048Relive = true;
    ReliveData::game2048Score = 300;
    Click("Canvas/ButtonHome");
    EXPECT_EQ(SceneMgr::Instance()->CurrentSceneType(), E_SceneType::Hall);
    EXPECT_TRUE(ReliveData::isGame2048Relive);
    catalogue().Find("2048")->beforeLaunch();
    EXPECT_FALSE(ReliveData::isGame2048Relive);
    EXPECT_FLOAT_EQ(ReliveData::game2048Score, 0);
}

}  // namespace
