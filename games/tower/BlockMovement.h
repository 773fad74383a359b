#pragma once
// Slides the active block left and right between its bounds, one step a frame, turning at each
// bound (and, once the block may speed up, gaining speed at each turn up to the limit).
#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace MiniGames::Tower {

class BlockMovement : public engine::Component {
public:
    float speed = 2;
    float speedIncrement = 1;
    float maxSpeed = 6;
    float maxMovementLeft = -2;
    float maxMovementRight = 2;
    int32_t direction = 1;  // -1 or +1
    bool shouldMove = false;
    bool shouldIncreaseSpeed = false;

    void Start() override;
    // Moves again after a stop (the routine ends while the block stands).
    void Resume();
    // One step of `dt` seconds.
    void Step(float dt);

private:
    engine::Routine Slide();
    engine::Coroutine slide_;
};

}  // namespace MiniGames::Tower
