#pragma once
// The chain's two small managers: the hit cool-down shared by every ball, and who the head is
// for the camera.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/SingleInstance.h"

namespace MiniGames::Snake2 {

class Ball;
class Block;

// After a block consumes a ball, no block can for 0.15 s. It starts as if a hit had just ended,
// so nothing counts before the first physics step.
class BallMovementManager : public engine::Component, public SingleInstance<BallMovementManager> {
public:
    float currentDelayBetweenHits = 0.15f;
    bool isHitting = true;
    float remainingTimeBeforeCanHitAgain = 0;

    bool CanHit() const { return !isHitting; }
    void NotifyBallHitBlock(Block* block);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

// The head ball the camera follows; none once it has gone back to its pool.
class BallManager : public engine::Component, public SingleInstance<BallManager> {
public:
    Ball* MainBall() const;
    void SetMainBall(Ball* ball);

    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();
    engine::Handle<Ball> mainBall_;
    int listener_ = 0;
};

}  // namespace MiniGames::Snake2
