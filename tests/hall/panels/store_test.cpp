/*
 * Clicks the store panel's buttons as a player would and checks the ad-click counter, its stored
 * copy, the coins and the message box. The fixture builds the panel under its canvas, takes the
 * StoreUI pointer and only then shows the panel, and the tests go through that pointer. The
 * counter is read both from CoinEntity and from Prefs, so the two must move together on each
 * press. One test only draws pictures and needs a folder for them.
 */
#include <gtest/gtest.h>

#include "HallPanelFixture.h"
#include "hall/panels/HallPanels.h"
#include "hall/panels/StoreUI.h"

using engine::Prefs;

namespace {

class StoreTest : public hall_test::HallPanelTest {
protected:
    void SetUp() override {
        HallPanelTest::SetUp();
        panel = MiniGamesHall::BuildStorePanel(canvas->transform());
        store = panel->GetComponent<StoreUI>();
        panel->SetActive(true);
    }
    engine::GameObject* panel = nullptr;
    StoreUI* store = nullptr;
};

TEST_F(StoreTest, FifthPressPaysFiveAndLaterPressesShowTheNotice) {
    struct Press {
        int times, coins;
        const char* title;  // the box after the press; nullptr: none
        const char* text;
    };
    // Press 5 raises the count to 5 and pays 5 coins; presses 6 and 7 leave both at 5 and differ
    // only in the box they show.
    const Press presses[] = {
        {1, 0, nullptr, nullptr}, {2, 0, nullptr, nullptr}, {3, 0, nullptr, nullptr}, {4, 0, nullptr, nullptr},
        {5, 5, "任务完成", "获得5金币"}, {5, 5, "Tips", "今日次数超限"}, {5, 5, "Tips", "今日次数超限"},
    };
    int n = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE("press " + std::to_string(++n));
        Click(store->buttonClickAds());
        EXPECT_EQ(CoinEntity::Instance().times, p.times);
        EXPECT_EQ(Prefs::GetInt("AdsClickTimes"), p.times);
        EXPECT_EQ(Coin(), p.coins);
        EXPECT_EQ(TipShown(), p.title != nullptr);
        if (p.title) {
            EXPECT_EQ(TipTitle(), p.title);
            EXPECT_EQ(TipText(), p.text);
            // Answers the box before the next press, so that TipShown speaks for that press alone.
            Click(tip->buttonPositive());
        }
    }
    EXPECT_EQ(store->textCoins()->text(), "5");
}

TEST_F(StoreTest, ClicksOfAnEarlierDayStartAfreshInTheNextHall) {
    for (int i = 0; i < 5; ++i) Click(store->buttonClickAds());
    Click(tip->buttonPositive());
    Prefs::SetString("data", "20250309");  // the last reset was yesterday
    // Adding a CoinSystem is enough to reset the count: it is 0 at once, with no frame run in
    // between.
    engine::GameObject::Create("Hall2")->AddComponent<CoinSystem>();
    EXPECT_EQ(CoinEntity::Instance().times, 0);
    Click(store->buttonClickAds());
    EXPECT_EQ(CoinEntity::Instance().times, 1);
}

TEST_F(StoreTest, ClosingOpensTheSignInWhenItIsDue) {
    auto* sign = engine::GameObject::Create("SignUI", canvas->transform());
    sign->SetActive(false);
    Hall::signUI = sign;
    struct Case {
        const char* signedAt;
        bool shown;
    };
    // The fixture's day is 2025/03/10, so a sign-in from the 9th is due again and one from that
    // morning is not.
    for (Case c : {Case{"2025/03/09 12:00:00", true}, Case{"2025/03/10 09:00:00", false}}) {
        Restart();
        Prefs::SetString("DateTime", c.signedAt);
        panel->SetActive(true);
        Click(store->buttonHome());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(sign->activeSelf(), c.shown) << c.signedAt;
    }
}

TEST_F(StoreTest, Look) {
    if (!ShotsDir()) GTEST_SKIP() << "GB_SHOTS_DIR not set";
    ASSERT_TRUE(StartDrawing());
    coins->AddCoin(120);
    panel->SetActive(false);
    // The panel from SetUp is destroyed and built anew once drawing has started. Both pointers
    // must be set again, as the old ones dangle from here on.
    world().DestroyImmediate(panel);
    panel = MiniGamesHall::BuildStorePanel(canvas->transform());
    store = panel->GetComponent<StoreUI>();
    panel->SetActive(true);
    for (int i = 0; i < 3; ++i) Click(store->buttonClickAds());
    Shoot("store_zh");
    ReliveData::lanuageValue = 1;
    // Hiding and showing the panel lets it come up afresh under the new language value.
    panel->SetActive(false);
    panel->SetActive(true);
    Shoot("store_en");
}

}  // namespace
