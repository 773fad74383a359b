/*
 * Makes the pickups react to what enters their trigger: a ball collects one once, tells its
 * listeners and destroys it. The extra-ball pickup also pulses its ring and switches itself off at
 * the floor.
 */
#include "games/template_ball/zephin/AddBall.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/RandomSource.h"
#include "games/template_ball/zephin/Constants.h"

namespace Brevan::Zephin {

void AddBall::Awake() {
    // A random start keeps pickups of one row from pulsing in step.
    count = ::Brevan::Utils::EngineRandom::Shared()->Range(0.0f, engine::kPi);
    if (!border)
        if (engine::Transform* b = transform()->Find("Border")) border = b;
    if (border) startScale = border->localScale();
}

void AddBall::Update() {
    count += engine::Time::deltaTime();
    // Scaled from the stored start size, not the current one, so the ring stays between 0.9 and
    // 1.1 times it and never drifts.
    if (border) border->setLocalScale(startScale * (1 + 0.1f * std::sin(10 * count)));
}

void AddBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || collected_) return;
    const engine::GameObject* o = other->gameObject();
    if (o->CompareTag(Constants::Ball)) {
        collected_ = true;
        // Listeners run before the destroy, so they can still use the pickup's transform.
        OnCollected.Invoke(this);
        engine::Destroy(gameObject());
    } else if (o->CompareTag(Constants::Floor)) {
        gameObject()->SetActive(false);
    }
}

void AddCoin::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || collected_ || !other->gameObject()->CompareTag(Constants::Ball)) return;
    collected_ = true;
    OnCollected.Invoke(this);
    engine::Destroy(gameObject());
}

}  // namespace Brevan::Zephin
