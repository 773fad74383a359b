#pragma once
// A dialog with show and hide animations. Its animator rests in the state "Idle"; the trigger
// "show" plays it in and "hide" plays it out, after which the object is destroyed.
//
//   auto* d = root->AddComponent<Dialog>();
//   Dialog::AddPopAnimator(d, panel);          // Idle / Show / Hide scaling the panel
//   d->Show();  ...  d->Close();               // Escape closes it too
#include <cstdint>
#include <string>

#include "core/windows/DialogCore.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

enum class DialogType : int32_t { QuitGame = 0, Pause = 1, Settings = 2, YesNo = 3, Ok = 4, Shop = 5, Win = 6, RateGame = 7 };

class Dialog : public DialogCore {
public:
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> message;
    engine::ui::Event<Dialog*> onDialogOpened;
    engine::ui::Event<Dialog*> onDialogClosed;
    engine::ui::Event<Dialog*> onButtonCloseClicked;
    DialogType dialogType = DialogType::QuitGame;

    void Close() override;

    void DoClose();
    void PlayButton();

    // Gives the dialog's object an animator with the states "Idle" (resting, default), "Show"
    // (the panel grows from nothing) and "Hide" (it shrinks away), and names "Hide" as the
    // hiding animation.
    static engine::Animator* AddPopAnimator(Dialog* dialog, engine::Transform* panel, float showLength = 0.25f,
                                            float hideLength = 0.2f);

protected:
    void AnnounceOpened() override { onDialogOpened.Invoke(this); }
    // Under the dialog controller only its current dialog answers.
    bool EscapeIsMine() override;
};
