#pragma once
// The turret game's root. Numbered bricks fly in from a ring outside the screen towards the
// turret in the centre, which fires balls at the pointer; a brick worn to zero scores one. Four
// times a game a level-up brick stands somewhere inside the screen, and destroying it shortens
// the firing interval. A brick that reaches the turret ends the game; there is no revive.
#include <cstdint>
#include <string>
#include <vector>

#include "games/template_ball/utils/BrickGameRoot.h"

namespace Brevan::Vorta {

class Cell;
class LevelUpCell;
class Player;
class UIManager;

class GameManager : public ::Brevan::Utils::BrickGameRoot<GameManager, Player, UIManager> {
public:
    // ---- tuning (the scene may store others; the shared ones are in the base)
    // The firing interval at the start of a game, and its shortening per level-up.
    float startSpawnFrequency = 0.25f, upgradeSpawnFrequency = 0.05f;
    // Seconds between two rises of the lowest and of the highest brick number.
    float timeToUpgradeMinCellCount = 4, timeToUpgradeMaxCellCount = 1;
    float brickTravelingTime = 10;
    float minTimeToSpawnBricks = 1, maxTimeToSpawnBricks = 3;
    float currentTimeToSpawnBricks = 1;
    float minTimeToSpawnLevelUp = 10, maxTimeToSpawnLevelUp = 20;
    int levelUpTimes = 4;
    int nLevel = 1;
    std::string levelUpPrefab;
    // ---- state
    float currentSpawnFrequency = 0.25f;
    float bricksTimer = 0, levelUpTimer = 0, minCellTimer = 0, maxCellTimer = 0;
    float currentTimeToSpawnLevelUp = 10;
    int nCellDestroyed = 0;

    static constexpr float kFloorSpawnFrequency = 0.1f;

    bool playing() const { return playing_; }

    void StartGame();
    // The per-frame play step: bricks, level-ups, the number range.
    void PlayStep(float dt);
    void CreateBrick();
    void CreateLevelUpBrick();
    void GameOver();
    void Cell_OnDestroyedByBall(Cell* cell);
    void OnLevelUp(LevelUpCell* cell);
    void OnReplayButtonClicked();
    void OnMainMenuButtonClicked();

    void Start() override;
    void Update() override;

private:
    engine::GameObject* MakeCell(const std::string& path);
    void Forget(const Cell* cell);
    bool playing_ = false;
};

}  // namespace Brevan::Vorta
