// Music and the sound switch: the track choice between the scenes, restarting a track, and the
// one switch for music, effects and the hall's shared sound setting.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "core/sound/SoundMgr.h"
#include "games/puzzle_ball/ButtonMusicToggle.h"
#include "games/puzzle_ball/SceneBase.h"
#include "games/puzzle_ball/Sound.h"

namespace {

using namespace puzzle_test;

TEST_F(PuzzleTest, TheListChoosesATrackAndTheBoardKeepsItForThirtySeconds) {
    ASSERT_TRUE(world().LoadScene("PuzzleBall_SelectLevel"));
    Frames(2);
    Music* m = Music::instance.get();
    ASSERT_NE(m, nullptr);
    const int first = Utils::lastMusicIndex;
    ASSERT_TRUE(first == 1 || first == 2);
    Frames(60);  // the old track faded, the new one plays
    EXPECT_EQ(static_cast<int>(m->currentType), first);
    EXPECT_TRUE(m->audioSource->isPlaying());
    Frames(20 * 60);
    OpenMain();  // 20 s later: the same track
    EXPECT_EQ(Utils::lastMusicIndex, first);
    Frames(20 * 60);
    OpenMain();  // 40 s after the choice: the other one
    EXPECT_EQ(Utils::lastMusicIndex, 3 - first);
    Frames(60);
    EXPECT_EQ(static_cast<int>(Music::instance->currentType), 3 - first);
    // The list always chooses anew.
    for (int i = 0; i < 6; ++i) Utils::SetMusic(true);
    EXPECT_TRUE(Utils::lastMusicIndex == 1 || Utils::lastMusicIndex == 2);
}

TEST_F(PuzzleTest, TurningMusicOnAgainRestartsItAndOnWhilePlayingChangesNothing) {
    OpenMain();
    Music* m = Music::instance.get();
    Frames(60);
    ASSERT_TRUE(m->audioSource->isPlaying());
    m->SetEnabled(true, true);
    EXPECT_FALSE(m->switching());
    m->SetEnabled(false, true);
    EXPECT_FALSE(m->audioSource->isPlaying());
    EXPECT_FALSE(Music::IsEnabled());
    m->SetEnabled(true, true);
    EXPECT_TRUE(m->switching());
    Frames(40);  // after the switch's half-second fade
    EXPECT_TRUE(m->audioSource->isPlaying());
}

TEST_F(PuzzleTest, TheSoundSwitchTurnsMusicEffectsAndTheSharedSettingTogether) {
    OpenMain();
    auto* toggle = world().FindObjectOfType<ButtonMusicToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->state());
    toggle->OnClick();
    EXPECT_FALSE(toggle->state());
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_TRUE(Sound::instance->audioSource->mute());
    EXPECT_FALSE(TolvaneFrameWork::SoundMgr::Sound());
    EXPECT_EQ(engine::Prefs::GetInt("GameSound", 1), 0);
    // The next scene's switch starts from the shared setting.
    OpenMain();
    toggle = world().FindObjectOfType<ButtonMusicToggle>();
    EXPECT_FALSE(toggle->state());
    toggle->OnClick();
    EXPECT_TRUE(Music::IsEnabled() && Sound::IsEnabled() && TolvaneFrameWork::SoundMgr::Sound());
    EXPECT_FALSE(Sound::instance->audioSource->mute());
}

}  // namespace
