#pragma once
// The 2048 game's root: one per scene, reached through `instance`. It runs the game on the kit's
// state machine: two tiles at the start; then each swipe (a drag step past the threshold) moves
// and merges the tiles, the board is scored (the tiles plus the score a revive carried) and a new
// tile comes when something moved. A tile of 2048 wins; a full board after a swipe loses, which
// shows the game-over panel with the hall's two revive buttons. The clock runs while the game
// waits for a swipe. The board's rules are Board2048; the tiles on screen are TileBehavior.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "games/grid/game2048/Board2048.h"
#include "games/grid/game2048/Game2048Enums.h"
#include "games/grid/kit/StateMachine.h"

namespace engine {
class AudioClip;
class AudioSource;
namespace ui {
class Text;
}
}  // namespace engine

class TileBehavior;

class GameMgr2048 : public engine::Component, public engine::ui::IDragHandler {
public:
    static constexpr float kStepSeconds = 0.15f;     // the wait before scoring and between steps
    static constexpr float kTutorialSeconds = 8;     // of waiting for swipes before the hint goes

    // The game root of the running scene (read by the revive buttons).
    static inline engine::Handle<GameMgr2048> instance;

    // ---- scene values
    engine::Handle<engine::AudioSource> source;   // plays the swipe sound
    std::shared_ptr<engine::AudioClip> hitBrick;  // the swipe sound
    engine::Handle<engine::GameObject> tipUI;     // the coin revive's message box
    std::string tilePrefab = "Game2048/Tile";
    float tileWidth = 1;
    float tileHeight = 0;  // not read
    int32_t boardSize = 4;
    int32_t dragGap = 12;  // pixels one drag step must cover to swipe
    engine::Handle<engine::GameObject> GameOverPanel;  // shown (and made active) by the loss

    // ---- game state
    float currentGameTime = 0;
    int32_t totalCells = 0;
    float totalScore = 0;
    bool removedTutorial = false;
    MoveDir currentDir = MoveDir::NONE;
    float biggestScore = 0;
    Board2048 board;  // the tile in each cell; ids come from its currentTileID
    std::map<int32_t, engine::Handle<engine::GameObject>> spawnedTiles;
    LudraGame::StateMachine stateMachine;
    float timer = 0;
    int32_t totalMoved = 0;
    engine::Handle<engine::ui::Text> _labelCurrentScore, _labelBestScore, _labelTime;

    // The random source of new tiles (the engine's generator when not set; tests give their own).
    std::function<float()> randomValue;
    std::function<int(int, int)> randomRange;

    // ---- entry points
    // A drag step that began on the game root's object.
    void OnDrag(engine::ui::PointerEventData& data) override { OnDragStep(data.delta); }
    void OnDragStep(engine::Vec2 delta);
    void OnLeft() { Move(MoveDir::LEFT); }
    void OnRight() { Move(MoveDir::RIGHT); }
    void OnUp() { Move(MoveDir::UP); }
    void OnDown() { Move(MoveDir::DOWN); }
    // The total score into the run's carried score (the revive buttons, before their reload).
    void SaveTotalScore();
    void OnBackHomeBtnClick();
    void OnWinIn();
    void OnGameOverIn();
    // A tile on an empty cell; null when the board is full.
    engine::GameObject* CreateNewTile();
    // A tile of that value on that cell; null when the cell is taken or off the board.
    engine::GameObject* PlaceTile(int32_t col, int32_t row, int32_t value);
    TileBehavior* GetTile(int32_t col, int32_t row) const;
    // Tile `bid` (the mover) merged into tile `aid` (which goes).
    void MergeTile(int32_t aid, int32_t bid);

    // The clock as the HUD writes it: whole minutes and whole seconds, "mm:ss".
    static std::string ClockText(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Move(MoveDir dir);
    void OnStarting();
    void OnWaiting();
    void OnMoving();
    void OnMerging();
    void OnChecking();
    void OnSpawning();
    void UpdateLabels();
    void FillEndPanel(engine::GameObject* panel, float previousBest);
    float StoredBest() const;
    engine::GameObject* Tile(int32_t id) const;
    engine::GameObject* ShowTile(int32_t id);
};
