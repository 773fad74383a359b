#pragma once
// The star game's settings popup: sound, the one-tap or two-tap mode, back to the main menu.
#include <cstdint>

#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UISetting : public StarWindow {
public:
    explicit UISetting(E_UIType type) : StarWindow(type) {}
    void OnBtnCloseClick();
    void OnBtnBackMainMenuClick();
    void BackMainMenu();
    void OnBtnOpenSoundClick();
    void OnModeOneClick();
    void OnModeTwoClick();
    void ShowClickMode();

protected:
    void OnMyInitUI() override;
    void OnShown() override;
    void OnHide() override;

private:
    Controller* _controllerSound = nullptr;
    Button* _btnModeClickOne = nullptr;
    Button* _btnModeClickTwo = nullptr;
};

}  // namespace MiniGamesStar
