/*
 * Exercises SoundMgr through its static functions, with a live manager on a root object. Clips
 * come through ResMgr, so a sound first asked for starts some frames after the call, while a
 * cached one starts at once. Follow-up tracks wait in FrameTimerHeap, which has to be ticked each
 * frame for them to start. The settings, the manager's statics and the timers all outlive a test,
 * so they are cleared before and after each one.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/timers/FrameTimerHeap.h"
#include "core/resources/ResMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/toolkit/Toolkit.h"

using namespace TolvaneFrameWork;
using testing_support::EngineTest;

namespace {
// The root ticks the timer heap each frame; these tests stand in for it.
class HeapTicker : public engine::Component {
public:
    // Without this tick no timer would come due, and the tests that wait for a following track
    // would run out of frames.
    void Update() override { FrameTimerHeap::Tick(); }
};

class SoundMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before the manager is added, since a new manager takes over the stored sound
        // switch.
        engine::Prefs::DeleteAll();
        SoundMgr::ResetStatics();
        FrameTimerHeap::Reset();
        root = engine::GameObject::Create("GameMgr");
        root->AddComponent<HeapTicker>();
        root->AddComponent<ResMgr>();
        mgr = root->AddComponent<SoundMgr>();
    }
    void TearDown() override {
        // The world is torn down first and the statics and settings are cleared after it, so
        // nothing the teardown leaves in them reaches the next test.
        EngineTest::TearDown();
        SoundMgr::ResetStatics();
        FrameTimerHeap::Reset();
        engine::Prefs::DeleteAll();
    }
    engine::GameObject* root = nullptr;
    SoundMgr* mgr = nullptr;
};
}  // namespace

TEST_F(SoundMgrTest, DefaultsAndVolumeSnapping) {
    EXPECT_TRUE(SoundMgr::Sound());
    EXPECT_FLOAT_EQ(SoundMgr::SoundVolume(), 1);
    EXPECT_FLOAT_EQ(SoundMgr::MusicVolume(), 0.7f);
    ASSERT_NE(root->transform()->Find("SoundSource"), nullptr);
    ASSERT_NE(root->transform()->Find("MusicSource"), nullptr);
    struct Case { float in, out; };
    // Values close to either end snap to it: 0.97 becomes 1 and 0.03 becomes 0. 0.95 and 0.05
    // themselves are kept, and the music source follows the snapped value.
    for (Case c : {Case{0.97f, 1}, Case{0.03f, 0}, Case{0.95f, 0.95f}, Case{0.05f, 0.05f}}) {
        SoundMgr::SetMusicVolume(c.in);
        EXPECT_FLOAT_EQ(SoundMgr::MusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(SoundMgr::MusicSource()->volume(), c.out) << c.in;
    }
    SoundMgr::SaveVolume();
    // 0.05 is the volume set by the last case; SaveVolume is what the test relies on to store it.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVolume"), 0.05f);
}

TEST_F(SoundMgrTest, TheSwitchIsStoredMutesBothSourcesAndSetsTheToolkitVolume) {
    engine::toolkit::Root::inst();
    SoundMgr::SetSound(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("GameSound", -1), 0);
    EXPECT_TRUE(SoundMgr::SoundSource()->mute());
    EXPECT_TRUE(SoundMgr::MusicSource()->mute());
    EXPECT_FLOAT_EQ(engine::toolkit::Root::inst()->soundVolume, 0);
    SoundMgr::SetSound(true);
    EXPECT_EQ(engine::Prefs::GetInt("GameSound", -1), 1);
    EXPECT_FALSE(SoundMgr::MusicSource()->mute());
    EXPECT_FLOAT_EQ(engine::toolkit::Root::inst()->soundVolume, 1);

    // A stored "off" holds for a manager made later, before any change.
    SoundMgr::SetSound(false);
    // The objects of the first world are gone after this, so root and mgr must not be used below.
    // The stored setting stays, and the new manager has to pick it up.
    engine::World::Reset();
    SoundMgr::ResetStatics();
    auto* again = engine::GameObject::Create("GameMgr");
    again->AddComponent<ResMgr>();
    again->AddComponent<SoundMgr>();
    EXPECT_TRUE(SoundMgr::SoundSource()->mute());
}

// "GameSound" -5 turned the sound off without a word.
TEST_F(SoundMgrTest, AStoredSwitchThatIsNeitherOnNorOffReadsAsOnWithAWarning) {
    const struct {
        int stored;
        bool on, warned;
    } cases[] = {{1, true, false}, {0, false, false}, {-5, true, true}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The switch is remembered in a static, so it has to be forgotten for each case or Sound
        // would not read the new stored value.
        SoundMgr::ResetStatics();
        engine::Prefs::SetInt("GameSound", c.stored);
        logs.clear();
        EXPECT_EQ(SoundMgr::Sound(), c.on);
        // Compares for equality, so the valid values 0 and 1 must also stay without a warning.
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "\"GameSound\""), c.warned);
    }
}

TEST_F(SoundMgrTest, OneShotsLoadOnceAndUnknownIdsLog) {
    SoundMgr::PlaySoundByID(9999);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Sound ID 9999 not exist"));
    // The first request for a clip only starts its load; the sound plays once the clip has
    // arrived, within the next frames.
    SoundMgr::PlaySoundByID(SoundDefine::Star_ClickButton);
    EXPECT_FALSE(SoundMgr::HasClip(SoundDefine::Star_ClickButton));
    Frames(3);
    EXPECT_TRUE(SoundMgr::HasClip(SoundDefine::Star_ClickButton));
    EXPECT_TRUE(SoundMgr::SoundSource()->isPlaying());
    // Stopped so that isPlaying below can only come from the second request.
    SoundMgr::SoundSource()->Stop();
    SoundMgr::PlaySoundByID(SoundDefine::Star_ClickButton);  // from the cache, at once
    EXPECT_TRUE(SoundMgr::SoundSource()->isPlaying());
}

TEST_F(SoundMgrTest, RepeatRestartsSingleDoesNotAndStoppingCancelsTheNextTrack) {
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Single);
    // FramesUntil gives -1 when the condition did not come true within the frame limit, so -1 here
    // means the music never started.
    ASSERT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 10), -1);
    // Asking again for the same music and mode does not restart it.
    EXPECT_TRUE(SoundMgr::MusicSource()->isPlaying());
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Single);
    ASSERT_NE(FramesUntil([] { return !SoundMgr::MusicSource()->isPlaying(); }, 2000), -1);
    // The same 120 frames are enough for Repeat to start again further down, so silence over this
    // span shows that Single does not.
    Frames(120);
    EXPECT_FALSE(SoundMgr::MusicSource()->isPlaying());  // Single: once

    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Repeat);
    ASSERT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 10), -1);
    ASSERT_NE(FramesUntil([] { return !SoundMgr::MusicSource()->isPlaying(); }, 2000), -1);
    EXPECT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 120), -1);  // again

    SoundMgr::StopBackgroundMusic();
    Frames(600);
    EXPECT_FALSE(SoundMgr::MusicSource()->isPlaying());
    // An empty heap shows that the pending restart was cancelled and is not merely still to come.
    EXPECT_EQ(FrameTimerHeap::Count(), 0);
}

TEST_F(SoundMgrTest, ASecondOrderReplacesTheFirstAndStartsAtItsFirstTrack) {
    // The first order's list and position stayed, so the second played a track twice and skipped one.
    const int a = SoundDefine::Star_Bg_GameOver, b = SoundDefine::Star_Bg_GuZhang;
    SoundMgr::PlayMusicOrder({a, b});
    ASSERT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 10), -1);
    SoundMgr::PlayMusicOrder({b, a});
    EXPECT_EQ(SoundMgr::OrderList(), (std::vector<int>{b, a}));
    // The new order takes effect inside the call, before any frame has run.
    EXPECT_EQ(SoundMgr::CurrentMusic(), b);
    ASSERT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 10), -1);
    // The limit is generous because a whole track has to play out; the wait ends as soon as the
    // music stops. The next wait covers the gap before the following track.
    ASSERT_NE(FramesUntil([] { return !SoundMgr::MusicSource()->isPlaying(); }, 20000), -1);
    ASSERT_NE(FramesUntil([] { return SoundMgr::MusicSource()->isPlaying(); }, 200), -1);
    EXPECT_EQ(SoundMgr::CurrentMusic(), a) << "the track after the first of the new order";
    EXPECT_EQ(SoundMgr::CurrentMode(), SoundMgr::PlayMode::Order);
}

TEST_F(SoundMgrTest, MusicStoppedOrChangedWhileItsClipLoadsDoesNotStart) {
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Repeat);
    // The clip still arrives during the frames below, and its callback must then find that the
    // music is no longer wanted. Neither playback nor a timer may remain.
    SoundMgr::StopBackgroundMusic();  // before the clip has arrived
    Frames(10);
    EXPECT_FALSE(SoundMgr::MusicSource()->isPlaying());
    EXPECT_EQ(FrameTimerHeap::Count(), 0);

    // Of two requests made while loading, the later one plays.
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GuZhang, SoundMgr::PlayMode::Single);
    SoundMgr::ChangeMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Single);
    Frames(10);
    EXPECT_TRUE(SoundMgr::MusicSource()->isPlaying());
    // isPlaying does not say which track is heard, so the list is checked as well: it holds the
    // later request alone.
    EXPECT_EQ(SoundMgr::OrderList(), (std::vector<int>{SoundDefine::Star_Bg_GameOver}));
}

TEST_F(SoundMgrTest, ClickEventPlaysTheClickWhileEnabled) {
    Frames(1);
    mgr->PlayClickBtnSound();
    Frames(3);
    EXPECT_TRUE(SoundMgr::HasClip(SoundDefine::Star_ClickButton));
    mgr->setEnabled(false);
    // Disabling takes the click listener away but leaves the event's entry in place, since at
    // would throw if the key were missing.
    EXPECT_TRUE(mgr->DicListeners().at(EventDefine::Sound_UIBtnClick_Normal).empty());
}
