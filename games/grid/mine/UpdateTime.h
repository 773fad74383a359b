#pragma once
// The minesweeper's time labels: the seconds played (UpdateTime, whole seconds) and the seconds
// played per bomb (UpdateTimePerBomb, one decimal), read from the scene's "GameManager".
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

namespace MiniGamesMine {

class GameManager;

class UpdateTime : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _label;
    engine::Handle<GameManager> _gameMgr;

    // "{0:0}" of the seconds.
    static std::string Text(float playingTime);

    void Awake() override;
    void Start() override;
    void Update() override;
};

class UpdateTimePerBomb : public UpdateTime {
public:
    // "{0:0.0}" of the seconds per bomb; a board without bombs shows "0.0".
    static std::string Text(float playingTime, int maxBombs);

    void Update() override;
};

}  // namespace MiniGamesMine
