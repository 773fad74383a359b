/*
 * Runs the chosen answer's callback, if set, before PlayButton and Close.
 */
#include "core/windows/YesNoDialog.h"

void YesNoDialog::OnYesClick() {
    if (onYesClick) onYesClick();
    PlayButton();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    PlayButton();
    Close();
}
