#pragma once
// The ball-and-bricks game's root. Each turn a new line of numbered bricks and extra-ball pickups
// comes in at the top of a grid, the whole grid moves a row down, and the player fires every
// ball he owns once; a brick in the launcher's row ends the game. The score is the turn
// reached. A revive (the hall's revive buttons) starts again on an empty board with one ball,
// keeping the turn count.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "games/template_ball/utils/BrickGameRoot.h"

namespace Brevan::Zephin {

class AddBall;
class Player;
class UIManager;

class GameManager : public ::Brevan::Utils::BrickGameRoot<GameManager, Player, UIManager> {
public:
    // ---- tuning (the scene may store others; the shared ones are in the base)
    int numberOfColumn = 7, numberOfRow = 8;  // bricks a line; the board is numberOfRow + 1 steps high
    float spawnFrequency = 0.25f;               // seconds between two balls of a volley
    // Periods, in turns, of the rises of the lowest and of the highest brick number.
    int nTurnToUpgradeMinCellCount = 4, nTurnToUpgradeMaxCellCount = 1;
    // A new line's column: a brick, a pickup slot or empty, by these weights; a pickup slot gets
    // an extra-ball pickup with the chance addBallProbability.
    float brickProbability = 0.3f, powerUpProbability = 0.1f, emptyProbabilty = 0.2f;
    float addBallProbability = 0.75f;
    std::string addBallPrefab;
    // ---- scene
    engine::Handle<engine::GameObject> background;
    engine::Handle<engine::GameObject> tipUI;

    // ---- state
    float maxSpawnProbability = 0;
    engine::Vec3 bottomLimit{0, 0, 0};
    // (`cells` holds bricks and pickups, oldest line first.)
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

private:
    void LevelBounds();
    void CreateLine(int y);
    void MoveGrid();
    void StopSpeedUp();
    engine::Routine TurnRoutine();

    bool _setUp = false;
    engine::Coroutine turn_;
};

// Whether a handle still holds an object that is not on its way out.
inline bool Alive(const engine::Handle<engine::Transform>& t) {
    return t && !t->IsDestroying() && !t->gameObject()->IsDestroying();
}

}  // namespace Brevan::Zephin
