#include "core/windows/Dialog.h"

#include "core/windows/DialogController.h"
#include "core/sound/Sound.h"
#include "engine/tween/Ease.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

bool Dialog::EscapeIsMine() {
    DialogController* c = DialogController::instance.get();
    return !c || !c->Holds(this) || EscapeTurn(c->current.get() == this, c->backKeyFrame);
}

void Dialog::Close() {
    if (!BeginClose()) return;
    engine::Handle<Dialog> self(this);
    if (PlayOut([self] {
            if (self) self->DoClose();
        })) {
        onDialogClosed.Invoke(this);
        return;
    }
    // Closing at once: listeners hear of it while the dialog still exists (outside a frame the
    // destroy is not deferred).
    onDialogCompleteClosed.Invoke();
    if (self) onDialogClosed.Invoke(this);
    if (self) engine::Destroy(gameObject());
}

void Dialog::DoClose() {
    engine::Handle<Dialog> self(this);
    onDialogCompleteClosed.Invoke();
    if (self) engine::Destroy(gameObject());
}

void Dialog::PlayButton() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

engine::Animator* Dialog::AddPopAnimator(Dialog* dialog, engine::Transform* panel, float showLength, float hideLength) {
    engine::Handle<engine::Transform> target(panel);
    auto scale = [target](float s) {
        if (target) target->setLocalScale({s, s, 1});
    };
    // Overshoots a little and settles, as every panel of the box pops in; shrinks faster and faster.
    using engine::tween::Ease;
    return AddPopStates(
        dialog, showLength, hideLength, [scale] { scale(1); },
        [scale](float t) { scale(engine::tween::Evaluate(Ease::OutBack, t)); },
        [scale](float t) { scale(1 - engine::tween::Evaluate(Ease::OutQuad, t)); });
}
