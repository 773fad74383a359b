/*
 * Checks the shop's two daily sources of coins: a video for 20 and a share for 10, each limited to
 * five a day. Counts are kept in ReliveData and in Prefs beside the date they belong to. They are
 * compared with the day at the first build after a start, so tests seed Prefs, call Restart() and
 * then Build(). Rebuilding without a restart keeps the counts in memory even if the day has
 * changed.
 */
#include <gtest/gtest.h>

#include "HallPanelFixture.h"
#include "core/language/LanguageDefine.h"
#include "engine/ui/Image.h"
#include "hall/panels/HallPanels.h"
#include "hall/panels/ShopUI.h"

using engine::Prefs;

namespace {

class ShopTest : public hall_test::HallPanelTest {
protected:
    void Build() {
        // An earlier panel is not removed here, so a test that builds more than once destroys the
        // old one itself.
        panel = MiniGamesHall::BuildShopPanel(canvas->transform());
        shop = panel->GetComponent<ShopUI>();
        panel->SetActive(true);  // the hall's store button
    }
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    bool LoadingShown() const {
        // Gives false both for an absent loading image and for a hidden one.
        auto* t = shop->buttonAddCoin()->transform()->Find("ImageLoading");
        return t && t->gameObject()->activeSelf();
    }
    engine::GameObject* panel = nullptr;
    ShopUI* shop = nullptr;
};

TEST_F(ShopTest, VideoPaysTwentyUpToFiveTimesADay) {
    Build();
    EXPECT_EQ(shop->textLookAdCount()->text(), "今日已获得0/5次");
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(shop->buttonAddCoin()->interactable()) << i;
        Click(shop->buttonAddCoin());
        // Paid in full on every press up to the limit: 20 after the first, 60 after the third, 100
        // after the fifth.
        EXPECT_EQ(Coin(), 20 * i);
        EXPECT_EQ(Prefs::GetInt("Coin"), 20 * i);
        EXPECT_EQ(Prefs::GetInt("LookAdCount"), i);
        EXPECT_EQ(shop->textCoin()->text(), std::to_string(20 * i)) << "refreshed when the coins land";
    }
    EXPECT_EQ(shop->textLookAdCount()->text(), "今日已获得5/5次");
    EXPECT_FALSE(shop->buttonAddCoin()->interactable());
    Reopen();
    // Two different switches: the fifth payment makes the button not interactable, while opening
    // the panel at the limit disables the component itself.
    EXPECT_FALSE(shop->buttonAddCoin()->enabled()) << "the opening disables the button at the limit";
    EXPECT_FALSE(LoadingShown());
    // The label keeps its video caption.
    EXPECT_EQ(shop->buttonAddCoin()->GetComponentInChildren<engine::ui::Text>(true)->text(), "看广告获得20");
}

TEST_F(ShopTest, DailyCountsResetOnlyAtTheFirstStartOfANewDay) {
    struct Case {
        const char* storedDate;  // nullptr: never stored
        int lookAd, share;       // what the shop starts the day with
    };
    // The second case is one minute before midnight, so the calendar day decides and not the hours
    // passed. The third is earlier on the same day and keeps its counts.
    for (Case c : {Case{nullptr, 0, 0}, Case{"2025/03/09 23:59:00", 0, 0}, Case{"2025/03/10 08:00:00", 4, 2}}) {
        SCOPED_TRACE(c.storedDate ? c.storedDate : "none");
        Prefs::DeleteAll();
        Prefs::SetInt("LookAdCount", 4);
        Prefs::SetInt("ShareCount", 2);
        if (c.storedDate) {
            Prefs::SetString("LookAdDate", c.storedDate);
            Prefs::SetString("ShareGameDate", c.storedDate);
        }
        // Makes the next build count as the first of a run, which is when the stored dates are
        // compared with today.
        Restart();
        Build();
        EXPECT_EQ(ReliveData::lookAdCount, c.lookAd);
        EXPECT_EQ(ReliveData::shareCount, c.share);
        EXPECT_EQ(Prefs::GetInt("LookAdCount"), c.lookAd);
        // Today's date is stored along with the counts, so a later start on this day will not
        // reset them.
        EXPECT_EQ(Prefs::GetString("LookAdDate"), DateInfo::NowText());
        EXPECT_EQ(shop->textShareCount()->text(), "今日已获得" + std::to_string(c.share) + "/5次");
        world().DestroyImmediate(panel);
    }
    // A day that turns while the app runs changes nothing until the next start.
    Build();
    // The last case left the count at 4, so this press brings it to 5.
    Click(shop->buttonAddCoin());
    // There is no Restart() after the day changes, so the rebuilt panel still has 5 and not 0.
    NextDay();
    world().DestroyImmediate(panel);
    Build();
    EXPECT_EQ(ReliveData::lookAdCount, 5);
}

TEST_F(ShopTest, ShareEntryPaysTenAndStopsAtFive) {
    Build();
    // Calls the success handler directly, without a share dialog: 5 times 10 gives 50.
    for (int i = 0; i < 5; ++i) shop->OnFBShareLinkSuccess("post");
    EXPECT_EQ(Coin(), 50);
    EXPECT_EQ(Prefs::GetInt("ShareCount"), 5);
    EXPECT_FALSE(shop->buttonShare()->interactable());
    shop->OnFBShareLinkFailed(false, "x");
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), LanguageDefine::Get(LanguageKey::ShareFail));
}

TEST_F(ShopTest, Look) {
    if (!ShotsDir()) GTEST_SKIP() << "GB_SHOTS_DIR not set";
    ASSERT_TRUE(StartDrawing());
    coins->AddCoin(340);
    Build();
    Click(shop->buttonAddCoin());
    Shoot("shop_zh");
    ReliveData::lanuageValue = 1;
    // One video was watched above, so four more reach the limit of five. Reopening then draws the
    // finished state in the other language.
    for (int i = 0; i < 4; ++i) Click(shop->buttonAddCoin());
    Reopen();
    Shoot("shop_en_done");
}

}  // namespace
