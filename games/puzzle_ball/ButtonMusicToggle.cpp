/*
 * Keeps one on/off state for music and effects in step with the shared SoundMgr setting: Start
 * reads, applies and shows it, and a change of the toggle flips it and passes it on.
 */
#include "games/puzzle_ball/ButtonMusicToggle.h"

#include "core/sound/SoundMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Toggle.h"
#include "games/puzzle_ball/ButtonWidgets.h"
#include "games/puzzle_ball/Sound.h"

namespace MiniGames::PuzzleBall {

void ButtonMusicToggle::Start() {
    state_ = TolvaneFrameWork::SoundMgr::Sound();
    Apply();
    toggle_ = GetComponent<engine::ui::Toggle>();
    ShowState();
    if (engine::ui::Toggle* t = toggle_.get()) {
        engine::Handle<ButtonMusicToggle> self(this);
        subs_.Bind(t, t->onValueChanged, [self](bool) {
            if (self) self->OnClick();
        });
    }
}

void ButtonMusicToggle::OnClick() {
    Sound::Click();
    state_ = !state_;
    ShowState();
    Apply();
    TolvaneFrameWork::SoundMgr::SetSound(state_);
}

void ButtonMusicToggle::Apply() {
    SetMusicEnabled(state_);
    SetSoundEnabled(state_);
}

void ButtonMusicToggle::ShowState() {
    // Set silently, because a notification would run OnClick again and flip state_ back.
    if (engine::ui::Toggle* t = toggle_.get()) t->SetIsOnWithoutNotify(!state_);
}

}  // namespace MiniGames::PuzzleBall
