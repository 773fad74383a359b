/*
 * Slides a block by a coroutine that takes one step a frame and ends once shouldMove is cleared.
 */
#include "games/tower/BlockMovement.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace MiniGames::Tower {

void BlockMovement::Start() {
    if (shouldMove) Resume();
}

void BlockMovement::Resume() {
    shouldMove = true;
    // A second routine beside a running one would step the block twice a frame.
    if (gameObject()->activeInHierarchy() && !engine::World::Get().RoutineRunning(slide_)) slide_ = StartCoroutine(Slide());
}

void BlockMovement::Step(float dt) {
    float a = dt * speed * static_cast<float>(direction);
    engine::Vec3 p = transform()->position();
    // The crossing step is dropped: at x 1.95 with a = 0.1 and bound 2, the block stays put and
    // turns.
    if (p.x + a > maxMovementRight || p.x + a < maxMovementLeft) {
        direction = -direction;
        if (shouldIncreaseSpeed && speed < maxSpeed) speed += speedIncrement;
        a = 0;
    }
    p.x += a;
    transform()->setPosition(p);
}

engine::Routine BlockMovement::Slide() {
    while (shouldMove) {
        Step(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace MiniGames::Tower
