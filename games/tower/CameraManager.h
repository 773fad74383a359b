#pragma once
// The camera climbs with the sliding block and, after a game, glides back to where it started.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace MiniGames::Tower {

class CameraManager : public engine::Component {
public:
    float speed = 1;            // climbing, units a second
    float movementYOffset = 2;  // how far below the active block the camera stays
    static inline float downSpeed = 2;              // return speed; lives as long as the program
    engine::Vec3 initialPosition{0, 0, 0};
    static inline bool shouldResetPosition = false;  // gliding back

    void Start() override;
    // One step of `dt` seconds.
    void Step(float dt);

private:
    engine::Routine Follow();
};

}  // namespace MiniGames::Tower
