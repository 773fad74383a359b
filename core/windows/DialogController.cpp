/*
 * Creates dialogs from templates and decides which one is on screen. ShowDialog makes a dialog
 * current and lists it in `dialogs`, in the order of showing. The close listener it attaches leads
 * back to OnOneDialogClosed, which drops the closed dialog and brings back the one below. For
 * that, `current` and the last entry of `dialogs` have to match.
 */
#include "core/windows/DialogController.h"

#include "core/helpers/DebugUtil.h"
#include "core/windows/YesNoDialog.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"

namespace {
bool Alive(const Dialog* d) { return d && !d->IsDestroying() && !d->gameObject()->IsDestroying(); }
}  // namespace

void DialogController::Awake() { instance = this; }

void DialogController::OnDestroy() {
    // Another controller may have taken over `instance` by now, and its entry has to stay.
    if (instance.get() == this) instance = {};
}

Dialog* DialogController::GetDialog(DialogType type) {
    auto index = static_cast<size_t>(type);
    if (index >= baseDialogs.size() || baseDialogs[index].empty()) {
        DebugUtil::Error("DialogController: no dialog template for type " + std::to_string(index));
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(baseDialogs[index]);
    Dialog* dialog = copy ? copy->GetComponent<Dialog>() : nullptr;
    if (!dialog) {
        DebugUtil::Error("DialogController: template " + baseDialogs[index] + " carries no dialog");
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    dialog->dialogType = type;
    return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!Alive(dialog)) return;
    if (current) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The refused dialog already exists as an object, so it is destroyed rather than
                // left in the scene.
                engine::Destroy(dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT:
                // Close reports back to OnOneDialogClosed before it returns; the flag stops that
                // call from showing the dialog below.
                replacing_ = true;
                current->Close();
                replacing_ = false;
                break;
            case DialogShow::STACK:
                current->Hide();
                break;
            case DialogShow::SHOW_PREVIOUS:
            case DialogShow::OVER_CURRENT:
                break;
        }
    }
    current = dialog;
    // A dialog coming back is still in `dialogs` with its listeners attached; adding them again
    // would handle one close twice.
    if (option != DialogShow::SHOW_PREVIOUS) {
        // The listeners hold a handle, since the dialog can outlive this controller.
        engine::Handle<DialogController> self(this);
        dialog->onDialogOpened.AddListener([self](Dialog* d) {
            if (self) self->OnOneDialogOpened(d);
        });
        dialog->onDialogClosed.AddListener([self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        });
        dialogs.emplace_back(dialog);
    }
    dialog->Show();
    if (onDialogsOpened) onDialogsOpened();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& message,
                                       std::function<void()> onYesClick, std::function<void()> onNoClick,
                                       DialogShow option) {
    Dialog* d = GetDialog(DialogType::YesNo);
    auto* yesNo = dynamic_cast<YesNoDialog*>(d);
    if (!yesNo) {
        if (d) {
            DebugUtil::Error("DialogController: the yes/no template carries no yes/no dialog");
            engine::Destroy(d->gameObject());
        }
        return;
    }
    if (yesNo->title) yesNo->title->setText(title);
    if (yesNo->message) yesNo->message->setText(message);
    yesNo->onYesClick = std::move(onYesClick);
    yesNo->onNoClick = std::move(onNoClick);
    ShowDialog(yesNo, option);
}

void DialogController::CloseCurrentDialog() {
    if (current) current->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (current && current->dialogType == type) current->Close();
}

bool DialogController::Holds(const Dialog* dialog) const {
    for (const auto& d : dialogs)
        if (d.get() == dialog) return true;
    return false;
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // A dialog closing underneath the current one changes nothing yet; its entry goes once it is
    // last and no longer alive.
    if (!current || dialog != current.get()) return;
    current = {};
    // The current dialog is the last entry, so this removes the closed one. From A, B, closing B
    // leaves A, which is shown again; when C replaces B, A stays listed unseen and C follows it.
    if (!dialogs.empty()) dialogs.pop_back();
    // A dialog of the stack may have gone some other way (closed by its own Escape, destroyed).
    while (!dialogs.empty() && !Alive(dialogs.back().get())) dialogs.pop_back();
    if (dialogs.empty()) {
        if (onDialogsClosed) onDialogsClosed();
    } else if (!replacing_) {
        // The new dialog takes the closed one's place; the one below stays hidden under it.
        ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
    }
}
