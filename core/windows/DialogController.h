#pragma once
// Opens dialogs from templates by type and keeps the stack of dialogs opened over each other.
// How a new dialog meets the one showing:
//   DONT_SHOW_IF_OTHERS_SHOWING  the new one is dropped
//   REPLACE_CURRENT              the current one closes (one stacked below it stays hidden)
//   STACK                        the current one hides and comes back when the new one closes
//   SHOW_PREVIOUS                (internal) shows a dialog of the stack again
//   OVER_CURRENT                 the new one opens over the current one, which stays
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/windows/Dialog.h"

enum class DialogShow : int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

class DialogController : public engine::Component {
public:
    static inline engine::Handle<DialogController> instance;

    engine::Handle<Dialog> current;
    // Template paths indexed by DialogType; each builds an object carrying a Dialog.
    std::vector<std::string> baseDialogs;
    std::function<void()> onDialogsOpened;
    std::function<void()> onDialogsClosed;
    std::vector<engine::Handle<Dialog>> dialogs;  // the stack, top at the back
    int64_t backKeyFrame = -1;  // the frame in which a dialog of the stack last closed on Escape

    void Awake() override;
    void OnDestroy() override;

    // A new copy of the type's template; null (logged) when the type has none.
    Dialog* GetDialog(DialogType type);
    void ShowDialog(DialogType type, DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& message, std::function<void()> onYesClick,
                         std::function<void()> onNoClick, DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return static_cast<bool>(current); }
    bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

    // Whether the dialog is on the stack (showing or hidden under another).
    bool Holds(const Dialog* dialog) const;

    void OnOneDialogOpened(Dialog* dialog) {}
    void OnOneDialogClosed(Dialog* dialog);

private:
    bool replacing_ = false;  // the current dialog closes to make room for a new one
};
