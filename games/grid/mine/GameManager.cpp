/*
 * Drives one round through named events: Start builds the state table, Update runs the machine,
 * and cells and buttons feed it through ProcessEvent. The starting state builds the board and
 * moves straight on to play, where the clock runs and the opened cells are compared with the
 * board's size. Cells write uncovered and currentFlags directly, and read the state and flagging
 * to decide what a tap does.
 */
#include "games/grid/mine/GameManager.h"

#include <limits>

#include "engine/log/Trace.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/grid/kit/GUIManager.h"
#include "games/grid/mine/BoardManager.h"
#include "games/grid/mine/ModuleLevel.h"

namespace MiniGamesMine {

void GameManager::Start() {
    stateMachine = std::make_unique<LudraGame::StateMachine>();
    LudraGame::StateMachine& sm = *stateMachine;
    sm.CreateState("START", [this] { OnStarting(); });
    sm.CreateState("PLAYING", [this] { OnPlaying(); });
    sm.CreateState("MARK_FLAG", [this] { OnFlag(); });
    sm.CreateState("MARK_QUESTION");
    sm.CreateState("GAME_OVER", [this] { OnGameOver(); });
    sm.CreateState("GAME_WIN");
    sm.CreateTransition("START", "PLAYING", "PLAY");
    sm.CreateTransition("PLAYING", "MARK_FLAG", "FLAG");
    sm.CreateTransition("MARK_FLAG", "PLAYING", "PLAY");
    sm.CreateTransition("PLAYING", "MARK_QUESTION", "QUESTION");
    sm.CreateTransition("MARK_QUESTION", "PLAYING", "PLAY");
    // BOMB and WIN have transitions from PLAYING alone, so whichever comes first settles the game
    // and the other then finds no way out of the end state.
    sm.CreateTransition("PLAYING", "GAME_OVER", "BOMB", {}, [this] { OnGameOverIn(); });
    sm.CreateTransition("PLAYING", "GAME_WIN", "WIN", {}, [this] { OnWinIn(); });
    sm.SetCurrentState("START");
}

void GameManager::Update() {
    if (stateMachine) stateMachine->Update();
}

void GameManager::ProcessEvent(const std::string& eventName) {
    if (stateMachine) stateMachine->ProcessTriggerEvent(eventName);
}

void GameManager::Mark() {
    if (!stateMachine) return;
    engine::GameObject* go = engine::GameObject::Find("GUIManager");
    // GUIMgr is the fallback when no object has that name. An object found without the component
    // ends the call instead.
    auto* gui = go ? go->GetComponent<LudraGame::GUIManager>() : GUIMgr.get();
    if (!gui) return;
    ProcessEvent(gui->flag ? "FLAG" : "PLAY");
}

void GameManager::OnStarting() {
    BoardManager* board = BoardMgr.get();
    if (board) {
        // CreateBoard works from these three fields, so they are copied from the menu's choice
        // first.
        board->maxBombs = ModuleLevel::bombs;
        board->rows = ModuleLevel::rows;
        board->cols = ModuleLevel::cols;
        board->CreateBoard();
        // Made an explicit array, so that a board without bombs is traced as an empty list and not
        // as null.
        nlohmann::json bombs = nlohmann::json::array();
        for (auto [r, c] : board->BombCells()) bombs.push_back({r, c});
        nlohmann::json camera = nlohmann::json::object();
        if (engine::render::Camera* cam = engine::render::Camera::main()) {
            engine::Vec3 p = cam->transform()->position();
            camera = {{"x", p.x}, {"y", p.y}, {"size", cam->orthographicSize}};
        }
        engine::trace::Event("mine_board", {{"rows", board->rows}, {"cols", board->cols}, {"bombs", bombs}, {"camera", camera}});
    }
    ProcessEvent("PLAY");
    playingTime = 0;
}

void GameManager::Labels() {
    // Both PLAYING and MARK_FLAG come through here, so the clock keeps running in flag mode.
    playingTime += engine::Time::deltaTime();
    if (LudraGame::GUIManager* gui = GUIMgr.get()) {
        gui->SetFlags(currentFlags);
        gui->SetBombs(BoardMgr ? BoardMgr->maxBombs : 0);
    }
}

void GameManager::OnPlaying() {
    flagging = false;
    Labels();
    // The opened cells against the bombs asked for; flags play no part.
    BoardManager* b = BoardMgr.get();
    // On 9 x 9 with 10 bombs the win comes at 71 opened cells, as 71 + 10 = 81. The 64-bit casts
    // keep the sum and the product from overflowing.
    if (b && static_cast<int64_t>(uncovered) + b->maxBombs >= static_cast<int64_t>(b->rows) * b->cols) ProcessEvent("WIN");
}

void GameManager::OnFlag() {
    flagging = true;
    Labels();
}

void GameManager::OnGameOverIn() {
    // The two seconds outlast the longest random wait before an explosion, 1.5 seconds.
    timer = kGameOverDelay;
    if (BoardManager* b = BoardMgr.get()) b->ExplodeAllBombs();
    engine::trace::Event("mine_game_over", {{"opened", uncovered}, {"seconds", playingTime}});
}

void GameManager::OnGameOver() {
    timer -= engine::Time::deltaTime();
    if (timer >= 0) return;
    if (LudraGame::GUIManager* gui = GUIMgr.get()) gui->ShowGameOver();
    // Taking a frame's time from the largest float leaves it practically unchanged, so the screen
    // is asked for once.
    timer = std::numeric_limits<float>::max();
    engine::trace::Event("mine_game_over_screen");
}

void GameManager::OnWinIn() {
    if (LudraGame::GUIManager* gui = GUIMgr.get()) gui->ShowWin();
    engine::trace::Event("mine_win", {{"opened", uncovered}, {"seconds", playingTime}, {"flags", currentFlags}});
}

}  // namespace MiniGamesMine
