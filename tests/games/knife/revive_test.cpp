// After a strike: the revive panel (coins, video, the ad continue, the countdown) and the result
// popup with the best score.
#include <gtest/gtest.h>

#include "KnifeFixture.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/knife/KnifeCounter.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

namespace {

using namespace knife_test;

class KnifeRevive : public KnifeTest {
protected:
    void SetUp() override {
        KnifeTest::SetUp();
        Pellix::Ads::AdsManager::Instance();  // no host: a rewarded video counts as watched at once
        OpenGame();
        StopTarget();
        Strike();
    }
    // Knives go into the still target until one strikes another; the panel comes half a second
    // later.
    void Strike() {
        for (int i = 0; i < 3 && !GameManager::isGameOver; ++i) ASSERT_NE(ThrowAndLand(), nullptr);
        ASSERT_TRUE(GameManager::isGameOver);
        Frames(31);
    }
    TipUI* Box() const { return gm->tipUI->GetComponent<TipUI>(); }
    // The run goes on with the same target: the lost knife is handed out again.
    void ExpectGoesOn(int spawned) {
        EXPECT_FALSE(GameManager::isGameOver);
        EXPECT_FALSE(gm->adsShowView->activeSelf());
        ASSERT_GE(FramesUntil([this] { return Current() && !Current()->isFire; }, 200), 0);
        EXPECT_EQ(gm->totalSpawnKnife(), spawned);
    }
};

TEST_F(KnifeRevive, CoinReviveAsksPaysTwentyDoublesThePriceAndGoesOn) {
    ASSERT_TRUE(gm->adsShowView->activeSelf());
    CoinEntity::Instance().coin = 135;
    EXPECT_EQ(gm->textCoinContent->text().find("20") != std::string::npos, true) << gm->textCoinContent->text();
    gm->buttonRelive->onClick.Invoke();
    ASSERT_TRUE(gm->tipUI->activeSelf());
    EXPECT_NE(Box()->textContent()->text().find("20(135)"), std::string::npos) << Box()->textContent()->text();
    Box()->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 115);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 115);
    EXPECT_EQ(ReliveData::reliveTime, 2);
    EXPECT_FALSE(gm->tipUI->activeSelf());
    EXPECT_NE(gm->textCoinContent->text().find("40"), std::string::npos);
    ExpectGoesOn(2);
    // The video revive doubles the price as well: 40, then 80.
    Strike();
    gm->OnFreeRevive();
    Frames(1);
    EXPECT_EQ(ReliveData::reliveTime, 4);
    ExpectGoesOn(2);
}

TEST_F(KnifeRevive, CoinReviveWithoutEnoughCoinsOnlyTellsSo) {
    CoinEntity::Instance().coin = 19;
    gm->OnRelive();
    Box()->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 19);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    EXPECT_TRUE(GameManager::isGameOver);
    EXPECT_TRUE(gm->adsShowView->activeSelf());
    EXPECT_EQ(Box()->textContent()->text(), LanguageDefine::Get(LanguageKey::LackCoin));
}

TEST_F(KnifeRevive, TheAdContinueIsOnceAndTheNextStrikeShowsTheResult) {
    gm->OnShowAds();
    EXPECT_TRUE(gm->usedAdContinue);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    ExpectGoesOn(2);
    Strike();
    EXPECT_FALSE(gm->adsShowView->activeSelf());
    EXPECT_TRUE(gm->gameOverView->activeSelf());
    EXPECT_EQ(gm->gameOverSocreLbl->text(), "1");
    EXPECT_EQ(gm->gameOverStageLbl->text(), "Level 1");
    // A first score is a best; one equal to the stored best is one too.
    EXPECT_TRUE(gm->newBestScore->activeSelf());
    EXPECT_EQ(GameManager::HighScore(), 1);
    gm->gameOverView->SetActive(false);
    gm->showGameOverPopup();
    EXPECT_TRUE(gm->newBestScore->activeSelf());
    GameManager::setHighScore(2);
    gm->showGameOverPopup();
    EXPECT_FALSE(gm->newBestScore->activeSelf());
}

TEST_F(KnifeRevive, TheCountdownRunsOnlyWhileTheReviveFlagIsSet) {
    // Without the flag the panel waits for the player.
    Frames(12 * 60);
    EXPECT_TRUE(gm->adsShowView->activeSelf());
    EXPECT_FLOAT_EQ(gm->adTimerImage->fillAmount(), 1);
    gm->OnShowAds();
    ExpectGoesOn(2);
    gm->usedAdContinue = false;
    ReliveData::isRelive = true;
    Strike();
    ASSERT_TRUE(gm->adsShowView->activeSelf());
    Frames(5 * 60);
    EXPECT_NEAR(gm->adTimerImage->fillAmount(), 0.5f, 0.02f);
    const int frames = FramesUntil([this] { return !gm->adsShowView->activeSelf(); }, 8 * 60);
    EXPECT_NEAR((5 * 60 + frames) / 60.0f, 10.1f, 0.1f);
    // It goes back to the knife home, which a scene started on its own cannot reach.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
}

// Giving up and the countdown's end used to skip the result, so the run was never compared with
// the best.
TEST_F(KnifeRevive, GivingUpOrTheCountdownsEndStillKeepsTheBest) {
    const int score = GameManager::score();
    ASSERT_GT(score, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Knife_PlayerHighScore"));
    gm->CancleAdsShow();  // "give up"
    EXPECT_EQ(GameManager::HighScore(), score);

    // A lower run leaves the best as it is; the countdown's end compares too.
    engine::Prefs::SetInt("Knife_PlayerHighScore", 1);
    gm->OnShowAds();
    ExpectGoesOn(2);
    gm->usedAdContinue = false;
    ReliveData::isRelive = true;
    Strike();
    const int later = GameManager::score();
    FramesUntil([this] { return !gm->adsShowView->activeSelf(); }, 11 * 60);
    EXPECT_EQ(GameManager::HighScore(), later);
    engine::Prefs::SetInt("Knife_PlayerHighScore", later + 50);
    gm->BackToHome();
    EXPECT_EQ(GameManager::HighScore(), later + 50);
}

TEST_F(KnifeRevive, TheCounterLightsTheLostKnifeAgain) {
    auto* counter = KnifeCounter::intance();
    ASSERT_NE(counter, nullptr);
    const engine::Color dim = counter->deactiveColor;
    EXPECT_EQ(counter->iconList[1]->color(), dim);
    gm->OnShowAds();
    EXPECT_EQ(counter->iconList[0]->color(), dim);
    EXPECT_EQ(counter->iconList[1]->color(), counter->activeColor);
}

}  // namespace
