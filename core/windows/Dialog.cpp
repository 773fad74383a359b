#include "core/windows/Dialog.h"

#include <algorithm>

#include "core/helpers/CUtils.h"
#include "core/windows/DialogController.h"
#include "core/sound/Sound.h"
#include "core/timers/Timer.h"
#include "engine/tween/Ease.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

void Dialog::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Dialog::Start() {
    engine::Handle<Dialog> self(this);
    completeClosedListener_ = onDialogCompleteClosed.AddListener([self] {
        if (self) self->OnDialogCompleteClosed();
    });
}

void Dialog::Update() {
    if (!enableEscape || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // One press closes one dialog: under a controller only its current dialog answers, and a
    // dialog that becomes current in the same frame waits for the next press.
    if (DialogController* c = DialogController::instance.get(); c && c->Holds(this)) {
        if (c->current.get() != this || c->backKeyFrame == engine::Time::frameCount()) return;
        c->backKeyFrame = engine::Time::frameCount();
    }
    Close();
}

void Dialog::Show() {
    gameObject()->SetActive(true);
    // A dialog without an animator opens at once; with one, only from its resting state.
    if (!anim || IsIdle()) {
        isShowing = true;
        if (anim) anim->SetTrigger("show");
        onDialogOpened.Invoke(this);
    }
    if (enableAd) Timer::Schedule(this, 0.3f, [] { CUtils::ShowInterstitialAd(); });
}

bool Dialog::IsIdle() {
    if (!anim) return false;
    info = anim->GetCurrentAnimatorStateInfo(0);
    return info.IsName("Idle");
}

void Dialog::Close() {
    if (!isShowing) return;
    isShowing = false;
    if (anim && IsIdle() && !hidingAnimation.empty()) {
        anim->SetTrigger("hide");
        engine::Handle<Dialog> self(this);
        Timer::Schedule(this, anim->StateLength(hidingAnimation), [self] {
            if (self) self->DoClose();
        });
        onDialogClosed.Invoke(this);
        return;
    }
    // Closing at once: listeners hear of it while the dialog still exists (outside a frame the
    // destroy is not deferred).
    engine::Handle<Dialog> self(this);
    onDialogCompleteClosed.Invoke();
    if (self) onDialogClosed.Invoke(this);
    if (self) engine::Destroy(gameObject());
}

void Dialog::DoClose() {
    engine::Handle<Dialog> self(this);
    onDialogCompleteClosed.Invoke();
    if (self) engine::Destroy(gameObject());
}

void Dialog::Hide() {
    gameObject()->SetActive(false);
    isShowing = false;
}

void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.RemoveListener(completeClosedListener_);
    completeClosedListener_ = 0;
}

void Dialog::PlayButton() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

engine::Animator* Dialog::AddPopAnimator(Dialog* dialog, engine::Transform* panel, float showLength, float hideLength) {
    auto* a = dialog->GetComponent<engine::Animator>();
    if (!a) a = dialog->gameObject()->AddComponent<engine::Animator>();
    engine::Handle<engine::Transform> target(panel);
    auto scale = [target](float s) {
        if (target) target->setLocalScale({s, s, 1});
    };
    // Overshoots a little and settles, as every panel of the box pops in; shrinks faster and faster.
    using engine::tween::Ease;
    a->AddState("Idle", 1, true, [scale](float) { scale(1); });
    a->AddState("Show", showLength, false,
                [scale](float t) { scale(engine::tween::Evaluate(Ease::OutBack, std::clamp(t, 0.f, 1.f))); });
    a->AddState("Hide", hideLength, false,
                [scale](float t) { scale(1 - engine::tween::Evaluate(Ease::OutQuad, std::clamp(t, 0.f, 1.f))); });
    a->AddTrigger("show");
    a->AddTrigger("hide");
    a->AddTransition("Idle", "Show").OnTrigger("show");
    a->AddTransition("Show", "Idle").AtExitTime();
    a->AddTransition("Idle", "Hide").OnTrigger("hide");
    dialog->anim = a;
    dialog->hidingAnimation = "Hide";
    return a;
}
