#pragma once
// The minesweeper game on its board scene: builds the board from the menu's choice when play
// starts, runs the play on the kit's state machine ("START", "PLAYING", "MARK_FLAG",
// "MARK_QUESTION", "GAME_OVER", "GAME_WIN"), keeps the clock, the flag count and the opened
// cells, wins once every cell without a bomb is open, and shows the end screens (the game-over
// screen two seconds after the bomb, while every bomb explodes). It keeps no score and stores
// nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/grid/kit/StateMachine.h"

namespace LudraGame {
class GUIManager;
}

namespace MiniGamesMine {

class BoardManager;

class GameManager : public engine::Component {
public:
    static constexpr float kGameOverDelay = 2;

    std::unique_ptr<LudraGame::StateMachine> stateMachine;  // made when the scene starts
    engine::Handle<BoardManager> BoardMgr;
    engine::Handle<LudraGame::GUIManager> GUIMgr;
    bool flagging = false;  // taps set and take flags
    int32_t currentFlags = 0;
    int32_t uncovered = 0;
    float playingTime = 0;
    float timer = 0;  // until the game-over screen

    // A trigger for the state machine (the cells' "BOMB", scene buttons).
    void ProcessEvent(const std::string& eventName);
    // The flag button's second action: into flag mode when the HUD's switch is on, else back.
    void Mark();
    bool InState(const std::string& name) const { return stateMachine && stateMachine->InState(name); }

    void Start() override;
    void Update() override;

private:
    void OnStarting();
    void OnPlaying();
    void OnFlag();
    void Labels();
    void OnGameOverIn();
    void OnGameOver();
    void OnWinIn();
};

}  // namespace MiniGamesMine
