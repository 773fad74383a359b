/*
 * Adds this game's answers to the shared ball flight: a brick struck is told so, and the floor is
 * reported once per flight. Enabling the ball again clears that mark, so a reused ball can report
 * its next landing.
 */
#include "games/template_ball/zephin/Ball.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "games/template_ball/zephin/Cell.h"
#include "games/template_ball/zephin/Constants.h"

namespace Brevan::Zephin {

void Ball::OnEnable() {
    timer = 0;
    landed_ = false;
    edgeNext_ = false;
}

void Ball::OnDisable() { timer = 0; }

void Ball::FixedUpdate() { Fly(engine::Time::deltaTime(), {Constants::Floor, Constants::Pickable}); }

void Ball::HitBrick(engine::GameObject* brick) {
    if (auto* hitable = brick->GetComponent<IHitableByBall>()) hitable->BallHit(this);
}

void Ball::ReachEdge() {
    if (landed_) return;
    landed_ = true;
    edgeNext_ = false;
    if (HitFloor) HitFloor(this);
}

}  // namespace Brevan::Zephin
