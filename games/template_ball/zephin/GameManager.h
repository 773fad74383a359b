#pragma once
// The ball-and-bricks game's root. Each turn a new line of numbered bricks and extra-ball pickups
// comes in at the top of a grid, the whole grid moves a row down, and the player fires every
// ball he owns once; a brick in the launcher's row ends the game. The score is the turn
// reached. A revive (the hall's revive buttons) starts again on an empty board with one ball,
// keeping the turn count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/template_ball/utils/CameraTools.h"
#include "games/template_ball/utils/RandomSource.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
}  // namespace engine

namespace Brevan::Zephin {

class AddBall;
class Player;
class UIManager;

class GameManager : public engine::Component {
public:
    static GameManager* instance() { return instance_.get(); }

    // ---- tuning (the scene may store others)
    int numberOfColumn = 7;
    int numberOfRow = 8;
    float speed = 10;
    float spawnFrequency = 0.25f;
    int startMinCellCount = 1;
    int nTurnToUpgradeMinCellCount = 4;
    int upgradeMinCellCount = 1;
    int nTurnToUpgradeMaxCellCount = 1;
    int upgradeMaxCellCount = 2;
    float brickProbability = 0.3f;
    float powerUpProbability = 0.1f;
    float emptyProbabilty = 0.2f;
    float addBallProbability = 0.75f;
    int colorStep = 10;
    std::vector<engine::Color> cellColors;
    std::vector<std::string> brickPrefabs;   // template paths
    std::vector<float> brickProbabilities;   // one weight per template
    std::string addBallPrefab;
    // ---- scene
    engine::Handle<engine::BoxCollider2D> topWall, bottomWall, leftWall, rightWall;
    engine::Handle<engine::GameObject> background;
    engine::Handle<Player> player;
    engine::Handle<UIManager> uiManager;
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> gameOver;
    engine::Handle<engine::GameObject> tipUI;
    // Where every draw comes from (tests put their own here before the scene starts).
    std::shared_ptr<::Brevan::Utils::RandomSource> random = ::Brevan::Utils::EngineRandom::Shared();

    // ---- state
    ::Brevan::Utils::ScreenRect screenRect;
    float stepX = 1;
    float maxCellProbability = 0;
    float maxSpawnProbability = 0;
    engine::Handle<engine::GameObject> gridContainer;
    engine::Vec3 bottomLimit{0, 0, 0};
    std::vector<engine::Handle<engine::Transform>> cells;  // bricks and pickups, oldest line first
    int currentMinCellCount = 1, currentMaxCellCount = 1;
    int nTurn = 1;
    int ballToAddCount = 0;
    float _timerElapse = 0;
    bool _isBeginCntBallTime = false;
    bool _hasShowSpeedBtn = false;

    static constexpr float kSpeedUpAfter = 6;  // seconds after the last ball of a volley left
    static constexpr float kSpedUpScale = 2;
    static constexpr float kRowMoveTime = 0.5f;

    // Where column x, row y (row 0 is the new line, rows count down) sits in the grid.
    engine::Vec3 GridPosition(int x, int y) const;
    // The turn's loss test on the positions as they stand: the lowest live brick sees the floor
    // straight below it within 2.25 steps (pickups and the launcher do not block the ray).
    bool CheckLoose() const;
    bool isGameOver() const { return _isGameOver; }
    bool setUp() const { return _setUp; }

    void StartGame();
    void NextTurn();
    // A brick or an extra-ball pickup in column x, row y, as a new line makes them.
    void CreateBrick(int x, int y);
    void CreateAddBall(int x, int y);
    void GameOver();
    void OnTurnEnded();
    void OnFireEnded();
    void OnPlayButtonClicked() { StartGame(); }
    void OnWatchAdButtonClicked() {}
    void OnRateButtonClicked() {}
    void OnReplayButtonClicked();
    void OnMainMenuButtonClicked();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics() { instance_.reset(); }

private:
    void LevelBounds();
    void CreateLine(int y);
    void MoveGrid();
    void StopSpeedUp();
    engine::Routine TurnRoutine();

    static inline engine::Handle<GameManager> instance_;
    bool _setUp = false;
    bool _isGameOver = false;
    engine::Coroutine turn_;
};

// Whether a handle still holds an object that is not on its way out.
inline bool Alive(const engine::Handle<engine::Transform>& t) {
    return t && !t->IsDestroying() && !t->gameObject()->IsDestroying();
}

}  // namespace Brevan::Zephin
