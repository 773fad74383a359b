#pragma once
// The tower game's root: a block slides above the tower, a tap stops it; a miss ends the game,
// otherwise the overhang is cut off and falls, and a new block of the remaining width comes in
// one level higher. A stop within the snap distance of the block below is a perfect placement.
// Every placement that is not perfect makes later blocks faster.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/tower/Multicast.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
namespace render {
class TextRenderer;
}
namespace ui {
class Toggle;
}
}  // namespace engine

namespace MiniGames::Tower {

class BlockMovement;
class BlockProperties;
class LevelManager;

class GameManager : public engine::Component {
public:
    using Event = Multicast;

    static GameManager* Instance() { return instance_.get(); }

    // ---- scene values
    engine::Handle<engine::GameObject> tipUI;            // the coin revive's message box
    engine::Handle<engine::GameObject> blockBasePrefab;  // the tower's base
    std::string blockPrefab = "Tower/Block";             // template of every block and broken piece
    std::string perfectFxPrefab = "Tower/Perfect";
    engine::Color blockPrimaryMaterial = engine::Color::White();
    engine::Color blockSecondaryMaterial = engine::Color::Gray();
    std::shared_ptr<engine::AudioClip> blockDropAudioClip;
    float blockSnapOffset = 0.1f;
    float blockSpeedIncrement = 0.1f;
    static inline bool isGameOver = false;
    bool resetDataOnStart = false;

    // ---- game state
    engine::Handle<engine::GameObject> activeBlock;
    int32_t totalScore = 0;
    int32_t totalPerfectScore = 0;
    int32_t bestScore = 0;
    engine::Handle<LevelManager> levelManager;
    engine::Handle<engine::GameObject> oldBlock;
    engine::Handle<engine::GameObject> brokenBlock;
    engine::Handle<BlockProperties> activeBlockProperties;
    engine::Handle<BlockMovement> activeBlockMovement;
    engine::Handle<BlockProperties> oldBlockProperties;
    float imperfectBlockSpeed = 0;
    float blockBaseHeight = 0;
    float blockHeight = 0;
    bool isFirstTap = true;
    static constexpr const char* DATA_FILE_PATH = "/miniGamesTowerPlayerInfo.db";
    int32_t _perfectIndex = 0;
    engine::Handle<engine::AudioSource> _audioSourceGameOver, _audioSourceDrop;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means muted
    engine::Handle<engine::GameObject> highestPoint;  // the best-height marker

    // Draws the direction of each new block: an integer in [min, max). The engine's generator
    // by default; tests put their own.
    std::function<int(int, int)> randomRange;

    // ---- events
    static inline Event onHomeEvent, onGameReadyEvent, onGameStartedEvent, onGameRunningEvent, onGameOverEvent, onTapEvent,
        onScoreEvent, onPerfectScoreEvent;

    // ---- entry points
    // Continues after a game over with the score kept (the revive buttons call it).
    void OnReliveButton();
    // A new game in the same scene.
    void onGameReadyAction();
    void onHomeAction();
    void onGameStartedAction();
    void onGameRunningAction();
    void onGameOverAction();
    void onTapAction();
    void onScoreAction();
    void onPerfectScoreAction();
    void keepClearOfBest(engine::GameObject* fx, engine::render::TextRenderer* popup);
    void onClickPlayButton() { onGameReadyAction(); }
    void onClickResumeButton() { onGameResumedAction(); }
    void onGameResumedAction();
    void onClickHomeButton() {}
    void onClickPauseButton() {}
    void onClickUndoButton() {}
    void onGamePausedAction() {}
    void onBestScoreAction() { bestScore = totalScore; }
    void checkForBestScore();
    std::string getDataFilePath() const;

    // A tap of the primary pointer this frame (Update calls it on a press).
    void Tap();
    void initialize();
    void createNewBlock(bool shouldResize);
    void createBrokenBlock(float newScaleX);
    void updateHighestPointer(bool visible);
    void SaveData();
    void LoadData();

    // The play field's state in one number, for replays that compare runs.
    uint64_t StateHash() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<GameManager> instance_;
    // Cuts the active block to its overlap with the old block and drops what hangs over.
    void Cut();
    // A broken piece spanning [left, left + width] at the active block's height.
    engine::GameObject* MakePiece(float left, float width);
    Subscriptions subs_;
};

}  // namespace MiniGames::Tower
