#include "games/template_ball/vorta/Ball.h"

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "games/template_ball/utils/BallFlight.h"
#include "games/template_ball/vorta/Cell.h"
#include "games/template_ball/vorta/Constants.h"

namespace Brevan::Vorta {

using ::Brevan::Utils::BallFlight;

void Ball::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (TolvaneFrameWork::SoundMgr::Sound() && source && clip) source->PlayOneShot(clip);
}

void Ball::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    if (!checkCollision) {
        transform()->setPosition(transform()->position() + Direction * step * Speed);
        timer += step;
        return;
    }
    engine::RaycastHit2D hit = BallFlight::Advance(transform(), Direction, Speed, step, kRayMask,
                                                   {Constants::Floor, Constants::Pickable, Constants::Player});
    timer += step;
    if (edgeNext_) {
        Finish();
        return;
    }
    if (!hit) return;
    engine::GameObject* o = hit.collider->gameObject();
    if (o->CompareTag(Constants::Hitable)) {
        if (Cell* cell = o->GetComponent<Cell>()) cell->BallHit(this);
        Play(hitBrick);
        timer = 0;
    }
    if (o->CompareTag(Constants::Floor)) {
        edgeNext_ = hit.distance <= glm::length(Direction) * Speed * step;
        return;
    }
    if (o->CompareTag(Constants::Player)) return;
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
                                    {Constants::Floor, Constants::Pickable, Constants::Player});
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag(Constants::Floor)) Finish();
}

void Ball::Finish() {
    edgeNext_ = false;
    if (!checkCollision) return;
    checkCollision = false;
    if (OnFinishedUse) OnFinishedUse(this);
}

}  // namespace Brevan::Vorta
