/*
 * Times the pause between hits and tracks the current head ball. The cool-down is armed by a
 * notification and runs down in physics steps. The head is dropped through a destroy listener that
 * is kept on one ball at a time.
 */
#include "games/snake_blocks/BallManagers.h"

#include "engine/runtime/Time.h"
#include "games/snake_blocks/Ball.h"

namespace MiniGames::Snake2 {

void BallMovementManager::Awake() { ClaimInstance(this); }
void BallMovementManager::OnDestroy() { ReleaseInstance(this); }

void BallMovementManager::NotifyBallHitBlock(Block*) {
    isHitting = true;
    remainingTimeBeforeCanHitAgain = currentDelayBetweenHits;
}

// With a step of 0.02 s, a delay of 0.15 s ends on the eighth step.
void BallMovementManager::FixedUpdate() {
    if (!isHitting) return;
    remainingTimeBeforeCanHitAgain -= engine::Time::fixedDeltaTime();
    if (remainingTimeBeforeCanHitAgain <= 0) {
        remainingTimeBeforeCanHitAgain = 0;
        isHitting = false;
    }
}

void BallManager::Awake() { ClaimInstance(this); }

void BallManager::OnDestroy() {
    StopListening();
    ReleaseInstance(this);
}

Ball* BallManager::MainBall() const {
    Ball* b = mainBall_.get();
    return b && !b->PoolInstanceIsDestroyed() ? b : nullptr;
}

// Needs mainBall_ to still point at the ball that holds the listener, so call it before changing
// or resetting that handle. An id of 0 means none is registered.
void BallManager::StopListening() {
    if (Ball* old = mainBall_.get(); old && listener_) old->RemoveDestroyListener(listener_);
    listener_ = 0;
}

void BallManager::SetMainBall(Ball* ball) {
    if (mainBall_.get() == ball) return;
    StopListening();
    mainBall_ = ball;
    if (!ball) return;
    // The callback holds a handle, not `this`, because the ball may outlive the manager.
    engine::Handle<BallManager> self(this);
    listener_ = ball->AddDestroyListener([self] {
        if (BallManager* m = self.get()) {
            m->StopListening();
            m->mainBall_.reset();
        }
    });
}

}  // namespace MiniGames::Snake2
