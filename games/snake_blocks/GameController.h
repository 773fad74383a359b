#pragma once
// The chain game's root: the start panel, play, game over and the 7-second no-limit mode (a
// destroyed trigger block starts it: the chain climbs faster and smashes every block it meets).
// A restart or a revive reloads the scene "Snake"; a revive carries the score across, and play
// then starts at once, without the start panel.
#include <cstdint>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/CourseGenerator.h"

namespace engine::ui {
class Button;
class Text;
}

namespace MiniGames::Snake2 {

class BallSnake;
class UIPlayAgain;

class GameController : public engine::Component {
public:
    static constexpr const char* kBestScoreKey = "Snake_BestScore";
    static constexpr int kFirstNoLimitModeScore = kFirstTriggerValue, kLastNoLimitModeScore = kLastTriggerValue;

    // Set when play starts; the hall clears it when it opens the game, so it holds only across
    // the game's own reloads.
    static inline bool HasStartOneGame = false;
    // While set the chain, the generator and despawning stand still.
    static inline bool IsPauseGame = true;

    static GameController* Instance() { return instance_.get(); }

    engine::Handle<engine::GameObject> tipUI;
    engine::Handle<engine::GameObject> StartGameUI;
    engine::Handle<engine::ui::Button> buttonStart;  // the start panel's control
    engine::Handle<BallSnake> _ballSnake;
    engine::Handle<engine::GameObject> _goUIPlayAgain;
    engine::Handle<UIPlayAgain> _uiPlayAgain;
    engine::Handle<engine::ui::Text> BestScoreUI;
    engine::Color ColorNormalBall = engine::Color::White();
    float _noLimitModeTimer = 0;
    float _noLimitModeMaxTimer = 7;

    bool IsNoLimitMode() const { return _isNoLimitMode; }
    void setIsNoLimitMode(bool v);
    int NoLimitModeScore() const { return noLimitModeScore_; }
    void setNoLimitModeScore(int v) { noLimitModeScore_ = v; }

    void StartGame();
    void GameOver(int32_t score);
    // Reloads the scene at the end of the frame (restart and both revives).
    void ContinueGame();
    void DisableStageCam();

    // The stored best; a negative one is damaged and reads as 0 (with a log line).
    static int32_t StoredBestScore();
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<GameController> instance_;
    bool _isNoLimitMode = false;
    int noLimitModeScore_ = kFirstNoLimitModeScore;
    engine::Handle<engine::GameObject> _goStageCam;
    Subscriptions subs_;
};

// The score of the run: its label is written only when points are added.
class ScoreManager : public engine::Component {
public:
    static ScoreManager* Instance() { return instance_.get(); }
    engine::Handle<engine::ui::Text> ScoreText;

    int32_t Score() const { return score_; }
    void AddScore(int32_t num);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<ScoreManager> instance_;
    int32_t score_ = 0;
};

}  // namespace MiniGames::Snake2
