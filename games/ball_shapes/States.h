#pragma once
// The turn of the ball-and-shapes game as state components on the object "States": a state is
// current while its component is enabled; enabling runs Enter, disabling runs Exit. A transition
// disables the old state, then enables the new one.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace MiniGamesBall {

class PoolMgr;
class SpwanManager;
class GuideState;
class InputState;
class BallMoveState;
class CreateShapeState;
class GameOverState;

class BaseState : public engine::Component {
public:
    virtual void Enter() {}
    virtual void Exit() { setEnabled(false); }

    void OnEnable() override { Enter(); }
    void OnDisable() override;

protected:
    // Leaves this state for `next` (disable, then enable).
    void GoTo(BaseState* next);
    // False while the scene is being taken down: no state follows then.
    bool Live() const;
};

// Makes the pools, one a frame, then the first rows, then hands over to the guide.
class InitState : public BaseState {
public:
    engine::Handle<PoolMgr> objectPoolManager;
    engine::Handle<GuideState> guideState;
    engine::Handle<SpwanManager> spwanManager;
    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();
};

// Shows the aim hint until any key or touch.
class GuideState : public BaseState {
public:
    engine::Handle<engine::GameObject> guide;
    engine::Handle<InputState> inputState;
    void Awake() override;
    void Enter() override;
    void Exit() override;
    void Update() override;
};

// Aiming while the pointer is held, the volley when it is released: only for a press that plays
// (GameMgrBall::PressPlays); a press the app's pause canceled hides the aim and fires nothing.
class InputState : public BaseState {
public:
    engine::Vec3 dir{0, -1, 0};
    engine::Handle<engine::GameObject> launch;
    engine::Handle<BaseState> runingState;
    engine::Handle<engine::GameObject> _goLine;
    engine::Handle<engine::Transform> _transLaunchPos;
    float ClampAngleA = 100;
    float ClampAngleB = 260;
    engine::Handle<PoolMgr> objectPoolManager;
    engine::Handle<BallMoveState> ballMoveState;
    bool isOnShoot = false;

    static constexpr float kVolleyInterval = 0.25f;

    // Points the launcher at a world point (what a held pointer does each frame).
    void Aim(const engine::Vec3& worldPoint);
    // Starts the volley along the current aim.
    void Fire();

    void Awake() override;
    void Start() override;
    void Enter() override;
    void Update() override;

private:
    void FindParts();
    engine::Routine Volley();
};

// Waits for every ball; speeds the game up after 5 s.
class BallMoveState : public BaseState {
public:
    engine::Handle<CreateShapeState> createShapeState;
    float TimerElapse = 0;
    bool HasShowSpeedBtn = false;

    static constexpr float kPhaseScale = 1.3f;
    static constexpr float kSpeedUpAfter = 5;

    void Awake() override;
    void Enter() override;
    void Exit() override;
    void Update() override;
};

// The row step after a volley and the game-over test when it lands.
class CreateShapeState : public BaseState {
public:
    engine::Handle<InputState> inputState;
    engine::Handle<GameOverState> gameOverState;
    void Awake() override;
    void Enter() override;
    void CheckGameOver();
};

class GameOverState : public BaseState {
public:
    engine::Handle<InputState> inputState;
    void Awake() override;
    void Enter() override;
    void Exit() override;
};

}  // namespace MiniGamesBall
