/*
 * Keeps the object's colliders off during a countdown while it scales from initialScale to
 * finalScale. Start prepares the wait, Update does nothing until started is set, and at the end
 * the component disables itself.
 */
#include "games/grid/kit/ActivateButtonAfterTime.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace LudraGame {

void ActivateButtonAfterTime::SetColliders(bool on) {
    for (auto& c : gameObject()->components())
        if (engine::ComponentCast<engine::Collider>(c.get()) || engine::ComponentCast<engine::Collider2D>(c.get()))
            c->setEnabled(on);
}

void ActivateButtonAfterTime::Start() {
    SetColliders(false);
    started = false;
    timer = timeToActivate;
}

void ActivateButtonAfterTime::Update() {
    if (!started) return;
    timer -= engine::Time::deltaTime();
    // No time to wait means at once.
    const float t = timeToActivate > 0 ? std::min(1.0f, 1 - timer / timeToActivate) : 1.0f;
    // With timeToActivate 2 and timer 0.5, t is 0.75. The limits keep the scale between its two
    // ends.
    transform()->setLocalScale(glm::mix(initialScale, finalScale, std::max(t, 0.0f)));
    if (timer <= 0) {
        SetColliders(true);
        setEnabled(false);
    }
}

}  // namespace LudraGame
