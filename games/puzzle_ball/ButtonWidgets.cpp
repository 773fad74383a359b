/*
 * Gives the puzzle's buttons and toggles their actions: sound and music switches, dialogs, replay,
 * scene changes and quitting. MyButton binds the click in Awake and plays the click sound, and the
 * derived buttons call its OnButtonClick before their own work. The switches all end in
 * SetSoundEnabled or SetMusicEnabled, which use the live player if there is one and the stored
 * preference if not.
 */
#include "games/puzzle_ball/ButtonWidgets.h"

#include "core/scenes/SceneMgr.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/Utils.h"

namespace MiniGames::PuzzleBall {

// With no Sound object present, the choice goes straight to the preference, so it is not lost.
void SetSoundEnabled(bool on) {
    if (Sound* s = Sound::instance.get())
        s->SetEnabled(on);
    else
        ScrambledPrefs::SetBool(Sound::kEnabledKey, on);
}

void SetMusicEnabled(bool on) {
    if (Music* m = Music::instance.get())
        m->SetEnabled(on, true);
    else
        ScrambledPrefs::SetBool(Music::kEnabledKey, on);
}

void MyButton::Awake() {
    button_ = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button_.get()) {
        engine::Handle<MyButton> self(this);
        subs_.Bind(b, b->onClick, [self] {
            if (self) self->OnButtonClick();
        });
    }
}

void MyButton::OnButtonClick() {
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
}

void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    // Flipped before the base call returns, so a derived button such as ButtonSoundToggle reads
    // the new value in isOn.
    isOn = !isOn;
    UpdateState();
}

void TButton::UpdateState() {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(dialogType, dialogShow);
}

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    if (!showConfirmDialog) {
        Replay();
        return;
    }
    DialogController* dc = DialogController::instance.get();
    if (!dc) return;
    // The answer may come after this button is destroyed, so the callback tests a handle. Replay
    // runs only on yes; the other answer has no callback.
    engine::Handle<ButtonReplay> self(this);
    dc->ShowYesNoDialog(engine::l10n::Translate("Orlaven/重玩"), engine::l10n::Translate(std::string("Orlaven/") + kQuestion),
                        [self] {
                            if (self) self->Replay();
                        },
                        nullptr, DialogShow::STACK);
}

void ButtonReplay::Replay() {
    engine::World& world = engine::World::Get();
    const std::string name = world.activeSceneName();
    // A scene name that matches a scene type reloads through CUtils, which takes the fader choice;
    // another name is loaded directly, with a warning.
    if (std::optional<E_SceneType> type = ParseSceneType(name)) {
        CUtils::LoadScene(*type, useScreenFader);
        return;
    }
    engine::LogWarning("puzzle ball: the scene " + name + " is no scene type; loading it again without the fader");
    world.LoadScene(name);
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    // Looping effects and music are stopped before the scene change is asked for.
    if (Sound* s = Sound::instance.get()) s->StopLooping();
    if (Music* m = Music::instance.get()) m->Stop();
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(E_SceneType::PuzzleBall_SelectLevel, true);
    else
        CUtils::LoadScene(E_SceneType::PuzzleBall_SelectLevel, true);
}

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(E_SceneType::PuzzleBall_SelectLevel, true);
}

void ButtonQuitGame::OnButtonClick() {
    MyButton::OnButtonClick();
    engine::World::Get().RequestQuit();
}

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    ScrambledPrefs::SetBool(kRateKey, true);
}

void ButtonSoundToggle::Start() {
    isOn = Sound::IsEnabled();
    // Shows the stored state without going through OnButtonClick, so no sound plays and nothing is
    // flipped.
    UpdateState();
}

void ButtonSoundToggle::OnButtonClick() {
    TButton::OnButtonClick();
    SetSoundEnabled(isOn);
}

void ToggleSound::Start() {
    engine::ui::Toggle* t = GetComponent<engine::ui::Toggle>();
    if (!t) return;
    // Set silently and before binding, so showing the current state does not write it back through
    // OnValueChanged.
    t->SetIsOnWithoutNotify(Sound::IsEnabled());
    engine::Handle<ToggleSound> self(this);
    subs_.Bind(t, t->onValueChanged, [self](bool v) {
        if (self) self->OnValueChanged(v);
    });
}

void ToggleSound::OnValueChanged(bool isOn) { SetSoundEnabled(isOn); }

void ToggleMusic::Start() {
    engine::ui::Toggle* t = GetComponent<engine::ui::Toggle>();
    if (!t) return;
    // Silent for the same reason as in ToggleSound: only a later change should reach
    // SetMusicEnabled.
    t->SetIsOnWithoutNotify(Music::IsEnabled());
    engine::Handle<ToggleMusic> self(this);
    subs_.Bind(t, t->onValueChanged, [self](bool v) {
        if (self) self->OnValueChanged(v);
    });
}

void ToggleMusic::OnValueChanged(bool isOn) { SetMusicEnabled(isOn); }

}  // namespace MiniGames::PuzzleBall
