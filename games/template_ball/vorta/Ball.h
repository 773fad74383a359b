#pragma once
// A ball of the turret game: fired from the turret's centre, it flies straight, bounces off the
// bricks it wears down and goes back to the turret's queue at the screen's edge.
#include <functional>

#include "games/template_ball/utils/BrickBall.h"

namespace Brevan::Vorta {

class Ball : public ::Brevan::Utils::BrickBall {
public:
    std::function<void(Ball*)> OnFinishedUse;  // the turret's return handler
    bool checkCollision = false;  // true from firing until the ball reaches the edge

    Ball() { Direction = {1, 0, 0}; }
    void OnEnable() override {
        timer = 0;
        edgeNext_ = false;
    }
    void OnDisable() override { timer = 0; }
    void FixedUpdate() override;

private:
    void HitBrick(engine::GameObject* brick) override;
    // Back to the queue once, even where two edges meet at a corner.
    void ReachEdge() override;
};

}  // namespace Brevan::Vorta
