#pragma once
// The minesweeper HUD: the flag and bomb counts, the flag-mode switch with its hint, and the
// in-game HUD, game-over and win screens (each a fading screen).
#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/grid/kit/UIScreenDisplay.h"

namespace engine::ui {
class Text;
}

namespace LudraGame {

class GUIManager : public engine::Component {
public:
    engine::Handle<engine::ui::Text> flagsLabel, bombsLabel;
    engine::Handle<UIScreenDisplay> flagText;  // the flag-mode hint
    engine::Handle<UIScreenDisplay> inGameHUD, gameOverScreen, winScreen;
    bool flag = false;  // the flag mode chosen on the HUD

    // The flag button's first action: flips the mode and shows (asking for an interstitial) or
    // hides the hint.
    void SetToggle();
    void SetFlags(int32_t value);
    void SetBombs(int32_t value);
    void ShowGameOver();
    void ShowWin();
};

}  // namespace LudraGame
