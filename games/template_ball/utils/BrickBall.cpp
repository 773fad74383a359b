/*
 * Flies a ball through one physics step and sorts what BallFlight reports by tag: bricks, floor,
 * pickups, and the rest, which only turn it. Both Fly and the floor trigger can lead to ReachEdge.
 * The timer and edgeNext_ carry over between steps; edgeNext_ must be false when a new flight
 * starts, or its first step ends it.
 */
#include "games/template_ball/utils/BrickBall.h"

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "games/template_ball/utils/BallFlight.h"

namespace Brevan::Utils {

void BrickBall::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (TolvaneFrameWork::SoundMgr::Sound() && source && clip) source->PlayOneShot(clip);
}

void BrickBall::Fly(float step, std::initializer_list<std::string_view> passTags) {
    engine::RaycastHit2D hit = BallFlight::Advance(transform(), Direction, Speed, step, kRayMask, passTags);
    timer += step;
    // Tested after the move, so the ball has made its last step when ReachEdge runs; this step's
    // hit is ignored.
    if (edgeNext_) {
        ReachEdge();
        return;
    }
    if (!hit) return;
    engine::GameObject* o = hit.collider->gameObject();
    if (o->CompareTag(kHitable)) {
        // There is no return in this branch, because a brick also turns the ball below. Its object
        // and collider are read again there, so HitBrick must leave them alive for the rest of
        // this call.
        HitBrick(o);
        Play(hitBrick);
        timer = 0;
    }
    if (o->CompareTag(kFloor)) {
        // With a direction of length 1, speed 10 and step 0.02 the next move is 0.2: a floor 0.15
        // away sets the flag, one 0.22 away does not yet.
        edgeNext_ = hit.distance <= glm::length(Direction) * Speed * step;
        return;
    }
    if (o->CompareTag(kPickable)) {
        Play(hitPickable);
        timer = 0;
        return;
    }
    if (BallFlight::Passes(hit.collider, passTags)) return;
    engine::Vec3 nudge{0, 0, 0};
    // Plain walls do not reset the timer, so a ball caught between them is nudged out of its loop
    // at the first bounce after the limit.
    if (timer >= timeToConsiderBeingStuck) {
        nudge = baseOffsetDirection;
        timer = 0;
    }
    const engine::Vec3 p = transform()->position();
    Direction = BallFlight::Reflect(Direction, hit.normal, nudge, {p.x, p.y}, Speed * step * 1.2f, kRayMask, passTags);
}

void BrickBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag(kFloor)) ReachEdge();
}

}  // namespace Brevan::Utils
