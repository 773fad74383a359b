/*
 * Checks the daily sign-in: the prize table, one sign per day, the video variant that doubles the
 * coins, and what the panel shows afterwards. A click goes from SignUI to SignSystem, which raises
 * the signed count, pays through CoinSystem or opens a game, and stores the result. The count and
 * its date live in DateInfo and Prefs. Showing the panel compares them with today, so tests change
 * the day or the stored values and then call Reopen(); stored values also need a Restart() first,
 * because they are cached.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "HallPanelFixture.h"
#include "core/language/LanguageDefine.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/Toggle.h"
#include "hall/panels/HallPanels.h"
#include "hall/panels/SignSystem.h"
#include "hall/panels/SignUI.h"

using engine::Prefs;
using GameCore::EMessageType;

namespace {

class SignTest : public hall_test::HallPanelTest {
protected:
    void SetUp() override {
        HallPanelTest::SetUp();
        panel = MiniGamesHall::BuildSignPanel(canvas->transform());
        // The hall's shared pointer has to name this panel, as no hall builds it here.
        Hall::signUI = panel;
        sign = panel->GetComponent<SignUI>();
        EventDispatcher::AddListener<EGameId>(EMessageType::UnLockedGame, this, [this](EGameId id) { opened.push_back(id); });
    }
    int TogglesOn() const {
        int n = 0;
        // isOn() adds 1 for a day that is ticked and 0 for one that is not.
        for (auto& t : sign->toggles()) n += t->isOn();
        return n;
    }
    // The hall shows the panel again (as it does on a new day).
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    engine::GameObject* panel = nullptr;
    SignUI* sign = nullptr;
    std::vector<EGameId> opened;
};

// One expected sign: count is the total after signing, and the prize is either coins or a game.
struct Day {
    int count;
    int coins, videoCoins;  // 0: a game opens instead
    EGameId game;
};
// The prize follows the total count and not just the day of the week. Count 3 opens a game, but
// count 10, the third day of the second week, pays 100 coins.
const Day kWeeks[] = {
    {1, 20, 40, EGameId::None},   {2, 50, 100, EGameId::None},  {3, 0, 0, EGameId::PuzzleBall},
    {4, 120, 240, EGameId::None}, {5, 0, 0, EGameId::Snake},    {6, 200, 400, EGameId::None},
    {7, 0, 0, EGameId::Moru},     {8, 20, 40, EGameId::None},   {9, 50, 100, EGameId::None},
    {10, 100, 200, EGameId::None},
};

TEST_F(SignTest, PrizeTableOverTenDaysNormalAndByVideo) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "normal");
        // The video round starts from empty settings; otherwise it would go on from the count of
        // 10 left by the normal round.
        Prefs::DeleteAll();
        Restart();
        world().DestroyImmediate(panel);  // a new run's hall
        panel = MiniGamesHall::BuildSignPanel(canvas->transform());
        sign = panel->GetComponent<SignUI>();
        opened.clear();
        SetDay(2025, 3, 10);
        for (const Day& d : kWeeks) {
            SCOPED_TRACE("count " + std::to_string(d.count));
            Reopen();
            // Checked before signing: the count is still 7 here, and a finished week must be
            // cleared once its day is over.
            if (d.count == 8) {
                EXPECT_EQ(TogglesOn(), 0) << "a new week starts with every day off";
            }
            EXPECT_EQ(sign->textSignBtn()->text(), LanguageDefine::Get(LanguageKey::CommonSign));
            EXPECT_TRUE(sign->buttonSign()->interactable());
            int before = Coin();
            Click(video ? sign->buttonVideoSign() : sign->buttonSign());
            EXPECT_EQ(DateInfo::Instance().signedCount, d.count);
            EXPECT_EQ(Prefs::GetInt("SignedCount"), d.count);
            // On days that open a game both amounts are 0, so the video brings nothing extra
            // there.
            EXPECT_EQ(Coin() - before, video ? d.videoCoins : d.coins);
            EXPECT_EQ(Prefs::GetInt("Coin"), Coin());
            if (d.game != EGameId::None) {
                ASSERT_FALSE(opened.empty());
                // The listener from SetUp collects the opened games; the latest must be this
                // day's.
                EXPECT_EQ(opened.back(), d.game);
                EXPECT_TRUE(CoinSystem::IsUnlockedFlag(d.game));
                EXPECT_TRUE(TipShown());
                EXPECT_NE(TipText().find(LanguageDefine::Get(d.count == 3   ? LanguageKey::Tessaly
                                                             : d.count == 5 ? LanguageKey::Snake
                                                                            : LanguageKey::Brumwick)),
                          std::string::npos);
                Click(tip->buttonConfirm());
                EXPECT_FALSE(TipShown());
            }
            // A count divisible by 7 shows a full week and not an empty one: 7 gives 7, 8 gives 1
            // and 10 gives 3.
            EXPECT_EQ(TogglesOn(), d.count % 7 == 0 ? 7 : d.count % 7);
            EXPECT_EQ(sign->textSignBtn()->text(), LanguageDefine::Get(LanguageKey::HasSigned));
            EXPECT_EQ(sign->textVideoSignBtn()->text(), LanguageDefine::Get(LanguageKey::HasSigned));
            EXPECT_FALSE(sign->buttonSign()->interactable());
            hall_test::HallPanelTest::NextDay();
        }
    }
}

TEST_F(SignTest, SecondSignOnOneDayIsIgnoredOnBothPaths) {
    Click(sign->buttonSign());
    int after = Coin();
    Frames(1);
    // Since this button can still be pressed, the second sign has to be refused behind it and not
    // by the button's state.
    EXPECT_TRUE(sign->buttonVideoSign()->interactable()) << "the video button stays pressable";
    Click(sign->buttonSign());
    Click(sign->buttonVideoSign());
    // Goes past the panel, so SignSystem must itself notice that today is already signed.
    SignSystem::instance()->VideoSigned(nullptr, nullptr);  // a video that finished late
    EXPECT_EQ(Coin(), after);
    EXPECT_EQ(DateInfo::Instance().signedCount, 1);
    // The same day in a later run: still signed.
    Restart();
    Reopen();
    EXPECT_EQ(TogglesOn(), 1);
    EXPECT_EQ(sign->textSignBtn()->text(), LanguageDefine::Get(LanguageKey::HasSigned));
}

TEST_F(SignTest, VideoSignPaysOnlyOnceTheHostReportsTheVideoWatched) {
    // This host reports nothing until the test answers for it, which leaves time to see that
    // neither the count nor the balance moves early.
    engine::host::Install(std::make_unique<engine::ScriptedHost>());
    Click(sign->buttonVideoSign());
    Frames(2);
    EXPECT_EQ(DateInfo::Instance().signedCount, 0);
    EXPECT_EQ(Coin(), 0);
    engine::host::Answer("AdsManager", "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(DateInfo::Instance().signedCount, 1);
    // Twice the 20 coins of a normal first day.
    EXPECT_EQ(Coin(), 40);
}

TEST_F(SignTest, CompletedWeekShowsAllDaysUntilTheNextDay) {
    // Seven days signed, the last of them today: the week has to stay visible for the rest of the
    // day.
    Prefs::SetInt("SignedCount", 7);
    Prefs::SetString("DateTime", DateInfo::NowText());
    Restart();
    Reopen();
    EXPECT_EQ(TogglesOn(), 7);
    // No restart is needed here: showing the panel again is enough to notice the new day and clear
    // the week.
    NextDay();
    Reopen();
    EXPECT_EQ(TogglesOn(), 0);
}

TEST_F(SignTest, OpeningDayRaisesGameIdButNeverLowersIt) {
    struct Case {
        int stored, expected;
    };
    // With two days signed, the next is the third, which opens PuzzleBall with id 6. A stored 5
    // rises to 6, but 8 must stay, because storing 6 would close games 7 and 8 at the next entry.
    for (Case c : {Case{5, 6}, Case{8, 8}}) {
        Prefs::SetInt("GameId", c.stored);
        Prefs::SetInt("SignedCount", 2);
        // The day before the fixture's date, so that today can be signed.
        Prefs::SetString("DateTime", "2025/03/09 12:00:00");
        Restart();
        Reopen();
        Click(sign->buttonSign());
        EXPECT_EQ(Prefs::GetInt("GameId"), c.expected) << "stored " << c.stored;
        EXPECT_TRUE(CoinSystem::IsUnlockedFlag(EGameId::PuzzleBall));
        Click(tip->buttonConfirm());
    }
}

TEST_F(SignTest, ADamagedStoredCountSignsAsTheFirstDay) {
    // The largest count wrapped to the smallest on signing and the prize table then opened a game.
    for (int stored : {INT_MAX, INT_MIN, -3}) {
        SCOPED_TRACE(stored);
        // Values outside the accepted range are read as 0, so signing gives count 1 and the first
        // day's 20 coins.
        Prefs::SetInt("SignedCount", stored);
        Prefs::SetString("DateTime", "2025/03/09 12:00:00");
        Restart();
        Reopen();
        int before = Coin();
        opened.clear();
        Click(sign->buttonSign());
        EXPECT_EQ(Prefs::GetInt("SignedCount"), 1);
        EXPECT_EQ(Coin() - before, 20);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(TogglesOn(), 1);
    }
}

TEST_F(SignTest, CloseHidesAndLeavesTheOpenWindows) {
    // Held by reference, so count() sees the list as it is after the panel closes and not a copy
    // from before.
    auto& windows = GameMgr::Instance()->WindowLists;
    auto count = [&] {
        int n = 0;
        for (auto& h : windows) n += h.get() == panel;
        return n;
    };
    // The panel must be listed exactly once; a duplicate entry would survive a close that removes
    // one.
    EXPECT_EQ(count(), 1);
    Click(sign->buttonClose());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(count(), 0);
}

TEST_F(SignTest, WithoutCoinSystemTheDayIsNotTaken) {
    world().DestroyImmediate(coins);
    EXPECT_EQ(CoinSystem::instance(), nullptr);
    Click(sign->buttonSign());
    // The sign is refused before the count changes, so the player does not lose the day without
    // getting a prize.
    EXPECT_EQ(DateInfo::Instance().signedCount, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no coin system"));
}

TEST_F(SignTest, DaysShowTheirPrizesInTheCurrentLanguage) {
    // Days are counted from 0 here: prize(2) is the third day, which shows a game's name instead
    // of an amount.
    auto prize = [&](int day) {
        return sign->toggles()[day]->transform()->Find("TextPrize")->gameObject()->GetComponent<engine::ui::Text>()->text();
    };
    ASSERT_EQ(sign->toggles().size(), 7u);
    EXPECT_EQ(prize(0), "20");
    EXPECT_EQ(prize(2), LanguageDefine::Get(LanguageKey::Tessaly));
    ReliveData::lanuageValue = 1;
    // The language value is set directly, so the panel has to be shown again for its texts to be
    // redrawn.
    Reopen();
    EXPECT_EQ(prize(4), "Snake");
    EXPECT_EQ(sign->textVideoSignBtn()->text(), "VideoSign x2");
}

TEST_F(SignTest, Look) {
    if (!hall_test::HallPanelTest::ShotsDir()) GTEST_SKIP() << "GB_SHOTS_DIR not set";
    ASSERT_TRUE(StartDrawing());
    // Two days signed and the last one yesterday: the first picture shows a day that can still be
    // signed, and the click then opens the third day's game.
    Prefs::SetInt("SignedCount", 2);
    Prefs::SetString("DateTime", "2025/03/09 12:00:00");
    Restart();
    Reopen();
    Shoot("sign_zh");
    Click(sign->buttonSign());
    // Closes the prize tip, which would cover the panel in the second picture.
    Click(tip->buttonConfirm());
    ReliveData::lanuageValue = 1;
    Reopen();
    Shoot("sign_en_signed");
}

}  // namespace
