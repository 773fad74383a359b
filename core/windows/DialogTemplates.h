#pragma once
// Dialogs in the box's look, for scenes that carry a DialogController: a dimmed backdrop, a
// rounded card with a title and a message, and the buttons. Each builds a root object with its
// own canvas above the screen, a pop animator and the dialog; register them as templates:
//
//   world.RegisterTemplate("Dialogs/YesNo", DialogTemplates::YesNo);
//   controller->baseDialogs[int(DialogType::YesNo)] = "Dialogs/YesNo";
#include "engine/runtime/GameObject.h"

struct DialogTemplates {
    // A YesNoDialog: confirm and cancel buttons run OnYesClick and OnNoClick.
    static engine::GameObject* YesNo();
    // A Dialog with one confirm button that closes it.
    static engine::GameObject* Message();
};
