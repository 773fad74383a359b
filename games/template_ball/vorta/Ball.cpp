/*
 * Moves a ball in each physics step: with checkCollision on, the base's Fly takes the step, and
 * with it off the ball just drifts along Direction.
 */
#include "games/template_ball/vorta/Ball.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "games/template_ball/vorta/Cell.h"
#include "games/template_ball/vorta/Constants.h"

namespace Brevan::Vorta {

void Ball::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    if (!checkCollision) {
        transform()->setPosition(transform()->position() + Direction * step * Speed);
        timer += step;
        return;
    }
    Fly(step, {Constants::Floor, Constants::Pickable, Constants::Player});
}

void Ball::HitBrick(engine::GameObject* brick) {
    if (Cell* cell = brick->GetComponent<Cell>()) cell->BallHit(this);
}

void Ball::ReachEdge() {
    edgeNext_ = false;
    if (!checkCollision) return;
    // Cleared before the handler runs, so a call that comes back here from inside it stops at the
    // check above.
    checkCollision = false;
    if (OnFinishedUse) OnFinishedUse(this);
}

}  // namespace Brevan::Vorta
