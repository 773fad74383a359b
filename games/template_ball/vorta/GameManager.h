#pragma once
// The turret game's root. Numbered bricks fly in from a ring outside the screen towards the
// turret in the centre, which fires balls at the pointer; a brick worn to zero scores one. Four
// times a game a level-up brick stands somewhere inside the screen, and destroying it shortens
// the firing interval. A brick that reaches the turret ends the game; there is no revive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/template_ball/utils/CameraTools.h"
#include "games/template_ball/utils/RandomSource.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
}  // namespace engine

namespace Brevan::Vorta {

class Cell;
class LevelUpCell;
class Player;
class UIManager;

class GameManager : public engine::Component {
public:
    static GameManager* instance() { return instance_.get(); }

    // ---- tuning (the scene may store others)
    float speed = 10;
    float startSpawnFrequency = 0.25f;
    float upgradeSpawnFrequency = 0.05f;
    int startMinCellCount = 1;
    float timeToUpgradeMinCellCount = 4;
    int upgradeMinCellCount = 1;
    float timeToUpgradeMaxCellCount = 1;
    int upgradeMaxCellCount = 2;
    float brickTravelingTime = 10;
    float minTimeToSpawnBricks = 1, maxTimeToSpawnBricks = 3;
    float currentTimeToSpawnBricks = 1;
    float minTimeToSpawnLevelUp = 10, maxTimeToSpawnLevelUp = 20;
    int levelUpTimes = 4;
    int nLevel = 1;
    int colorStep = 10;
    std::vector<engine::Color> cellColors;
    std::vector<std::string> brickPrefabs;
    std::vector<float> brickProbabilities;
    std::string levelUpPrefab;
    // ---- scene
    engine::Handle<engine::BoxCollider2D> topWall, bottomWall, leftWall, rightWall;
    engine::Handle<Player> player;
    engine::Handle<UIManager> uiManager;
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> gameOver;
    std::shared_ptr<::Brevan::Utils::RandomSource> random = ::Brevan::Utils::EngineRandom::Shared();

    // ---- state
    ::Brevan::Utils::ScreenRect screenRect;
    float stepX = 1;
    float maxCellProbability = 0;
    std::vector<engine::Handle<engine::Transform>> cells;
    engine::Handle<engine::GameObject> gridContainer;
    int currentMinCellCount = 1, currentMaxCellCount = 1;
    float currentSpawnFrequency = 0.25f;
    float bricksTimer = 0, levelUpTimer = 0, minCellTimer = 0, maxCellTimer = 0;
    float currentTimeToSpawnLevelUp = 10;
    int nCellDestroyed = 0;

    static constexpr float kFloorSpawnFrequency = 0.1f;

    bool playing() const { return playing_; }
    bool isGameOver() const { return _isGameOver; }

    void StartGame();
    // The per-frame play step: bricks, level-ups, the number range.
    void PlayStep(float dt);
    void CreateBrick();
    void CreateLevelUpBrick();
    void GameOver();
    void Cell_OnDestroyedByBall(Cell* cell);
    void OnLevelUp(LevelUpCell* cell);
    void OnMainMenuButtonClicked();
    void OnReplayButtonClicked();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics() { instance_.reset(); }

private:
    engine::GameObject* MakeCell(const std::string& path);
    void Forget(const Cell* cell);
    static inline engine::Handle<GameManager> instance_;
    bool playing_ = false;
    bool _isGameOver = false;
};

}  // namespace Brevan::Vorta
