#pragma once
// A dialog with show and hide animations. Its animator rests in the state "Idle"; the trigger
// "show" plays it in and "hide" plays it out, after which the object is destroyed.
//
//   auto* d = root->AddComponent<Dialog>();
//   Dialog::AddPopAnimator(d, panel);          // Idle / Show / Hide scaling the panel
//   d->Show();  ...  d->Close();               // Escape closes it too
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Event.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

enum class DialogType : int32_t { QuitGame = 0, Pause = 1, Settings = 2, YesNo = 3, Ok = 4, Shop = 5, Win = 6, RateGame = 7 };

class Dialog : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    // The animator state that plays the dialog out; its clip length delays the destroy.
    std::string hidingAnimation;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> message;
    engine::ui::Event<Dialog*> onDialogOpened;
    engine::ui::Event<Dialog*> onDialogClosed;
    engine::ui::Event<> onDialogCompleteClosed;
    engine::ui::Event<Dialog*> onButtonCloseClicked;
    DialogType dialogType = DialogType::QuitGame;
    bool enableAd = true;
    bool enableEscape = true;
    engine::AnimatorStateInfo info;  // the animator's state as last read

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Show();
    virtual void Close();
    virtual void OnDialogCompleteClosed();

    bool IsIdle();
    void DoClose();
    void Hide();
    bool IsShowing() const { return isShowing; }
    void PlayButton();

    // Gives the dialog's object an animator with the states "Idle" (resting, default), "Show"
    // (the panel grows from nothing) and "Hide" (it shrinks away), and names "Hide" as the
    // hiding animation.
    static engine::Animator* AddPopAnimator(Dialog* dialog, engine::Transform* panel, float showLength = 0.25f,
                                            float hideLength = 0.2f);

protected:
    bool isShowing = false;

private:
    int completeClosedListener_ = 0;
};
