#pragma once
// A dialog with a yes and a no button; either runs its callback, clicks and closes.
#include <functional>

#include "core/windows/Dialog.h"

class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;

    virtual void OnYesClick();
    virtual void OnNoClick();
};
