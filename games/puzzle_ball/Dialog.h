#pragma once
// The pipe puzzle's dialogs and the stack that shows them.
//
// A dialog rests in its animator's state "Idle"; the trigger "show" plays it in, "hide" plays it
// out, after which its object is destroyed. A dialog without an animator opens and closes at once.
// The stack's rules are the game's own: one replaced leaves it at once, and a closing dialog
// leaves it once it has played out.
// How a new dialog meets the one showing:
//   DONT_SHOW_IF_OTHERS_SHOWING  the new one is dropped
//   REPLACE_CURRENT              the current one closes and leaves the stack at once
//   STACK                        the current one hides and comes back when the new one closes
//   SHOW_PREVIOUS                (the stack's own) shows a stacked dialog again
//   OVER_CURRENT                 the new one opens over the current one, which stays
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/windows/DialogCore.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

namespace engine {
class Transform;
namespace ui {
class Graphic;
class Text;
}
}  // namespace engine

namespace MiniGames::PuzzleBall {

enum class DialogType : int32_t {
    PromoteQuit = 0,
    PromotePopup = 1,
    QuitGame = 2,
    Pause = 3,
    Settings = 4,
    YesNo = 5,
    Ok = 6,
    Shop = 7,
    InviteFriends = 8,
    RateGame = 9,
    Win = 10,
    UnlockPackage = 11,
    SkipLevel = 12,
};

enum class DialogShow : int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

// Shows no advert; tells its stack it closed only once it has played out.
class Dialog : public DialogCore {
public:
    engine::ui::Event<Dialog*> onDialogOpened;
    engine::ui::Event<Dialog*> onDialogClosed;
    DialogType dialogType = DialogType::PromoteQuit;

    Dialog() { enableAd = false; }

    void Close() override;

    // Gives the dialog an animator with "Idle", "Show" (the card grows in with a small overshoot
    // while the dim fades in) and "Hide" (the reverse), and names "Hide" its hiding animation.
    static engine::Animator* AddPopAnimator(Dialog* dialog, engine::Transform* card, engine::ui::Graphic* dim);

protected:
    void AnnounceOpened() override { onDialogOpened.Invoke(this); }
    // Under its controller only the current dialog answers.
    bool EscapeIsMine() override;

private:
    void Finish();
};

class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick, onNoClick;
    engine::Handle<engine::ui::Text> title, message;
    virtual void OnYesClick();
    virtual void OnNoClick();
};

class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;
    engine::Handle<engine::ui::Text> title, message;
    virtual void OnOkClick();
};

class DialogController : public engine::Component {
public:
    static inline engine::Handle<DialogController> instance;

    engine::Handle<Dialog> current;
    // Template paths by DialogType (empty: the type has none).
    std::vector<std::string> baseDialogs;
    std::function<void()> onDialogsOpened, onDialogsClosed;
    std::vector<engine::Handle<Dialog>> dialogs;  // the stack, top at the back
    int64_t backKeyFrame = -1;  // the frame in which Escape last closed one of its dialogs

    void Awake() override;
    void OnDestroy() override;

    // A new dialog from the type's template, under this controller; null (logged) without one.
    Dialog* GetDialog(DialogType type);
    void ShowDialog(DialogType type, DialogShow option);
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& message, std::function<void()> onYes,
                         std::function<void()> onNo, DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& message, std::function<void()> onOk, DialogShow option);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return static_cast<bool>(current); }
    bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }
    bool Holds(const Dialog* d) const;

private:
    void OnOneDialogClosed(Dialog* dialog);
    void Forget(Dialog* dialog);
};

}  // namespace MiniGames::PuzzleBall
