#include "games/template_ball/zephin/Ball.h"

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "games/template_ball/utils/BallFlight.h"
#include "games/template_ball/zephin/Cell.h"
#include "games/template_ball/zephin/Constants.h"

namespace Brevan::Zephin {

using ::Brevan::Utils::BallFlight;

void Ball::OnEnable() {
    timer = 0;
    landed_ = false;
    floorNext_ = false;
}

void Ball::OnDisable() { timer = 0; }

void Ball::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (TolvaneFrameWork::SoundMgr::Sound() && source && clip) source->PlayOneShot(clip);
}

void Ball::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    engine::RaycastHit2D hit =
        BallFlight::Advance(transform(), Direction, Speed, step, kRayMask, {Constants::Floor, Constants::Pickable});
    timer += step;
    if (floorNext_) {
        Land();
        return;
    }
    if (!hit) return;
    engine::GameObject* o = hit.collider->gameObject();
    if (o->CompareTag(Constants::Hitable)) {
        if (auto* hitable = o->GetComponent<IHitableByBall>()) hitable->BallHit(this);
        Play(hitBrick);
        timer = 0;
    }
    if (o->CompareTag(Constants::Floor)) {
        floorNext_ = hit.distance <= glm::length(Direction) * Speed * step;
        return;
    }
    if (o->CompareTag(Constants::Pickable)) {
        Play(hitPickable);
        timer = 0;
        return;
    }
    engine::Vec3 nudge{0, 0, 0};
    if (timer >= timeToConsiderBeingStuck) {
        nudge = baseOffsetDirection;
        timer = 0;
    }
    const engine::Vec3 p = transform()->position();
    Direction = BallFlight::Reflect(Direction, hit.normal, nudge, {p.x, p.y}, Speed * step * 1.2f, kRayMask,
                                    {Constants::Floor, Constants::Pickable});
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag(Constants::Floor)) Land();
}

void Ball::Land() {
    if (landed_) return;
    landed_ = true;
    floorNext_ = false;
    if (HitFloor) HitFloor(this);
}

}  // namespace Brevan::Zephin
