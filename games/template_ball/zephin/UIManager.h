#pragma once
// The ball-and-bricks game's screens: the HUD (turn, best, coins, the pull-to-aim tip, the
// speed-up mark, the sound switch) and the game-over screen with its play-again panel. It only
// shows values and hands the buttons' presses on as events; the game manager decides.
#include "engine/math/Math.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/template_ball/utils/GameScreens.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace Brevan::Zephin {

class UIPlayAgain;

// The game-over screen carries the play-again panel.
class UIManager : public ::Brevan::Utils::GameScreens {
public:
    engine::Handle<engine::ui::Text> LabelTutorl;
    engine::Color _colorTutorlOri{0.59607846f, 0.59607846f, 0.59607846f, 1};
    engine::Handle<engine::GameObject> _goSpeedUp;
    engine::Handle<UIPlayAgain> _uiPlayAgain;

    // Shown: the tip in its grey at full strength. Hidden: it fades out over 0.3 s.
    void ShowTutorl(bool show);
    void ShowSpeedUp(bool show);

    void Awake() override;
    void Start() override;
};

}  // namespace Brevan::Zephin
