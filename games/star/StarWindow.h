#pragma once
// Base of the star game's toolkit windows (their package is the star's), the lookup of a
// registered window, and showing or hiding one by type.
#include <string>

#include "core/windows/UIMgr.h"

namespace MiniGamesStar {

using engine::toolkit::Controller;
using engine::toolkit::Button;
using engine::toolkit::Pane;
using engine::toolkit::Graph;
using engine::toolkit::Loader;
using engine::toolkit::TextField;
using engine::toolkit::Transition;

// A term of the localisation package in the current language.
std::string Term(const std::string& term);

class StarWindow : public UIBase {
public:
    explicit StarWindow(E_UIType type) : UIBase(type, DefineGame::PackageResPath_Star) {}
    std::string PackageResPath() const override { return DefineGame::PackageResPath_Star; }
    Pane* Content() const { return contentPane(); }
};

// A popup over the match (fail, reward, gift): while it shows the match is paused, and its video
// button is pressable again each time it opens, until a press asks for the video.
class StarMatchPopup : public StarWindow {
public:
    using StarWindow::StarWindow;

protected:
    // Opens it: not closing, the video button pressable, its show animation, the match paused.
    void OnShown() override;
    void OnHide() override;
    // The video button greyed and untouchable (a video asked for) or back to pressable.
    void SetWatchButtonPressable(bool on);

    Button* _btnWatchTv = nullptr;
    bool _closing = false;
};

// The registered window of a type, or none.
template <class W>
W* Window(E_UIType type) {
    UIMgr* ui = UIMgr::Instance();
    return ui ? dynamic_cast<W*>(ui->Get(type)) : nullptr;
}
void ShowUI(E_UIType type);
void HideUI(E_UIType type);

}  // namespace MiniGamesStar
