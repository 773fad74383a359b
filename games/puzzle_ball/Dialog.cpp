#include "games/puzzle_ball/Dialog.h"

#include <algorithm>

#include "core/timers/Timer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/Sound.h"

namespace MiniGames::PuzzleBall {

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
    // Without an animator the dialog is open at once, so it can close again.
    if (!anim || IsIdle()) {
        isShowing = true;
        if (anim) anim->SetTrigger("show");
        onDialogOpened.Invoke(this);
    }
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
            if (self) self->Finish();
        });
        return;
    }
    Finish();
}

void Dialog::Finish() {
    engine::Handle<Dialog> self(this);
    onDialogClosed.Invoke(this);
    if (self) engine::Destroy(gameObject());
    if (self) onDialogCompleteClosed.Invoke();
}

void Dialog::Hide() {
    gameObject()->SetActive(false);
    isShowing = false;
}

void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.RemoveListener(completeClosedListener_);
    completeClosedListener_ = 0;
}

engine::Animator* Dialog::AddPopAnimator(Dialog* dialog, engine::Transform* card, engine::ui::Graphic* dim) {
    auto* a = dialog->gameObject()->AddComponent<engine::Animator>();
    engine::Handle<engine::Transform> target(card);
    engine::Handle<engine::ui::Graphic> shade(dim);
    const float dimAlpha = dim ? dim->alpha() : 0;
    auto draw = [target, shade, dimAlpha](float scale, float fade) {
        if (target) target->setLocalScale({scale, scale, 1});
        if (shade) shade->setAlpha(dimAlpha * fade);
    };
    using engine::tween::Ease;
    using engine::tween::Evaluate;
    a->AddState("Idle", 1, true, [draw](float) { draw(1, 1); });
    a->AddState("Show", 0.25f, false, [draw](float t) {
        t = std::clamp(t, 0.f, 1.f);
        draw(0.6f + 0.4f * Evaluate(Ease::OutBack, t), std::min(1.f, t * 2));
    });
    a->AddState("Hide", 0.18f, false, [draw](float t) {
        t = std::clamp(t, 0.f, 1.f);
        draw(1 - 0.4f * Evaluate(Ease::InQuad, t), 1 - t);
    });
    a->AddTrigger("show");
    a->AddTrigger("hide");
    a->AddTransition("Idle", "Show").OnTrigger("show");
    a->AddTransition("Show", "Idle").AtExitTime();
    a->AddTransition("Idle", "Hide").OnTrigger("hide");
    dialog->anim = a;
    dialog->hidingAnimation = "Hide";
    return a;
}

// An answer's action may load a scene at once, which takes the dialog with it.
void YesNoDialog::OnYesClick() {
    engine::Handle<YesNoDialog> self(this);
    if (onYesClick) onYesClick();
    Sound::Click();
    if (self) Close();
}

void YesNoDialog::OnNoClick() {
    engine::Handle<YesNoDialog> self(this);
    if (onNoClick) onNoClick();
    Sound::Click();
    if (self) Close();
}

void OkDialog::OnOkClick() {
    engine::Handle<OkDialog> self(this);
    Sound::Click();
    if (onOkClick) onOkClick();
    Sound::Click();
    if (self) Close();
}

// ---------------------------------------------------------------- the stack

void DialogController::Awake() { instance = this; }

void DialogController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

Dialog* DialogController::GetDialog(DialogType type) {
    const auto i = static_cast<size_t>(type);
    if (i >= baseDialogs.size() || baseDialogs[i].empty()) {
        engine::LogError("puzzle ball: no dialog template of type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    engine::GameObject* go = engine::World::Get().Instantiate(baseDialogs[i], transform());
    Dialog* d = go ? go->GetComponent<Dialog>() : nullptr;
    if (!d) {
        engine::LogError("puzzle ball: the template " + baseDialogs[i] + " carries no dialog");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    d->dialogType = type;
    return d;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
    if (Dialog* d = GetDialog(type)) ShowDialog(d, option);
}

bool DialogController::Holds(const Dialog* d) const {
    return std::any_of(dialogs.begin(), dialogs.end(), [d](const engine::Handle<Dialog>& h) { return h.get() == d; });
}

void DialogController::Forget(Dialog* dialog) {
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [dialog](const engine::Handle<Dialog>& h) { return !h || h.get() == dialog; }),
                  dialogs.end());
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    if (Dialog* cur = current.get()) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                engine::Destroy(dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT:
                // Off the stack now, whenever its hide animation ends.
                current.reset();
                Forget(cur);
                cur->Close();
                break;
            case DialogShow::STACK: cur->Hide(); break;
            default: break;
        }
    }
    current = dialog;
    if (option != DialogShow::SHOW_PREVIOUS) {
        engine::Handle<DialogController> self(this);
        dialog->onDialogClosed.AddListener([self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        });
        dialogs.emplace_back(dialog);
    }
    dialog->Show();
    if (onDialogsOpened) onDialogsOpened();
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    if (dialog != current.get()) return;
    current.reset();
    Forget(dialog);
    if (dialogs.empty()) {
        if (onDialogsClosed) onDialogsClosed();
        return;
    }
    ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& message, std::function<void()> onYes,
                                       std::function<void()> onNo, DialogShow option) {
    Dialog* made = GetDialog(DialogType::YesNo);
    auto* d = dynamic_cast<YesNoDialog*>(made);
    if (!d) {
        if (made) engine::Destroy(made->gameObject());
        return;
    }
    if (d->title) d->title->setText(title);
    if (d->message) d->message->setText(message);
    d->onYesClick = std::move(onYes);
    d->onNoClick = std::move(onNo);
    ShowDialog(d, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& message, std::function<void()> onOk,
                                    DialogShow option) {
    Dialog* made = GetDialog(DialogType::Ok);
    auto* d = dynamic_cast<OkDialog*>(made);
    if (!d) {
        if (made) engine::Destroy(made->gameObject());
        return;
    }
    if (d->title) d->title->setText(title);
    if (d->message) d->message->setText(message);
    d->onOkClick = std::move(onOk);
    ShowDialog(d, option);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* d = current.get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (current && current->dialogType == type) current->Close();
}

}  // namespace MiniGames::PuzzleBall
