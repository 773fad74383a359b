// The hall's revive buttons on the game's panel continue the lost game with the score kept.
#include <gtest/gtest.h>

#include "BallFixture.h"
#include "ReviveCheck.h"
#include "core/data/ReliveData.h"
#include "core/windows/TipUI.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ball_shapes/ReviveButtons.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

namespace {

using namespace ball_test;

// Each test starts from a game that was really lost: SetUp plays one volley under a shape that
// reaches the line and keeps the final score and the panel. The tests then press the coin button,
// the video button or play again, and ExpectRevived checks that the same game goes on. A coin
// revive passes through the confirm box first, while a video revive happens at once.
class BallRevive : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Pellix::Ads::AdsManager::Instance();  // no host: a rewarded video counts as watched at once
        Open();
        rows->ReleaseSpawnPoint();
        Slot(7)->Spwan({ShapeType::Square}, *rows);
        // Three balls are not expected to wear down 60 in one turn, so the shape survives, rises
        // from slot 7 to the line and ends the game. A failed ASSERT in SetUp keeps the test body
        // from running.
        Slot(7)->Shapes.front()->SetScores(60);
        gm->SetSources(33);
        gm->SetBalls(3);
        Shoot({0.1f, -1});
        ASSERT_GT(UntilTurnEnds(), 0);
        ASSERT_TRUE(State<GameOverState>()->enabled());
        score = gm->Sources();
        panel = gm->UIBallMgr->gameOver.get();
        ASSERT_TRUE(panel->activeInHierarchy());
    }
    template <class T>
    T* Button() const {
        // The true argument lets the search find buttons on inactive objects too.
        return panel->GetComponentInChildren<T>(true);
    }
    void ExpectRevived() {
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(State<InputState>()->enabled());
        EXPECT_EQ(gm->Sources(), score);
        EXPECT_EQ(gm->Balls(), 1);
        EXPECT_EQ(rows->moveCount, 1);
        // Play goes on: the next volley fires one ball.
        Shoot({0, -1});
        // The lost game had a stock of three, so a single ball in flight shows that the stock
        // really went back to one.
        EXPECT_EQ(gm->InFlight(), 1);
    }
    engine::GameObject* panel = nullptr;
    int score = 0;
};

TEST_F(BallRevive, CoinReviveAsksThenPaysTwentyAndGoesOn) {
    CoinEntity::Instance().coin = 25;
    auto* coin = Button<BallQuib_ButtonRelive>();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->buttonRelive->interactable());
    // This click only opens the confirm box; the coins are taken when its positive button is
    // pressed.
    coin->buttonRelive->onClick.Invoke();
    engine::GameObject* tip = gm->tipUI.get();
    ASSERT_TRUE(tip->activeSelf());
    auto* box = tip->GetComponent<TipUI>();
    // The text shows the price with the coins held in brackets: 20 to pay out of 25, which leaves
    // 5 after the confirm.
    EXPECT_NE(box->textContent()->text().find("20(25)"), std::string::npos) << box->textContent()->text();
    box->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 5);
    // The counter goes from 1 to 2 only for a paid revive; the refused and the video revives below
    // leave it at 1.
    EXPECT_EQ(ReliveData::reliveTime, 2);
    EXPECT_FALSE(tip->activeSelf());
    ExpectRevived();
}

// The release that confirmed the revive, or pressed play again, used to fire a volley as well.
TEST_F(BallRevive, TheTapOnTheConfirmOrOnPlayAgainFiresNothing) {
    // A real press and release is needed here, since invoking onClick would skip the pointer input
    // that the aiming state also reads.
    auto tap = [this](engine::GameObject* widget) {
        const engine::Vec2 at = widget->GetComponent<engine::ui::RectTransform>()->WorldCenter();
        engine::input::InjectPointerDown(0, at);
        Frames(2);
        engine::input::InjectPointerUp(0, at);
        Frames(2);
    };
    CoinEntity::Instance().coin = 25;
    Button<BallQuib_ButtonRelive>()->buttonRelive->onClick.Invoke();
    tap(gm->tipUI->GetComponent<TipUI>()->buttonPositive()->gameObject());
    ASSERT_EQ(CoinEntity::Instance().coin, 5) << "the confirm took the tap";
    ASSERT_TRUE(State<InputState>()->enabled());
    EXPECT_FALSE(State<InputState>()->isOnShoot);
    EXPECT_EQ(gm->InFlight(), 0);

    // Lost again; play again from the panel.
    rows->ReleaseSpawnPoint();
    // The revive replaced the rows, so the losing position of SetUp has to be built again before
    // play again can be tried.
    Slot(7)->Spwan({ShapeType::Square}, *rows);
    Slot(7)->Shapes.front()->SetScores(60);
    Shoot({0.1f, -1});
    ASSERT_GT(UntilTurnEnds(), 0);
    ASSERT_TRUE(State<GameOverState>()->enabled());
    engine::Transform* again = panel->transform()->Find("ButtonPlayAgain");
    ASSERT_NE(again, nullptr);
    tap(again->gameObject());
    ASSERT_TRUE(State<InputState>()->enabled());
    EXPECT_EQ(gm->Sources(), 0) << "a new game";
    EXPECT_FALSE(State<InputState>()->isOnShoot);
    EXPECT_EQ(gm->InFlight(), 0);
}

TEST_F(BallRevive, ShortOfCoinsTheButtonStaysClickableAndTheNoticeChangesNothing) {
    CoinEntity::Instance().coin = 5;
    auto* coin = Button<BallQuib_ButtonRelive>();
    EXPECT_TRUE(coin->buttonRelive->interactable());
    coin->buttonRelive->onClick.Invoke();
    // With 5 coins against a price of 20 the same button merely closes the matter: no coins go,
    // the counter stays and the game remains lost.
    gm->tipUI->GetComponent<TipUI>()->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 5);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(State<GameOverState>()->enabled());
}

TEST_F(BallRevive, VideoReviveGoesOnAndLeavesThePrice) {
    auto* video = Button<BallQuib_ButtonFreeRevive>();
    ASSERT_NE(video, nullptr);
    video->buttonFreeRevive->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    ExpectRevived();
}

// The hall's table of revive cases on the ball game's panel.
class BallReviveTable : public BallRevive, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

TEST_P(BallReviveTable, Runs) {
    testing_support::ReviveGame g;
    g.key = "quib";
    g.panel = panel;
    // The shared cases know nothing of this game's states, so they reach them through these
    // callbacks, which capture the fixture and are used only while the test runs.
    g.stillLost = [this] { return State<GameOverState>()->enabled(); };
    g.expectRevived = [this] { ExpectRevived(); };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<BallQuib_ButtonRelive, BallQuib_ButtonFreeRevive>(GetParam(), g);
}
// Each entry of the shared table becomes a test of its own, with a new SetUp and so a newly lost
// game.
INSTANTIATE_TEST_SUITE_P(Cases, BallReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

}  // namespace
