/*
 * Runs the puzzle's dialogs and the stack that decides which of them is current. The controller
 * makes a dialog from its template, settles what happens to the one showing, then makes the new
 * one current and listens for its close. A closing dialog plays out first and then announces it,
 * and that announcement brings back the dialog below it. Callbacks may destroy the object that
 * runs them, so the code holds itself by a handle and tests it afterwards.
 */
#include "games/puzzle_ball/Dialog.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/Sound.h"

namespace MiniGames::PuzzleBall {

// A dialog its controller doesn't hold answers Escape by itself, which includes a replaced one
// still playing out. One on the stack must be current, and EscapeTurn also gets the controller's
// shared frame mark.
bool Dialog::EscapeIsMine() {
    DialogController* c = DialogController::instance.get();
    return !c || !c->Holds(this) || EscapeTurn(c->current.get() == this, c->backKeyFrame);
}

void Dialog::Close() {
    if (!BeginClose()) return;
    engine::Handle<Dialog> self(this);
    // When PlayOut returns false there is no ending to wait for, so Finish runs here instead of in
    // the callback.
    if (!PlayOut([self] {
            if (self) self->Finish();
        }))
        Finish();
}

void Dialog::Finish() {
    engine::Handle<Dialog> self(this);
    // The stack hears of the close while the dialog still exists, because its listener is given
    // the pointer and compares it with the current one.
    onDialogClosed.Invoke(this);
    if (self) engine::Destroy(gameObject());
    if (self) onDialogCompleteClosed.Invoke();
}

engine::Animator* Dialog::AddPopAnimator(Dialog* dialog, engine::Transform* card, engine::ui::Graphic* dim) {
    engine::Handle<engine::Transform> target(card);
    engine::Handle<engine::ui::Graphic> shade(dim);
    // The dim's own alpha is kept as the full value, and the fades multiply it, so a dim made at
    // 0.6 ends its fade-in at 0.6 and not at 1.
    const float dimAlpha = dim ? dim->alpha() : 0;
    auto draw = [target, shade, dimAlpha](float scale, float fade) {
        if (target) target->setLocalScale({scale, scale, 1});
        if (shade) shade->setAlpha(dimAlpha * fade);
    };
    using engine::tween::Ease;
    using engine::tween::Evaluate;
    // Showing grows the card from 0.6 to 1, passing 1 for a moment because of OutBack, and the dim
    // is full at half time (t * 2). Hiding at t = 0.5 gives a scale of 1 - 0.4 * 0.25 = 0.9 and
    // half the dim.
    return AddPopStates(
        dialog, 0.25f, 0.18f, [draw] { draw(1, 1); },
        [draw](float t) { draw(0.6f + 0.4f * Evaluate(Ease::OutBack, t), std::min(1.f, t * 2)); },
        [draw](float t) { draw(1 - 0.4f * Evaluate(Ease::InQuad, t), 1 - t); });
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
    // Another controller may have taken the static handle by now, and clearing it blindly would
    // lose that one.
    if (instance.get() == this) instance.reset();
}

Dialog* DialogController::GetDialog(DialogType type) {
    // The cast to an unsigned type makes a negative dialog type a huge index, so the one range
    // test covers both ends.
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
    // Dead handles go as well as the named dialog, so that after a close dialogs.back() is a
    // living dialog.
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
                // However late this close ends, OnOneDialogClosed finds that the dialog is no
                // longer current and returns, so nothing from below is brought back over the new
                // one.
                cur->Close();
                break;
            case DialogShow::STACK: cur->Hide(); break;
            default: break;
        }
    }
    current = dialog;
    // A dialog coming back is already on the stack with its listener; adding it again would give
    // it two entries and two announcements.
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
    // With A showing and B opened by STACK the list is [A, B]. When B closes, Forget leaves [A],
    // and A becomes current and is shown again. onDialogsOpened is called for such a return too.
    ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& message, std::function<void()> onYes,
                                       std::function<void()> onNo, DialogShow option) {
    Dialog* made = GetDialog(DialogType::YesNo);
    // A template of the wrong class is destroyed here, as it would otherwise stay under the
    // controller as an unused child.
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
