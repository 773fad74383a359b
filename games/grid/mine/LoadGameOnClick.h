#pragma once
// A minesweeper menu button: chooses a board size and bomb count and opens the board scene.
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"

namespace MiniGamesMine {

class LoadGameOnClick : public engine::Component {
public:
    int32_t rows = 9, cols = 9, bombs = 10;
    std::string levelName = "MineMap";

    // Sets ModuleLevel, then opens the scene through the fader (only an error without the switch).
    void OnClick();
};

}  // namespace MiniGamesMine
