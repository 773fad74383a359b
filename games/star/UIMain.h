#pragma once
// The star game's main menu: a new game or the saved one, the best score and the coins, the sound
// switch, home.
#include <cstdint>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UIMain : public StarWindow {
public:
    explicit UIMain(E_UIType type) : StarWindow(type) {}
    void OnBtnStartNewGameClick();
    void OnBtnContinueGameClick();
    void EnterMatch();
    void OnBtnBackHomeClick();
    void OnSoundBtnClick();
    void ShowSoundBtnStatus();
    Controller* PageController() const { return _controller; }

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    Graph* _graphEffectPoints = nullptr;
    Graph* _graphEffectStar = nullptr;
    Controller* _controller = nullptr;
    engine::Handle<engine::GameObject> _particlePoints, _particleStar;
    TextField* _labelHighScore = nullptr;
    TextField* _labelCoin = nullptr;
    Transition* _animNewGameBtn = nullptr;
    Controller* _controllerSound = nullptr;
};

}  // namespace MiniGamesStar
