// The play-again panel and its revive buttons: score, best score and beat percent; revive by
// coins, by video and by ad clicks keeps the run; play again starts afresh.
#include <gtest/gtest.h>

#include "HopFixture.h"
#include "ReviveCheck.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/hop/ReviveButtons.h"
#include "games/hop/UIPlayAgain.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

namespace {

using namespace hop_test;

// The expected texts fit 21 times the fourth root of the score, to one decimal: 10 gives 1.778 *
// 21 = 37.3 and 100 gives 3.162 * 21 = 66.4. For 1000 the product would be about 118, so the text
// stops at 99.9; zero and negative scores give 0.0.
TEST(HopBeatPercent, FollowsTheFourthRootOfTheScore) {
    const std::pair<int, const char*> cases[] = {{10, "37.3"}, {100, "66.4"}, {1000, "99.9"},
                                                 {1, "21.0"},  {0, "0.0"},    {-5, "0.0"}};
    for (auto& [score, text] : cases) EXPECT_EQ(UIPlayAgain::OverHeadPercent(score), text) << score;
}

class HopPanel : public HopTest {
protected:
    void SetUp() override {
        HopTest::SetUp();
        Pellix::Ads::AdsManager::Instance();  // no host: a rewarded video counts as watched at once
        Open();
        WaitForInput();
        panel = gm->GoUIPlayAgain.get();
        ui = gm->_uiPlayAgainUI.get();
        ASSERT_TRUE(panel && ui);
    }
    // The path is relative to the panel and must name an existing child, since the result of Find
    // is used unchecked.
    engine::GameObject* Child(const char* path) const { return panel->transform()->Find(path)->gameObject(); }
    std::string TextOf(const char* path) const { return Child(path)->GetComponent<engine::ui::Text>()->text(); }
    // Reads the child's own flag, so it also answers while the panel itself is hidden, as in the
    // tests that call SetScore without losing first.
    bool Shown(const char* path) const { return Child(path)->activeSelf(); }

    // Two centre landings (2 + 4), then a press far too long: lost with 6.
    void LoseWithSix() {
        rnd.ints = {0};
        Hop(64);
        Frames(40);
        Hop(36);
        Frames(40);
        ASSERT_EQ(gm->_scoreTotal, 6);
        // Taken before the failed hop moves the piece; ExpectRevived compares the x and z of the
        // revived piece with it.
        failedPressAt = Parent()->localPosition();
        Hop(90);
        ASSERT_GT(FramesUntil([this] { return panel->activeSelf(); }, 120), 0);
    }
    // Needs Lose() first, which records the stages and the press position compared here. It also
    // plays one more hop, so the score is 12 afterwards.
    void ExpectRevived() {
        EXPECT_FALSE(gm->IsGameOver);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(gm->_scoreTotal, 6);
        // The reward of the last centre landing must survive as well as the score: the next one
        // then pays 4 + 2 = 6, and 6 + 6 = 12 below. A chain that started over would pay 2.
        EXPECT_EQ(gm->_lastReward, 4);
        EXPECT_FALSE(gm->IsXDirection());
        // Compares object identity, so a revive that put other stages in the scene would fail even
        // if they looked the same.
        EXPECT_EQ(gm->_currentStage.get(), standingOn);
        EXPECT_EQ(gm->NextStage.get(), next);
        // 5 above where the failed press began, dropping in.
        EXPECT_NEAR(Parent()->localPosition().x, failedPressAt.x, 1e-4f);
        EXPECT_NEAR(Parent()->localPosition().z, failedPressAt.z, 1e-4f);
        EXPECT_NEAR(Parent()->localPosition().y, 5, 1e-4f);
        WaitForInput();
        EXPECT_NEAR(Parent()->localPosition().y, 0.66f, 1e-4f);
        // The same hop again, now of the right length: the chain goes on.
        Hop(36);
        EXPECT_EQ(gm->_lastReward, 6);
        EXPECT_EQ(gm->_scoreTotal, 12);
    }
    void Lose() {
        LoseWithSix();
        standingOn = gm->_currentStage.get();
        next = gm->NextStage.get();
    }

    engine::GameObject* panel = nullptr;
    UIPlayAgain* ui = nullptr;
    Vec3 failedPressAt{0, 0, 0};
    StageBase* standingOn = nullptr;
    StageBase* next = nullptr;
};

TEST_F(HopPanel, ANewBestIsStoredAndShown) {
    Lose();
    EXPECT_EQ(engine::Prefs::GetInt("Jump_HighScore"), 6);
    EXPECT_TRUE(Shown("GoHighScore"));
    EXPECT_FALSE(Shown("GoScoreCurrent"));
    EXPECT_EQ(TextOf("TextScore"), "6");
    EXPECT_EQ(TextOf("TextHighScore"), "Best score: 6");
    EXPECT_FALSE(Shown("TextOverHead"));  // 9 or less
    EXPECT_TRUE(Shown("TextTips"));
    EXPECT_FALSE(gm->LabelTotalScore->gameObject()->activeSelf());
}

TEST_F(HopPanel, ScoresAgainstTheStoredBest) {
    struct Case {
        int stored, score;
        bool newBest;
        int after;
        bool beat;
    };
    // An equal score is no new best (12 against 12), and the stored value changes only when it is
    // beaten. The percent line appears from 10 on: hidden at 9, shown at 10. The 100 case comes
    // last because the text check after the loop reads what it leaves behind.
    const Case cases[] = {{12, 12, false, 12, true}, {12, 9, false, 12, false}, {12, 10, false, 12, true},
                          {5, 100, true, 100, true}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt("Jump_HighScore", c.stored);
        ui->SetScore(c.score);
        EXPECT_EQ(Shown("GoHighScore"), c.newBest) << c.score;
        EXPECT_EQ(Shown("GoScoreCurrent"), !c.newBest) << c.score;
        EXPECT_EQ(engine::Prefs::GetInt("Jump_HighScore"), c.after) << c.score;
        EXPECT_EQ(Shown("TextOverHead"), c.beat) << c.score;
    }
    EXPECT_EQ(TextOf("TextOverHead"), "Better than 66.4% of players");
}

// A run kept by revives near the top of the range used to wrap to a negative score and best.
TEST_F(HopPanel, AScoreAtTheTopOfTheRangeStaysThereAndIsTheBest) {
    gm->_scoreTotal = INT32_MAX - 1;
    // INT32_MAX - 1 + 30 does not fit in an int, so the sum has to stop at INT32_MAX. The landing
    // overload below adds its reward by its own call and must stop there too.
    gm->AddScore(30);  // a special stage's bonus
    EXPECT_EQ(gm->_scoreTotal, INT32_MAX);
    gm->AddScore(Vec3(0, 0, 0));  // a landing
    EXPECT_EQ(gm->_scoreTotal, INT32_MAX);
    ui->SetScore(gm->_scoreTotal);
    EXPECT_EQ(engine::Prefs::GetInt("Jump_HighScore"), INT32_MAX);
    EXPECT_EQ(TextOf("TextScore"), std::to_string(INT32_MAX));
}

TEST_F(HopPanel, ADamagedStoredBestCountsAsNone) {
    engine::Prefs::SetInt("Jump_HighScore", -40);
    ui->SetScore(3);
    // A plain comparison would also let 3 beat -40, so the logged error is what shows that the
    // negative value was recognised as damaged.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Jump_HighScore"));
    EXPECT_TRUE(Shown("GoHighScore"));
    EXPECT_EQ(engine::Prefs::GetInt("Jump_HighScore"), 3);
}

TEST_F(HopPanel, CoinReviveOnlyWhenAffordableKeepsTheRun) {
    // One coin short of the first price of 20. The balance is set before the loss so that it is in
    // place when the panel opens.
    CoinEntity::Instance().coin = 19;
    Lose();
    auto* coin = panel->GetComponentInChildren<JumpNew_ButtonRelive>(true);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->buttonRelive->interactable());
    // Shown again with enough coins: clickable, the offer shows the price and the balance.
    panel->SetActive(false);
    CoinEntity::Instance().coin = 20;
    panel->SetActive(true);
    EXPECT_TRUE(coin->buttonRelive->interactable());
    // This click just opens the confirmation box; the coins are taken and the run revived by the
    // box's positive button.
    coin->buttonRelive->onClick.Invoke();
    engine::GameObject* tip = gm->tipUI.get();
    ASSERT_TRUE(tip->activeSelf());
    auto* box = tip->GetComponent<TipUI>();
    EXPECT_NE(box->textContent()->text().find("20(20)"), std::string::npos) << box->textContent()->text();
    box->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 0);
    // A coin revive raises the count behind the price from 1 to 2, whereas the video revive test
    // expects it to stay at 1.
    EXPECT_EQ(ReliveData::reliveTime, 2);
    EXPECT_FALSE(tip->activeSelf());
    ExpectRevived();
}

TEST_F(HopPanel, TheCoinPriceStopsAtTheLargestNumber) {
    ReliveData::reliveTime = 1 << 30;
    // The largest balance that still falls short of the capped price. A price that wrapped to zero
    // or below would make the button clickable here.
    CoinEntity::Instance().coin = INT32_MAX - 1;
    Lose();
    auto* coin = panel->GetComponentInChildren<JumpNew_ButtonRelive>(true);
    EXPECT_EQ(MiniGamesHall::ReviveCoinPrice(), INT32_MAX);
    EXPECT_FALSE(coin->buttonRelive->interactable());  // never free, never negative
    EXPECT_NE(coin->textContent->text().find(std::to_string(INT32_MAX)), std::string::npos) << coin->textContent->text();
}

TEST_F(HopPanel, VideoReviveKeepsTheRunAndThePrice) {
    Lose();
    auto* video = panel->GetComponentInChildren<JumpNew_ButtonFreeRevive>(true);
    ASSERT_NE(video, nullptr);
    // Locked when shown, freed by the panel on its next frame.
    Frames(1);
    EXPECT_TRUE(video->buttonFreeRevive->interactable());
    EXPECT_FALSE(video->imageLoadAd->activeSelf());
    video->buttonFreeRevive->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    ExpectRevived();
}

TEST_F(HopPanel, TheSpinnerGivesUpAfterTenSeconds) {
    ReliveData::lanuageValue = 1;  // the message table in English
    Lose();
    auto* video = panel->GetComponentInChildren<JumpNew_ButtonFreeRevive>(true);
    // The spinner is switched on by hand because without a host a video counts as watched at once,
    // so a click would not leave it waiting.
    video->imageLoading->SetActive(true);
    // At 60 frames a second ten seconds are 600 frames: 598 stops just short of the limit, and 4
    // more pass it.
    Frames(598);
    EXPECT_TRUE(video->imageLoading->activeSelf());
    Frames(4);
    EXPECT_FALSE(video->imageLoading->activeSelf());
    EXPECT_EQ(video->textContent->text(), "No Video");
    Frames(1);
    EXPECT_TRUE(video->buttonFreeRevive->interactable());  // the panel frees it again
}

TEST_F(HopPanel, TheFifthAdClickRevives) {
    Lose();
    auto* video = panel->GetComponentInChildren<JumpNew_ButtonFreeRevive>(true);
    auto* card = Child("ImageVideoBg")->GetComponent<engine::ui::Button>();
    ASSERT_NE(card, nullptr);
    // Four clicks must leave the run lost; the fifth revives within the click itself, with no
    // frame run in between.
    for (int i = 0; i < 4; ++i) card->onClick.Invoke();
    EXPECT_TRUE(gm->IsGameOver);
    EXPECT_FALSE(ReliveData::isRelive);
    card->onClick.Invoke();
    EXPECT_TRUE(ReliveData::isRelive);
    EXPECT_EQ(video->clickAdsTimes, 5);
    ExpectRevived();
    // Called directly because the panel is closed by now. The counter still goes up to 6.
    video->ClickAdsToRevive();  // the sixth does nothing
    EXPECT_EQ(video->clickAdsTimes, 6);
}

TEST_F(HopPanel, PlayAgainStartsAfreshInTheSameScene) {
    Lose();
    // Set by hand so that the check after the click proves that play again clears the flag.
    ReliveData::isRelive = true;
    Child("ButtonPlayAgain")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_FALSE(ReliveData::isRelive);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(gm->_scoreTotal, 0);
    // 1 is the starting value, not a landing's pay: the first centre landing of the new run brings
    // the score to 2, as the last lines check.
    EXPECT_EQ(gm->_lastReward, 1);
    EXPECT_TRUE(gm->IsXDirection());
    EXPECT_EQ(gm->_poolStage.InScene().size(), 2u);
    EXPECT_EQ(gm->_currentStage->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(gm->TransCamera->position(), gm->_camerPosOri);
    EXPECT_EQ(gm->LabelTotalScore->text(), "0");
    WaitForInput();
    Hop(64);
    EXPECT_EQ(gm->_scoreTotal, 2);
}

// The hall's table of revive cases on the hop's panel.
class HopReviveTable : public HopPanel, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

TEST_P(HopReviveTable, Runs) {
    Lose();
    // The shared table knows nothing of this game, so the hop hands it the panel, a check for a
    // lost run, a check for a revived one and a way to run frames. The two button types go in as
    // template arguments.
    testing_support::ReviveGame g;
    g.key = "hop";
    g.panel = panel;
    g.stillLost = [this] { return gm->IsGameOver; };
    g.expectRevived = [this] { ExpectRevived(); };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<JumpNew_ButtonRelive, JumpNew_ButtonFreeRevive>(GetParam(), g);
}
// Makes one test of each entry in the shared table, named by ReviveCaseName; a case added there
// runs here without a change to this suite.
INSTANTIATE_TEST_SUITE_P(Cases, HopReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

}  // namespace
