// The game's button widgets and its one-button dialog, on the scene that shows them: what each
// click does, which stored flag it writes, and that none of them touches the hall's sound
// setting.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "core/sound/SoundMgr.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/puzzle_ball/ButtonWidgets.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/SceneBase.h"
#include "games/puzzle_ball/SelectLevelControler.h"
#include "games/puzzle_ball/Sound.h"

namespace {

using namespace puzzle_test;

// The fixture keeps one controller pointer for the current scene. Widgets found before a scene
// load belong to the old scene, so a test finds them again after each OpenSamples.
class PuzzleWidgets : public PuzzleTest {
protected:
    // Reads dc again on each call, two frames after the load. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void OpenSamples() {
        ASSERT_TRUE(world().LoadScene("PuzzleBall_WidgetSamples"));
        Frames(2);
        dc = DialogController::instance.get();
        ASSERT_NE(dc, nullptr);
    }
    // Searches the loaded scene, so OpenSamples comes first. It uses EXPECT because gtest's ASSERT
    // returns without a value, which a function returning a pointer cannot do.
    template <class W>
    W* Find() {
        W* w = world().FindObjectOfType<W>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    DialogController* dc = nullptr;
};

TEST_F(PuzzleWidgets, DialogButtonsOpenTheOneButtonDialogAndAskBeforeAReplay) {
    OpenSamples();
    Find<ButtonOpenDialog>()->OnButtonClick();
    ASSERT_TRUE(dc->IsDialogShowing(DialogType::Ok));
    // The cast checks the dialog's real class as well as its type tag, and ok is kept to recognise
    // this same dialog when it comes back.
    auto* ok = dynamic_cast<OkDialog*>(dc->current.get());
    ASSERT_NE(ok, nullptr);
    Frames(30);
    // The dialog with texts and an action, stacked over the first; its button runs the action
    // and the first comes back.
    int called = 0;
    // STACK hides the dialog below instead of closing it: ok goes inactive here and is current
    // again once the second one closes. The action holds called by reference, so it has to run
    // within this test.
    dc->ShowOkDialog("Title", "Message", [&called] { ++called; }, DialogShow::STACK);
    auto* second = dynamic_cast<OkDialog*>(dc->current.get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->message->text(), "Message");
    EXPECT_FALSE(ok->gameObject()->activeSelf());
    Frames(30);
    second->OnOkClick();
    Frames(30);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(dc->current.get(), ok);
    ok->OnOkClick();
    Frames(30);
    EXPECT_FALSE(dc->IsDialogShowing());

    // Replay asks first, stacked; no keeps the scene, yes loads it again.
    ButtonReplay* replay = Find<ButtonReplay>();
    // The reload brings back a scene of the same name, so the name alone cannot prove it happened.
    // The handle can: it stays set after No and turns empty once Yes has replaced the scene and
    // its button.
    engine::Handle<ButtonReplay> first(replay);
    replay->OnButtonClick();
    auto* ask = dynamic_cast<YesNoDialog*>(dc->current.get());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message->text(), "Do you want to replay the game ?");
    Frames(30);
    ask->OnNoClick();
    Frames(30);
    EXPECT_TRUE(first);
    replay->OnButtonClick();
    Frames(30);
    dynamic_cast<YesNoDialog*>(dc->current.get())->OnYesClick();
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(world().activeSceneName(), "PuzzleBall_WidgetSamples");
}

TEST_F(PuzzleWidgets, SoundAndMusicSwitchesStoreTheirOwnFlagsOnly) {
    OpenSamples();
    auto* button = Find<ButtonSoundToggle>();
    EXPECT_TRUE(button->isOn);
    EXPECT_TRUE(button->on->activeSelf());
    EXPECT_FALSE(button->off->activeSelf());
    button->OnButtonClick();
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_TRUE(Sound::instance->audioSource->mute());
    EXPECT_TRUE(button->off->activeSelf());
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(TolvaneFrameWork::SoundMgr::Sound());
    // Asking for the key is stricter than reading its value, since even writing an unchanged "on"
    // would fail here.
    EXPECT_FALSE(engine::Prefs::HasKey("GameSound"));

    // The toggles start from the stored flags and write them.
    OpenSamples();
    // Sound was switched off before this second load and music was not, so off and on here show
    // that each toggle reads its own flag.
    auto* sound = Find<ToggleSound>()->GetComponent<engine::ui::Toggle>();
    auto* music = Find<ToggleMusic>()->GetComponent<engine::ui::Toggle>();
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(music->isOn());
    // Music has to be playing first, or the later check that it stopped would pass without the
    // toggle doing anything.
    Utils::SetMusic(true);
    Frames(60);
    ASSERT_TRUE(Music::instance->audioSource->isPlaying());
    music->setIsOn(false);
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Music::instance->audioSource->isPlaying());
    sound->setIsOn(true);
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(Sound::instance->audioSource->mute());
    EXPECT_FALSE(engine::Prefs::HasKey("GameSound"));
}

TEST_F(PuzzleWidgets, RateStoresItsFlagScrambledAndTheOthersLeaveOrQuit) {
    OpenSamples();
    Find<ButtonPlay>()->OnButtonClick();
    EXPECT_EQ(world().activeSceneName(), "PuzzleBall_WidgetSamples");
    Find<ButtonRate>()->OnButtonClick();
    EXPECT_TRUE(ScrambledPrefs::GetBool("rate_game"));
    EXPECT_NE(engine::Prefs::GetString("rate_game", ""), "b:1");
    Find<ButtonQuitGame>()->OnButtonClick();
    // Quitting only raises a request here; the world keeps running, so the scene changes below
    // still work.
    EXPECT_TRUE(world().quitRequested());

    Find<ButtonGotoScene>()->OnButtonClick();
    Frames(2);
    EXPECT_EQ(world().activeSceneName(), "PuzzleBall_SelectLevel");
    EXPECT_TRUE(SelectLevelControler::instance);
    // Back to the samples first, so that reaching the level list again can only be the pause
    // button's doing.
    OpenSamples();
    Find<ButtonPause>()->OnButtonClick();
    Frames(2);
    EXPECT_EQ(world().activeSceneName(), "PuzzleBall_SelectLevel");
}

}  // namespace
