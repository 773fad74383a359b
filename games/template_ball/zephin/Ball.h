#pragma once
// A ball of the ball-and-bricks game. It moves itself each physics step along its direction and
// bounces by a look-ahead ray: off walls and bricks (taking one off a brick's number), straight
// through pickups, and into the floor, where it reports itself back to the launcher.
#include <functional>

#include "games/template_ball/utils/BrickBall.h"

namespace Brevan::Zephin {

class Ball : public ::Brevan::Utils::BrickBall {
public:
    std::function<void(Ball*)> HitFloor;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void HitBrick(engine::GameObject* brick) override;
    // The floor: reported once per flight, whatever else the ball touches on the way down.
    void ReachEdge() override;
    bool landed_ = false;
};

}  // namespace Brevan::Zephin
