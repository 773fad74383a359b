// The dialog stack, the dialogs' show and hide, and the sound and music players.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "../../engine/audio/WavBytes.h"
#include "EngineFixture.h"
#include "core/windows/AnchorsCamera.h"
#include "core/windows/DialogController.h"
#include "core/sound/Music.h"
#include "core/sound/Sound.h"
#include "core/windows/VideoHintUI.h"
#include "core/windows/YesNoDialog.h"
#include "engine/audio/Audio.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kHide = 0.2f;  // the test template's hiding clip

// Builds the smallest dialog the controller can show, as a plain Dialog or a class derived from
// it. The animation is given the panel, not the root, and the texts sit under that panel. The show
// clip lasts 0.25 s and the hide clip 0.2 s, so the 30 frames (0.5 s) used in the tests outlast
// either one.
template <class D>
engine::GameObject* BuildDialog(const char* name) {
    auto* root = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
    auto* panel = engine::GameObject::CreateWith<engine::ui::RectTransform>("Panel", root);
    auto* d = root->gameObject()->AddComponent<D>();
    d->enableAd = false;
    Dialog::AddPopAnimator(d, panel, 0.25f, kHide);
    auto* title = engine::GameObject::Create("Title", panel)->AddComponent<engine::ui::Text>();
    auto* message = engine::GameObject::Create("Message", panel)->AddComponent<engine::ui::Text>();
    d->title = title;
    d->message = message;
    return root->gameObject();
}

class DialogTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::input::Init();
        world().RegisterTemplate("Test/Pause", [] { return BuildDialog<Dialog>("PauseDialog"); });
        world().RegisterTemplate("Test/YesNo", [] { return BuildDialog<YesNoDialog>("YesNoDialog"); });
        MakeController();
    }
    // Also called in the middle of a test after the world is reset, so it zeroes the counters as
    // well. The templates are not registered again then; they have to outlast the reset. Pause and
    // Settings share one template, so two dialogs of different types can be open without a second
    // builder.
    void MakeController() {
        opened = closed = 0;
        ctrl = engine::GameObject::Create("Dialogs")->AddComponent<DialogController>();
        ctrl->baseDialogs.resize(8);
        ctrl->baseDialogs[static_cast<int>(DialogType::Pause)] = "Test/Pause";
        ctrl->baseDialogs[static_cast<int>(DialogType::Settings)] = "Test/Pause";
        ctrl->baseDialogs[static_cast<int>(DialogType::YesNo)] = "Test/YesNo";
        ctrl->onDialogsOpened = [this] { ++opened; };
        ctrl->onDialogsClosed = [this] { ++closed; };
    }
    // Shows a dialog and lets its show animation end, so it rests in "Idle".
    engine::Handle<Dialog> Open(DialogType type, DialogShow option) {
        engine::Handle<Dialog> d = ctrl->GetDialog(type);
        ctrl->ShowDialog(d, option);
        Frames(30);
        return d;
    }
    // The key is down for one frame. The release is only queued here and is seen in the next
    // frame, so a caller needs a frame between two presses for the second one to count.
    void PressEscape() {
        engine::input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::input::InjectKey(engine::KeyCode::Escape, false);
    }
    DialogController* ctrl = nullptr;
    int opened = 0, closed = 0;
};

TEST_F(DialogTest, NewDialogMeetsTheCurrentOneByOption) {
    // What each option does to the first dialog: refusing keeps it and drops the new one,
    // replacing destroys it, stacking keeps it but inactive, and showing over leaves it active and
    // showing.
    struct Case {
        DialogShow option;
        bool newShown;       // the new dialog opened and is current
        bool oldActive;      // the first dialog's object is still there and active
        bool oldShowing;
        size_t stack;
        // The closed event tells that no dialog is left, not that one has closed. Replacing the
        // only dialog empties the stack for a moment, so it counts 1; stacking and showing over
        // leave it at 0.
        int closedEvents;
    } cases[] = {
        {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, false, true, true, 1, 0},
        {DialogShow::REPLACE_CURRENT, true, false, false, 1, 1},
        {DialogShow::STACK, true, false, false, 2, 0},
        {DialogShow::OVER_CURRENT, true, true, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // A fresh world for each row, so that dialogs from the row before cannot be counted in the
        // stack or the events.
        engine::World::Reset();
        MakeController();
        engine::Handle<Dialog> first = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        ASSERT_TRUE(first && first->IsShowing());
        engine::Handle<Dialog> second = Open(DialogType::Settings, c.option);
        EXPECT_EQ(static_cast<bool>(second), c.newShown);
        EXPECT_EQ(ctrl->current.get() == second.get() && second, c.newShown);
        if (!c.newShown) {
            EXPECT_EQ(ctrl->current.get(), first.get());
        }
        // After a replace the handle is false, and testing it first keeps the call from going
        // through a destroyed dialog.
        EXPECT_EQ(first && first->gameObject()->activeSelf(), c.oldActive);
        EXPECT_EQ(first && first->IsShowing(), c.oldShowing);
        EXPECT_EQ(ctrl->dialogs.size(), c.stack);
        EXPECT_EQ(ctrl->IsDialogShowing(DialogType::Settings), c.newShown);
        // The first dialog accounts for one event; a refused dialog raises none.
        EXPECT_EQ(opened, c.newShown ? 2 : 1);
        EXPECT_EQ(closed, c.closedEvents);
    }
}

TEST_F(DialogTest, ClosingTheTopOfAStackShowsTheOneBelow) {
    engine::Handle<Dialog> below = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::Handle<Dialog> top = Open(DialogType::Settings, DialogShow::STACK);
    ASSERT_FALSE(below->gameObject()->activeSelf());

    ctrl->CloseDialog(DialogType::Pause);  // not the current one: nothing
    EXPECT_TRUE(top->IsShowing());

    // The dialog below becomes current and active within this call, while the closed one still has
    // its hide clip to play. The two overlap for a moment, so the handle of the top one is checked
    // 30 frames later.
    ctrl->CloseCurrentDialog();
    EXPECT_EQ(ctrl->current.get(), below.get());
    EXPECT_TRUE(below->gameObject()->activeSelf());
    EXPECT_TRUE(below->IsShowing());
    // One dialog is still open, so the closed event waits until that one is closed too.
    EXPECT_EQ(closed, 0);
    Frames(30);
    EXPECT_FALSE(top);  // played out and gone
    ASSERT_TRUE(below);

    ctrl->CloseDialog(DialogType::Pause);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ctrl->IsDialogShowing());
    EXPECT_TRUE(ctrl->dialogs.empty());
    Frames(30);
    EXPECT_FALSE(below);
}

TEST_F(DialogTest, ReplacingTheTopOfAStackLeavesTheOneBelowHidden) {
    engine::Handle<Dialog> below = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::Handle<Dialog> top = Open(DialogType::Settings, DialogShow::STACK);
    // The replacement takes over the slot of the top dialog, so the stack stays at two and the
    // closed event stays silent. The dialog below must not come back in between; it returns only
    // when the replacement is closed.
    engine::Handle<Dialog> replacement = Open(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(ctrl->current.get(), replacement.get());
    EXPECT_FALSE(top);
    EXPECT_FALSE(below->gameObject()->activeSelf());
    EXPECT_EQ(ctrl->dialogs.size(), 2u);
    EXPECT_EQ(closed, 0);

    ctrl->CloseCurrentDialog();
    EXPECT_EQ(ctrl->current.get(), below.get());
    EXPECT_TRUE(below->IsShowing());
}

TEST_F(DialogTest, TheHideClipDelaysTheDestroyAndEscapeClosesAtOnce) {
    engine::Handle<Dialog> d = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    ctrl->CloseCurrentDialog();
    // The dialog stops counting as showing, and the closed event fires, at the call itself. The
    // object lives on until its hide clip has ended.
    EXPECT_FALSE(d->IsShowing());
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(d->anim->GetCurrentAnimatorStateInfo().name, "Hide");
    int frames = FramesUntil([&] { return !d; }, 120);
    // The hide clip of 0.2 s is 12 frames at sixty a second. One frame had already run before the
    // count began, so it is added back.
    EXPECT_NEAR(frames + 1, kHide * 60, 1);

    // The back key closes at once: the quit question it brings up too stands the game still, and
    // the dialog must not stay on the screen under it.
    d = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::input::InjectKey(engine::KeyCode::Escape, false);
    // With the world paused a hide clip would not play on, so a dialog that waited for its clip
    // would still be there after the next frame.
    world().SetPaused(true, engine::PauseReason::Overlay);
    Frames(1);
    EXPECT_FALSE(d);
    EXPECT_EQ(closed, 2);
    world().SetPaused(false, engine::PauseReason::Overlay);

    // A dialog opened over another: one press closes the top one only.
    engine::Handle<Dialog> below = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::Handle<Dialog> over = Open(DialogType::Settings, DialogShow::OVER_CURRENT);
    PressEscape();
    // The frame inside PressEscape is enough for the upper dialog to be gone. The lower one
    // becomes current and is not closed by the same press.
    EXPECT_FALSE(over);
    EXPECT_TRUE(below->IsShowing());
    EXPECT_EQ(ctrl->current.get(), below.get());
    // Lets the release of the key arrive, so that the next key down is a new press and not the old
    // one held.
    Frames(1);
    PressEscape();  // the next press closes the one below (still popping in again: at once)
    EXPECT_FALSE(ctrl->IsDialogShowing());
    EXPECT_FALSE(below);
    Frames(30);

    // With Escape off, the key leaves the dialog alone.
    d = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    d->enableEscape = false;
    PressEscape();
    EXPECT_TRUE(d->IsShowing());
}

TEST_F(DialogTest, WithoutAHidingClipTheDialogGoesAtOnce) {
    engine::Handle<Dialog> d = Open(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // With no clip name there is nothing to wait for, so the completion event comes from inside
    // CloseCurrentDialog. The handle is checked one frame later, when the object has been
    // destroyed.
    d->hidingAnimation.clear();
    int completed = 0;
    d->onDialogCompleteClosed.AddListener([&] { ++completed; });
    ctrl->CloseCurrentDialog();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_FALSE(d);
}

TEST_F(DialogTest, YesNoDialogCarriesTextsAndAnswers) {
    int yes = 0, no = 0;
    ctrl->ShowYesNoDialog("Quit?", "Your run ends here.", [&] { ++yes; }, [&] { ++no; });
    Frames(30);
    // The controller holds a plain Dialog, so the cast also proves that the yes/no template was
    // used; it gives null for another class.
    auto* d = dynamic_cast<YesNoDialog*>(ctrl->current.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title->text(), "Quit?");
    EXPECT_EQ(d->message->text(), "Your run ends here.");
    // A click on yes both runs the callback and closes the dialog. No frame is needed before
    // either can be seen.
    d->OnYesClick();  // no sound player in the scene: the click sound is skipped
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(ctrl->IsDialogShowing());
}

TEST_F(DialogTest, MissingTemplateGivesNothing) {
    // Shop has no template name in the list. The request logs an error and gives null, and showing
    // that type leaves the controller with no current dialog.
    EXPECT_EQ(ctrl->GetDialog(DialogType::Shop), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no dialog template"));
    ctrl->ShowDialog(DialogType::Shop);
    EXPECT_FALSE(ctrl->IsDialogShowing());
    // This template builds a plain Dialog, which cannot take the answers of a yes/no question. The
    // request has to end with nothing showing, not with a dialog that has no working buttons.
    ctrl->baseDialogs[static_cast<int>(DialogType::YesNo)] = "Test/Pause";  // not a yes/no dialog
    ctrl->ShowYesNoDialog("t", "m", nullptr, nullptr);
    EXPECT_FALSE(ctrl->IsDialogShowing());
}

TEST_F(DialogTest, SmallWidgets) {
    auto* rect = engine::GameObject::CreateWith<engine::ui::RectTransform>("Hint");
    auto* button = engine::GameObject::Create("Return", rect)->AddComponent<engine::ui::Button>();
    rect->gameObject()->SetActive(false);  // set up before it wakes, as a scene would
    auto* hint = rect->gameObject()->AddComponent<VideoHintUI>();
    hint->btnReturn = button;
    auto* anchors = rect->gameObject()->AddComponent<AnchorsCamera>();
    // Waking happens inside this call, with no frame run: the anchors already hold their own rect,
    // and the button already hides the whole object when clicked.
    rect->gameObject()->SetActive(true);
    EXPECT_EQ(anchors->Self.get(), rect);
    button->onClick.Invoke();
    EXPECT_FALSE(rect->gameObject()->activeSelf());
}

class PlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The dummy output is started only when another output is current, and it is left running
        // for the tests that follow.
        if (engine::audio::CurrentOutput() != engine::audio::Output::Dummy)
            engine::audio::Start(engine::audio::Output::Dummy);
        EngineTest::SetUp();
        dir_ = tmp_.path;
        std::filesystem::create_directories(dir_);
        // The data folder is chosen before the stored values are wiped, so the wipe and the flags
        // saved later act on the test's own folder.
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    static std::shared_ptr<engine::AudioClip> Clip(double seconds) {
        // The clip is made in memory as 16-bit mono at 44100 samples a second, so 0.1 s gives 4410
        // samples.
        return engine::AudioClip::FromBytes(testing_support::Wav(44100, 1, 16, static_cast<int>(seconds * 44100)), "t");
    }
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(PlayerTest, SoundFlagMutesBothSources) {
    auto* go = engine::GameObject::Create("Sound");
    auto* fx = go->AddComponent<engine::AudioSource>();
    auto* loop = go->AddComponent<engine::AudioSource>();
    auto* sound = go->AddComponent<Sound>();
    sound->audioSource = fx;
    sound->loopAudioSource = loop;
    sound->buttonClips = {Clip(0.1)};
    sound->otherClips = {Clip(0.1), Clip(0.2)};
    // The shared instance is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(Sound::instance.get(), sound);
    EXPECT_TRUE(Sound::IsEnabled());  // on by default

    // Written straight to the stored values, past the component, and before its first frame. Start
    // has to pick it up and mute both sources, the effects and the loop.
    engine::Prefs::SetInt("sound_enabled", 0);  // stored off by an earlier run
    Frames(1);                                         // Start reads it
    EXPECT_TRUE(fx->mute() && loop->mute());
    sound->SetEnabled(true);
    EXPECT_EQ(engine::Prefs::GetInt("sound_enabled", -1), 1);
    EXPECT_FALSE(fx->mute() || loop->mute());

    sound->PlayButton();
    EXPECT_TRUE(fx->isPlaying());
    sound->PlayLooping(Sound::Others::Other2, 0.5f);
    // Both clips in otherClips are 0.2 s or shorter, so a source still playing after a full second
    // must be repeating.
    Frames(60);  // well past the clip's length
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume(), 0.5f);
    sound->StopLooping();
    EXPECT_FALSE(loop->isPlaying());

    sound->SetEnabled(false);
    EXPECT_EQ(engine::Prefs::GetInt("sound_enabled", -1), 0);
    EXPECT_TRUE(Sound::IsMuted());
    EXPECT_TRUE(fx->mute() && loop->mute());
    // The loop source still has a clip from before, so what keeps it silent here is the sound flag
    // and not a missing clip.
    sound->Play(loop);  // a source's own clip starts only while sound is on
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(PlayerTest, MusicFadesToTheNewPieceAndFollowsItsFlag) {
    auto* go = engine::GameObject::Create("Music");
    auto* src = go->AddComponent<engine::AudioSource>();
    src->setLoop(true);
    auto* music = go->AddComponent<Music>();
    music->audioSource = src;
    auto old = Clip(1), main = Clip(1);
    // The list is indexed by the music type: None has no clip and MainMusic has the second entry.
    music->musicClips = {nullptr, main};
    src->setClip(old);
    // A piece has to be playing already, or there would be nothing to fade out. The source loops,
    // so the old piece does not end by itself during the fade.
    src->Play();

    music->Play(Music::Type::MainMusic);
    // Five steps of 0.2 a tenth of a second apart, then the new piece at full volume.
    Frames(3);
    EXPECT_LT(src->volume(), 1.f);
    EXPECT_EQ(src->clip(), old);
    int frames = FramesUntil([&] { return src->clip() == main; }, 120);
    // Five waits of 0.1 s are 30 frames; the three that ran before the count are added back.
    EXPECT_NEAR(frames + 3, 30, 2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume(), 1.f);
    EXPECT_EQ(music->currentType, Music::Type::MainMusic);

    // The second argument decides whether the change is applied now. With true the flag is stored
    // and the music stops in the same call.
    music->SetEnabled(false, true);
    EXPECT_EQ(engine::Prefs::GetInt("music_enabled", -1), 0);
    EXPECT_FALSE(src->isPlaying());
    music->SetEnabled(true, false);  // stored, the music left as it is
    EXPECT_FALSE(src->isPlaying());
    // Applies the stored flag to the source. The music need not start in the same frame, so the
    // test gives it up to a second.
    music->UpdateSetting();
    FramesUntil([&] { return src->isPlaying(); }, 60);
    EXPECT_TRUE(src->isPlaying());
    // The request is ignored and the current type stays, so the piece that was chosen before is
    // not forgotten.
    music->Play(Music::Type::None);  // nothing to play
    EXPECT_EQ(music->currentType, Music::Type::MainMusic);
}

}  // namespace
