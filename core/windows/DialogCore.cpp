/*
 * Runs the opening and closing that dialogs share, with isShowing as the state between them. Show
 * sets it when the animator rests in "Idle" or there is none; closing starts with BeginClose,
 * which clears it and covers the dialog, and PlayOut may then delay the rest until the hiding
 * animation has played. Update turns Escape into a Close for which PlayOut refuses to animate.
 */
#include "core/windows/DialogCore.h"

#include <algorithm>

#include "core/helpers/CUtils.h"
#include "core/timers/Timer.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

void DialogCore::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void DialogCore::Start() {
    engine::Handle<DialogCore> self(this);
    // The listener holds a handle rather than a bare pointer, so it does nothing once the dialog
    // is gone.
    completeClosedListener_ = onDialogCompleteClosed.AddListener([self] {
        if (self) self->OnDialogCompleteClosed();
    });
}

void DialogCore::Update() {
    if (!enableEscape || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!EscapeIsMine()) return;
    // At once: the same press brings up the host's quit question, which stands the game still,
    // and a hiding animation would stay frozen on the screen under it.
    closingAtOnce_ = true;
    Close();
    closingAtOnce_ = false;
}

// The stack owns the frame number, so its dialogs share it: one that answers in frame 50 stores
// 50, and another that becomes current in that frame is refused until a later one.
bool DialogCore::EscapeTurn(bool isCurrent, int64_t& stackBackKeyFrame) {
    if (!isCurrent || stackBackKeyFrame == engine::Time::frameCount()) return false;
    stackBackKeyFrame = engine::Time::frameCount();
    return true;
}

void DialogCore::Show() {
    gameObject()->SetActive(true);
    // A dialog without an animator opens at once (so it can close again); with one, only from
    // its resting state.
    if (!anim || IsIdle()) {
        isShowing = true;
        if (anim) anim->SetTrigger("show");
        AnnounceOpened();
    }
    if (enableAd) Timer::Schedule(this, 0.3f, [] { CUtils::ShowInterstitialAd(); });
}

// Reads the state afresh into info. Without an animator the answer is false, so Show tests for
// that case itself.
bool DialogCore::IsIdle() {
    if (!anim) return false;
    info = anim->GetCurrentAnimatorStateInfo(0);
    return info.IsName("Idle");
}

// On false, `then` has not been run or kept, and the caller must finish the close itself.
bool DialogCore::PlayOut(std::function<void()> then) {
    if (closingAtOnce_ || !anim || !IsIdle() || hidingAnimation.empty()) return false;
    anim->SetTrigger("hide");
    Timer::Schedule(this, anim->StateLength(hidingAnimation), std::move(then));
    return true;
}

bool DialogCore::BeginClose() {
    if (!isShowing) return false;
    isShowing = false;
    // A child stretched over the whole dialog: alpha 0 leaves it unseen, while raycastTarget makes
    // it take the presses.
    if (auto* rt = engine::ComponentCast<engine::ui::RectTransform>(transform())) {
        engine::ui::RectTransform* catcher = engine::ui::CreateRect("PressCatcher", rt);
        catcher->StretchToParent();
        auto* image = catcher->gameObject()->AddComponent<engine::ui::Image>();
        image->setColor(engine::Color(0, 0, 0, 0));
        image->raycastTarget = true;
    }
    return true;
}

void DialogCore::Hide() {
    gameObject()->SetActive(false);
    isShowing = false;
}

// Reached through the listener added in Start, which it takes off again, so raising the event once
// more does not come back here.
void DialogCore::OnDialogCompleteClosed() {
    onDialogCompleteClosed.RemoveListener(completeClosedListener_);
    completeClosedListener_ = 0;
}

engine::Animator* DialogCore::AddPopStates(DialogCore* dialog, float showLength, float hideLength,
                                           std::function<void()> rest, std::function<void(float)> show,
                                           std::function<void(float)> hide) {
    auto* a = dialog->GetComponent<engine::Animator>();
    if (!a) a = dialog->gameObject()->AddComponent<engine::Animator>();
    a->AddState("Idle", 1, true, [rest](float) { rest(); });
    a->AddState("Show", showLength, false, [show](float t) { show(std::clamp(t, 0.f, 1.f)); });
    a->AddState("Hide", hideLength, false, [hide](float t) { hide(std::clamp(t, 0.f, 1.f)); });
    a->AddTrigger("show");
    a->AddTrigger("hide");
    a->AddTransition("Idle", "Show").OnTrigger("show");
    // "Show" falls back to "Idle" by itself, because Show and PlayOut start their animations only
    // from there. "Hide" gets no way out: the dialog stays in its last pose.
    a->AddTransition("Show", "Idle").AtExitTime();
    a->AddTransition("Idle", "Hide").OnTrigger("hide");
    dialog->anim = a;
    dialog->hidingAnimation = "Hide";
    return a;
}
