#pragma once
// The pipe puzzle's sound switch: one switch for its music and its sound effects together,
// mirrored into the hall's shared sound setting. It sits on the kit's speaker toggle, which is
// on (crossed out) while the sound is off.
#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Toggle;
}

namespace MiniGames::PuzzleBall {

class ButtonMusicToggle : public engine::Component {
public:
    bool state() const { return state_; }
    // A click: the button sound, the state flips, then music, effects and the shared setting.
    void OnClick();

    void Start() override;

private:
    void Apply();
    void ShowState();
    bool state_ = true;
    engine::Handle<engine::ui::Toggle> toggle_;
    Subscriptions subs_;
};

}  // namespace MiniGames::PuzzleBall
