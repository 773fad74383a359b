#pragma once
// The turret game's screens: the HUD (bricks destroyed, best, coins, the sound switch) and the
// game-over screen (score, best, play again, home). Presses go on as events to the game.
#include <cstdint>

#include "engine/runtime/Object.h"
#include "games/template_ball/utils/GameScreens.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace Brevan::Vorta {

class UIManager : public ::Brevan::Utils::GameScreens {
public:
    engine::Handle<engine::ui::Text> gameOverCurrentScore, gameOverBestScore;

    // "最高分 " and the number, in the current language.
    void SetGameOverBestScore(int32_t best);
    void SetGameOverCurrentScore(int32_t score);

    void Start() override { ShowFirstScreens(true); }
};

}  // namespace Brevan::Vorta
