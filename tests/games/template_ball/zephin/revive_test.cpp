// The lost-game panel: the best stored before it is shown, the high-score group for a new best,
// the beat percent above 10 turns, and the hall's revive buttons (the shared table of cases): by
// coins and by video the game starts again on an empty board with one ball, keeping the turn.
#include <gtest/gtest.h>

#include "MoruFixture.h"
#include "ReviveCheck.h"
#include "core/data/ReliveData.h"
#include "core/sound/SoundMgr.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/template_ball/ReviveButtons.h"
#include "games/template_ball/zephin/Utils.h"
#include "hall/economy/CoinSystem.h"

namespace {

using namespace moru_test;

// Fixture for the tests that begin from a lost game: LoseAt plays up to the loss and fills
// `panel`, so it has to run before Child or ExpectRevivedAt, which both read that pointer.
class MoruLost : public MoruTest {
protected:
    // Loses at turn `turn` with a brick that reaches the bottom row.
    void LoseAt(int turn) {
        Open();
        // OnTurnEnded moves on to the next turn before the loss test, so the counter starts one
        // short: LoseAt(11) sets 10 and loses at 11.
        gm->nTurn = turn - 1;
        Brick(2, 7, 80);
        gm->OnTurnEnded();
        // The loss comes after the move and a half-second wait, about 30 frames, so 120 leaves
        // ample room.
        ASSERT_GT(FramesUntil([this] { return gm->isGameOver(); }, 120), 0);
        panel = ui->gameOver.get();
        ASSERT_TRUE(panel->activeInHierarchy());
    }
    // Finds a component by its path below the panel, such as "GoHighScore/Text". Null when either
    // the child or the component is absent.
    template <class T>
    T* Child(const char* name) const {
        engine::Transform* t = panel->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    void ExpectRevivedAt(int turn) {
        // A revive is only requested by the button and carried out on the next frame, so one frame
        // has to pass before anything is checked.
        Frames(1);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(gm->nTurn, turn);
        EXPECT_EQ(ui->hudCurrentScore->text(), std::to_string(turn));
        EXPECT_FALSE(ReliveData::isBallMoruRelive);
        EXPECT_EQ(player->balls.size(), 1u);
        // Holds because the scripted draws leave every column of a new line empty; a line with
        // bricks would fail here.
        EXPECT_TRUE(Bricks().empty());
        // Covers the turn start's half-second wait (30 frames) with two to spare, after which the
        // player may aim.
        Frames(32);
        EXPECT_TRUE(player->aiming());
        EXPECT_FALSE(gm->isGameOver());
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(MoruLost, ANewBestIsStoredBeforeThePanelShowsIt) {
    // Stored before the loss, since the loss compares its turn with this value: 11 beats 9, so the
    // panel must already read 11.
    engine::Prefs::SetInt(Utils::PLAYER_PREFS_BEST_SCORE, 9);
    LoseAt(11);
    EXPECT_EQ(Utils::GetBestScore(), 11);
    EXPECT_TRUE(Child<engine::ui::Text>("GoHighScore/Text")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(panel->transform()->Find("GoScoreCurrent")->gameObject()->activeSelf());
    EXPECT_EQ(Child<engine::ui::Text>("TextScore")->text(), "11");
    EXPECT_EQ(Child<engine::ui::Text>("TextHighScore")->text(), "Best score: 11");
    auto* overHead = Child<engine::ui::Text>("TextOverHead");
    EXPECT_TRUE(overHead->gameObject()->activeSelf());
    // The label holds more than the figure, so only the number for turn 11 is searched for.
    EXPECT_NE(overHead->text().find("2.1"), std::string::npos) << overHead->text();
    EXPECT_FALSE(Child<engine::ui::Text>("TextTips")->gameObject()->activeSelf());
}

// Turn 10 is the last one without a percentage, and with 30 stored it is no new best either.
TEST_F(MoruLost, BelowTheBestTheScoreGroupAndNoPercentAtTen) {
    engine::Prefs::SetInt(Utils::PLAYER_PREFS_BEST_SCORE, 30);
    LoseAt(10);
    EXPECT_TRUE(panel->transform()->Find("GoScoreCurrent")->gameObject()->activeSelf());
    EXPECT_FALSE(panel->transform()->Find("GoHighScore")->gameObject()->activeSelf());
    EXPECT_EQ(Child<engine::ui::Text>("TextHighScore")->text(), "Best score: 30");
    EXPECT_FALSE(Child<engine::ui::Text>("TextOverHead")->gameObject()->activeSelf());
}

TEST_F(MoruLost, CoinReviveAsksPaysTwentyAndKeepsTheTurn) {
    LoseAt(6);
    CoinEntity::Instance().coin = 25;
    auto* coin = panel->GetComponentInChildren<BallMoru_ButtonRelive>(true);
    ASSERT_NE(coin, nullptr);
    // This click only opens the message box; the coins go when its positive button is pressed.
    coin->buttonRelive->onClick.Invoke();
    engine::GameObject* tip = gm->tipUI.get();
    ASSERT_TRUE(tip->activeSelf());
    auto* box = tip->GetComponent<TipUI>();
    // The price, then the balance in brackets.
    EXPECT_NE(box->textContent()->text().find("20(25)"), std::string::npos) << box->textContent()->text();
    box->buttonPositive()->onClick.Invoke();
    // 25 less the price of 20.
    EXPECT_EQ(CoinEntity::Instance().coin, 5);
    // A paid revive raises this from 1 to 2, whereas a video revive leaves it at 1.
    EXPECT_EQ(ReliveData::reliveTime, 2);
    EXPECT_FALSE(tip->activeSelf());
    ExpectRevivedAt(6);
    // The tip shown again at the revived start is not faded by the next turn's end.
    gm->OnTurnEnded();
    Frames(30);
    EXPECT_FLOAT_EQ(ui->LabelTutorl->color().a, ui->_colorTutorlOri.a);
}

TEST_F(MoruLost, PlayAgainStartsFromTurnOne) {
    LoseAt(5);
    Child<engine::ui::Button>("ButtonPlayAgain")->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(gm->nTurn, 1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MoruLost, TheVideoButtonsHandOffRevivesTheNextFrameAndHidesTheButton) {
    LoseAt(6);
    auto* video = panel->GetComponentInChildren<BallMoru_ButtonFreeRevive>(true);
    ASSERT_NE(video, nullptr);
    // Calls the button's own handler directly, so no video has to play.
    video->OnLoadAdFinished();
    EXPECT_TRUE(gm->isGameOver());  // nothing before the next frame
    EXPECT_FALSE(ReliveData::isRelive);
    ExpectRevivedAt(6);
    EXPECT_TRUE(ReliveData::isRelive);
    EXPECT_FALSE(video->gameObject()->activeSelf());
    EXPECT_EQ(ReliveData::reliveTime, 1);  // a video revive is free
}

TEST_F(MoruLost, AVideoThatFailedToLoadShowsTheMessageBoxAndHidesTheButton) {
    LoseAt(6);
    auto* video = panel->GetComponentInChildren<BallMoru_ButtonFreeRevive>(true);
    ASSERT_NE(video, nullptr);
    video->OnLoadAdFailed();
    EXPECT_TRUE(gm->tipUI->activeSelf());
    EXPECT_FALSE(video->gameObject()->activeSelf());
    // One frame more than a granted revive needs, so a game still lost here was really not
    // revived.
    Frames(2);
    EXPECT_TRUE(gm->isGameOver());
}

// The hall's table of revive cases on this game's panel.
class MoruReviveTable : public MoruLost, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

TEST_P(MoruReviveTable, Runs) {
    LoseAt(6);
    // The shared runner knows nothing of this fixture, so it reaches the game through these
    // callbacks. The turn in expectRevived must match the one given to LoseAt.
    testing_support::ReviveGame g;
    g.key = "moru";
    g.panel = panel;
    g.stillLost = [this] { return gm->isGameOver(); };
    g.expectRevived = [this] { ExpectRevivedAt(6); };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<BallMoru_ButtonRelive, BallMoru_ButtonFreeRevive>(GetParam(), g);
}
INSTANTIATE_TEST_SUITE_P(Cases, MoruReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

TEST_F(MoruTest, TheSoundSwitchOnMutesAndIsShownOnWhenTheSceneOpensAgain) {
    Open();
    engine::ui::Toggle* toggle = ui->SoundToggle.get();
    EXPECT_FALSE(toggle->isOn());
    // The switch works in reverse: on means muted, stored as 0.
    toggle->setIsOn(true);
    EXPECT_FALSE(TolvaneFrameWork::SoundMgr::Sound());
    // The default of 1 makes a value that was never stored fail the check.
    EXPECT_EQ(engine::Prefs::GetInt("GameSound", 1), 0);
    ASSERT_TRUE(world().LoadScene("BallMoru"));
    Frames(1);
    // Loading the scene again builds a new manager, so the switch is looked up afresh instead of
    // through `ui` or `toggle`, which belong to the earlier scene.
    EXPECT_TRUE(GameManager::instance()->uiManager->SoundToggle->isOn());
}

}  // namespace
