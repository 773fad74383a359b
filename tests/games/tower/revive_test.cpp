// The hall's revive buttons on the tower's panel continue the lost tower.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "ReviveCheck.h"
#include "core/data/ReliveData.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/tower/Register.h"
#include "games/tower/ReviveButtons.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

namespace {

using namespace tower_test;

// Drives the tower's game-over panel through its coin and video revive buttons and checks that the
// same tower carries on. SetUp plays a short game to a known loss, and both direct tests and the
// shared table start from that state. ExpectRevived then confirms the score and block width and
// places one more block, so it moves the game on and fits one call per loss.
class TowerRevive : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        Pellix::Ads::AdsManager::Instance();  // no host: a rewarded video counts as watched at once
        Open();
        // These placements set the numbers ExpectRevived relies on: two perfect blocks and one off
        // by 0.5 make a score of 3, and the block after them is 1.5 wide.
        Perfect(2);
        PlaceAt(0.5f);
        Miss();
        ASSERT_TRUE(GameManager::isGameOver);
        panel = engine::GameObject::Find("UIPlayAgain");
        ASSERT_TRUE(panel && panel->activeInHierarchy());
    }
    template <class T>
    T* Button() const {
        return panel->GetComponentInChildren<T>(true);
    }
    // The game goes on from the missed height with the score kept.
    void ExpectRevived() {
        EXPECT_FALSE(GameManager::isGameOver);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(gm->totalScore, 3);
        ASSERT_NE(Active(), nullptr);
        EXPECT_NEAR(Width(Active()), 1.5f, 1e-4f);
        // A centred block proves that play really resumed: the score goes from 3 to 4.
        PlaceAt(0);
        EXPECT_EQ(gm->totalScore, 4);
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(TowerRevive, CoinReviveAsksThenPaysTwentyAndGoesOn) {
    CoinEntity::Instance().coin = 50;
    auto* coin = Button<Tower_ButtonRelive>();
    ASSERT_NE(coin, nullptr);
    // This click only opens the question; the coins go when its positive button is clicked, 50 -
    // 20 = 30.
    coin->buttonRelive->onClick.Invoke();
    engine::GameObject* tip = gm->tipUI.get();
    ASSERT_TRUE(tip->activeSelf());
    auto* box = tip->GetComponent<TipUI>();
    EXPECT_NE(box->textContent()->text().find("20(50)"), std::string::npos) << box->textContent()->text();
    box->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 30);
    EXPECT_EQ(ReliveData::reliveTime, 2);
    EXPECT_FALSE(tip->activeSelf());
    ExpectRevived();
}

TEST_F(TowerRevive, VideoReviveGoesOnAndLeavesThePrice) {
    auto* video = Button<Tower_ButtonFreeRevive>();
    ASSERT_NE(video, nullptr);
    video->buttonFreeRevive->onClick.Invoke();
    Frames(1);
    // The count stays at 1 here, while the coin revive takes it to 2.
    EXPECT_EQ(ReliveData::reliveTime, 1);
    ExpectRevived();
    // Lost again: the panel offers the video afresh, its spinner stopped.
    Miss();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(video->imageLoading->activeSelf());
    EXPECT_TRUE(video->buttonFreeRevive->interactable());
}

// The hall's table of revive cases on the tower's panel.
class TowerReviveTable : public TowerRevive, public ::testing::WithParamInterface<testing_support::ReviveCase> {};

// The shared cases know nothing of the tower, so they reach it through these callbacks. The
// lambdas capture the fixture and are used only while this body runs.
TEST_P(TowerReviveTable, Runs) {
    testing_support::ReviveGame g;
    g.key = "tower";
    g.panel = panel;
    g.stillLost = [] { return GameManager::isGameOver; };
    g.expectRevived = [this] { ExpectRevived(); };
    g.frames = [this](int n) { Frames(n); };
    testing_support::RunReviveCase<Tower_ButtonRelive, Tower_ButtonFreeRevive>(GetParam(), g);
}
INSTANTIATE_TEST_SUITE_P(Cases, TowerReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
                         testing_support::ReviveCaseName);

}  // namespace
