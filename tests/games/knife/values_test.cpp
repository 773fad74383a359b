// The knife game's run values and stored values: the apple count and its event, damaged stored
// values read as first-start values, the gift time as a file time, the sounds.
#include <gtest/gtest.h>

#include "KnifeFixture.h"
#include "framework/GameMgr.h"
#include "core/kit/SoundClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "games/knife/GeneralFunction.h"
#include "games/knife/SoundManager.h"

namespace {

using namespace knife_test;
using engine::Prefs;
namespace dt = engine::datetime;

// Hears 7006 before the apple label does.
struct AppleEar : TolvaneFrameWork::IEventListener {
    std::vector<int> heard;
    int EventPriority() const override { return 500; }
    bool HandlerEvent(TolvaneFrameWork::EventDefine id, const std::any& p, const std::any&) override {
        if (id == TolvaneFrameWork::EventDefine::Knife_SetAppleCnt) heard.push_back(std::any_cast<int32_t>(p));
        return false;
    }
};

TEST_F(KnifeTest, ACollectedAppleStoresOneMoreAndTheLabelFollowsEvent7006) {
    OpenGame();
    AppleEar ear;
    TolvaneFrameWork::EventMgr::Instance->AddEventListener(TolvaneFrameWork::EventDefine::Knife_SetAppleCnt, &ear);
    GameManager::setApple(4);
    engine::GameObject* apple = world().Instantiate("Knife/Apple", Target()->transform());
    Frames(1);
    // A thrown knife passing through: the apple pays and leaves the target.
    engine::GameObject* knife = world().Instantiate("Knife/Knife_0");
    apple->GetComponent<Apple>()->OnTriggerEnter2D(knife->GetComponentInChildren<engine::Collider2D>(true));
    EXPECT_EQ(Prefs::GetInt("Knife_PlayerAppleCnt"), 5);
    EXPECT_EQ(ear.heard, (std::vector<int>{4, 5}));
    EXPECT_EQ(GeneralFunction::intance()->appleLbl->text(), "5");
    EXPECT_EQ(apple->transform()->parent(), nullptr);
    // A second pass collects nothing more.
    apple->GetComponent<Apple>()->OnTriggerEnter2D(knife->GetComponentInChildren<engine::Collider2D>(true));
    EXPECT_EQ(GameManager::Apple(), 5);
    TolvaneFrameWork::EventMgr::Instance->RemoveEventListener(TolvaneFrameWork::EventDefine::Knife_SetAppleCnt, &ear);
}

// Apples at the top of the range plus one more used to wrap to a negative count, which read as 0.
TEST_F(KnifeTest, ApplesAndTheRunScoreStopAtTheTopOfTheRange) {
    OpenGame();
    GameManager::setApple(INT32_MAX);
    engine::GameObject* apple = world().Instantiate("Knife/Apple", Target()->transform());
    Frames(1);
    engine::GameObject* knife = world().Instantiate("Knife/Knife_0");
    apple->GetComponent<Apple>()->OnTriggerEnter2D(knife->GetComponentInChildren<engine::Collider2D>(true));
    EXPECT_EQ(GameManager::Apple(), INT32_MAX);
    EXPECT_EQ(GeneralFunction::intance()->appleLbl->text(), std::to_string(INT32_MAX));

    GameManager::setScore(INT32_MAX);
    ASSERT_NE(ThrowAndLand(), nullptr);
    EXPECT_EQ(GameManager::score(), INT32_MAX);
}

TEST_F(KnifeTest, ScoreSetWithoutAStageLoopIsKeptAndRefreshesNothing) {
    ASSERT_EQ(GamePlayManager::instance(), nullptr);
    GameManager::setScore(12);
    GameManager::setStage(3);
    EXPECT_EQ(GameManager::score(), 12);
    EXPECT_EQ(GameManager::Stage(), 3);
}

TEST_F(KnifeTest, DamagedStoredValuesReadAsFirstStartValuesWithALogLine) {
    // Nothing stored: first-start values, and the gift is ready at once.
    EXPECT_EQ(GameManager::HighScore(), 0);
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
    EXPECT_TRUE(GameManager::GiftAvalible());
    Prefs::SetInt("Knife_PlayerHighScore", -3);
    Prefs::SetInt("Knife_PlayerAppleCnt", -250);
    Prefs::SetInt("Knife_SelectedKnifeIdex", -1);
    EXPECT_EQ(GameManager::HighScore(), 0);
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Knife_PlayerAppleCnt -250"));
    for (const char* text : {"", "soon", "12ab", "-5", "99999999999999999999999", "1.5e17"}) {
        Prefs::SetString("LastBonusTime", text);
        EXPECT_TRUE(GameManager::GiftAvalible()) << text;
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "LastBonusTime"));
    // Stored as a number rather than text: the wrong kind reads as missing too.
    Prefs::DeleteKey("LastBonusTime");
    Prefs::SetInt("LastBonusTime", 7);
    EXPECT_TRUE(GameManager::GiftAvalible());
}

TEST_F(KnifeTest, TheGiftTimeIsAFileTimeAndTheTimerReadsHoursMinutesSeconds) {
    int64_t now = 132539328000000000;  // 2021-01-01 00:00 UTC
    dt::SetClockForTests([&now] { return now; });
    auto utc = dt::FileTimeToUtc(now);
    ASSERT_TRUE(utc);
    EXPECT_EQ(dt::Text(*utc), "2021-01-01 00:00:00");
    GameManager::setNextGiftTime(now + 480 * dt::kTicksPerMinute);
    EXPECT_EQ(Prefs::GetString("LastBonusTime"), "132539616000000000");
    EXPECT_FALSE(GameManager::GiftAvalible());
    now += 1;  // the claim and the first reading are never the same instant
    EXPECT_EQ(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()), "07:59:59");
    now += dt::kTicksPerSecond;
    EXPECT_EQ(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()), "07:59:58");
    now += 8 * dt::kTicksPerHour;
    EXPECT_TRUE(GameManager::GiftAvalible());
    EXPECT_EQ(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()), "00:00:00");

    // No claim sets a time more than one wait ahead: one further off (a clock set back, a made-up
    // value) used to hold the gift back for years; it counts as one wait from now, the rule of
    // every timed gift, and counts down from there.
    GameManager::setNextGiftTime(now + 480 * dt::kTicksPerMinute);
    EXPECT_FALSE(GameManager::GiftAvalible());
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "ahead of now"));
    for (int64_t ahead : {480 * dt::kTicksPerMinute + dt::kTicksPerSecond, 3650 * 24 * dt::kTicksPerHour, dt::kMaxFileTime - now}) {
        GameManager::setNextGiftTime(now + ahead);
        const std::string stored = Prefs::GetString("LastBonusTime");
        logs.clear();
        EXPECT_FALSE(GameManager::GiftAvalible());
        EXPECT_EQ(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()), "08:00:00");
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"LastBonusTime\" " + stored + " is more than 480"));
    }
    now += dt::kTicksPerSecond;
    EXPECT_EQ(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()), "07:59:59");
}

TEST_F(KnifeTest, SoundsFollowTheSwitchAndNeedNoRoot) {
    ASSERT_EQ(GameMgr::Instance(), nullptr);
    auto oneShots = [this] {
        int n = 0;
        for (auto* r : world().roots()) n += r->name == "OneShotAudio";
        return n;
    };
    auto clip = Kit::SoundClip("click");
    ASSERT_TRUE(clip);
    SoundManager::PlaySingle(clip, 1);
    EXPECT_EQ(oneShots(), 1);
    Frames(static_cast<int>(clip->length() * 60) + 10);
    EXPECT_EQ(oneShots(), 0);  // gone once the clip is over

    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    auto* s = go->AddComponent<SoundManager>();
    s->efxSource = go->AddComponent<engine::AudioSource>();
    s->timeSfx = Kit::SoundClip("timer_tick");
    s->PlayTimerSound();
    EXPECT_TRUE(s->efxSource->isPlaying());
    TolvaneFrameWork::SoundMgr::SetSound(false);
    SoundManager::PlaySingle(clip, 1);
    EXPECT_EQ(oneShots(), 0);
    s->StopTimerSound();
    EXPECT_FALSE(s->efxSource->isPlaying());
    EXPECT_EQ(s->efxSource->clip(), nullptr);
    s->PlayTimerSound();
    EXPECT_FALSE(s->efxSource->isPlaying());
}

}  // namespace
