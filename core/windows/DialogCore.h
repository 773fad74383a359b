#pragma once
// What every dialog does whatever stack shows it: it opens from its animator's resting state
// "Idle" (trigger "show") or at once without an animator, plays out with "hide", hides under
// another and closes on Escape (the back key: at once, one dialog a press) when its stack lets
// it. The class built on it says how it closes, what it tells its listeners and which stack it
// belongs to.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Event.h"

class DialogCore : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    // The animator state that plays the dialog out; its clip length delays the destroy.
    std::string hidingAnimation;
    engine::ui::Event<> onDialogCompleteClosed;
    bool enableAd = true;
    bool enableEscape = true;
    engine::AnimatorStateInfo info;  // the animator's state as last read

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Show();
    virtual void Close() = 0;
    virtual void OnDialogCompleteClosed();

    bool IsIdle();
    void Hide();
    bool IsShowing() const { return isShowing; }

    // Gives the dialog's object an animator (the one it has, else a new one) with the states
    // "Idle" (resting, default), "Show" and "Hide" with their triggers, each state drawn by its
    // function of the state's time from 0 to 1, and names "Hide" as the hiding animation.
    static engine::Animator* AddPopStates(DialogCore* dialog, float showLength, float hideLength,
                                          std::function<void()> rest, std::function<void(float)> show,
                                          std::function<void(float)> hide);

protected:
    bool isShowing = false;

    // Tells the dialog's own listeners that it opened.
    virtual void AnnounceOpened() = 0;
    // Whether this press of Escape is this dialog's to answer.
    virtual bool EscapeIsMine() { return true; }
    // One press closes one dialog: under a stack only its current dialog answers, and a dialog
    // that becomes current in the same frame waits for the next press.
    static bool EscapeTurn(bool isCurrent, int64_t& stackBackKeyFrame);
    // Plays the hiding animation and runs `then` once it has played, where the dialog rests in
    // "Idle" and has one; false (nothing done) otherwise.
    bool PlayOut(std::function<void()> then);
    // The start of every close: false when the dialog is not showing. From here on the dialog
    // takes every press over it and answers none, so a quick second tap on the button that
    // closed it (or on any other) does nothing while it plays out.
    bool BeginClose();

private:
    int completeClosedListener_ = 0;
    bool closingAtOnce_ = false;  // the back key closes without the hiding animation
};
