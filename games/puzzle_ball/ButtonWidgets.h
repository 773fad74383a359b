#pragma once
// The pipe puzzle's small button widgets. Each sits on an object with a button (the toggles on
// one with a toggle) and binds its click when it is made; a click plays the button sound first.
//
//   ButtonOpenDialog    shows a dialog of its type with its option
//   ButtonReplay        reloads the scene, after a yes/no question when asked to
//   ButtonGotoScene     stops the looping sound and the music, then the level select
//   ButtonPause         fades to the level select
//   ButtonPlay          the button sound only
//   ButtonQuitGame      quits the app
//   ButtonRate          stores "rate_game" (scrambled); nothing reads it
//   ButtonSoundToggle   sound effects on or off ("sound_enabled"), an on and an off picture
//   ToggleSound         the same on a toggle
//   ToggleMusic         music on or off ("music_enabled") on a toggle
// None of these touches the hall's shared sound setting; the game's one switch for both is
// ButtonMusicToggle.
#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/puzzle_ball/Dialog.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace MiniGames::PuzzleBall {

class MyButton : public engine::Component {
public:
    void Awake() override;
    virtual void OnButtonClick();

protected:
    engine::Handle<engine::ui::Button> button_;
    Subscriptions subs_;
};

// A button with an on and an off state, flipped by each click; its picture for each state is a
// child object shown only in that state.
class TButton : public MyButton {
public:
    bool isOn = true;
    engine::Handle<engine::GameObject> on, off;

    void OnButtonClick() override;
    void UpdateState();
};

class ButtonOpenDialog : public MyButton {
public:
    DialogType dialogType = DialogType::Ok;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    void OnButtonClick() override;
};

class ButtonReplay : public MyButton {
public:
    bool showConfirmDialog = false;
    bool useScreenFader = true;
    static constexpr const char* kQuestion = "Do you want to replay the game ?";
    void OnButtonClick() override;
    // The scene again, by its name as a scene type (through the fader when asked); a scene that
    // is no scene type is loaded again at once by its name.
    void Replay();
};

class ButtonGotoScene : public MyButton {
public:
    void OnButtonClick() override;
};

class ButtonPause : public MyButton {
public:
    void OnButtonClick() override;
};

class ButtonPlay : public MyButton {
public:
    int gotoIndex = 0;          // not read
    bool useScreenFader = true;  // not read
};

class ButtonQuitGame : public MyButton {
public:
    void OnButtonClick() override;
};

class ButtonRate : public MyButton {
public:
    static constexpr const char* kRateKey = "rate_game";
    void OnButtonClick() override;
};

class ButtonSoundToggle : public TButton {
public:
    void Start() override;
    void OnButtonClick() override;
};

// A toggle's on state is the setting's.
class ToggleSound : public engine::Component {
public:
    void Start() override;
    void OnValueChanged(bool isOn);

private:
    Subscriptions subs_;
};

class ToggleMusic : public engine::Component {
public:
    void Start() override;
    void OnValueChanged(bool isOn);

private:
    Subscriptions subs_;
};

// Sound effects or music on or off, through the players when they exist, else straight to the
// stored flag.
void SetSoundEnabled(bool on);
void SetMusicEnabled(bool on);

}  // namespace MiniGames::PuzzleBall
