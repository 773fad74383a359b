/*
 * Turns the first touch into at most one OnTap. The press records its place and its cell, later
 * frames can only withdraw the candidate, and the release taps the recorded cell if the candidate
 * still stands.
 */
#include "games/grid/mine/CellTapInput.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "games/grid/mine/CellBehavior.h"

namespace MiniGamesMine {

float CellTapInput::Threshold() const {
    return dragThreshold >= 0 ? dragThreshold : engine::ui::EventSystem::current().pixelDragThreshold;
}

CellBehavior* CellTapInput::CellAt(engine::Vec2 p) const {
    auto* cam = GetComponent<engine::render::Camera>();
    if (!cam) return nullptr;
    // A point outside the camera's viewport has no cell, even if a ray through it would hit one.
    if (!cam->pixelRect().Contains(p)) return nullptr;
    const engine::render::Ray r = cam->ScreenPointToRay(p);
    engine::RaycastHit hit = engine::Physics::Raycast(engine::Ray(r.origin, r.direction), cam->farClipPlane);
    return hit ? hit.gameObject->GetComponentInParent<CellBehavior>() : nullptr;
}

void CellTapInput::Update() {
    const int n = engine::Input::touchCount();
    if (n == 0) {
        pressed_ = candidate_ = false;
        return;
    }
    // Once withdrawn, a press cannot become a tap again, even if the second finger lifts first.
    if (n >= 2) candidate_ = false;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
        pressed_ = true;
        pressAt_ = t.position;
        // A press on the HUD is the HUD's.
        candidate_ = n == 1 && !engine::ui::EventSystem::current().IsPointerOverGameObject(t.fingerId);
        pressed_cell_ = candidate_ ? CellAt(t.position) : nullptr;
        return;
    }
    if (!pressed_) return;
    // The distance is measured from the press, not from the last frame, so a slow drift counts
    // too.
    if (glm::length(t.position - pressAt_) > Threshold()) candidate_ = false;
    if (t.phase == engine::TouchPhase::Canceled) {
        pressed_ = candidate_ = false;
        return;
    }
    if (t.phase == engine::TouchPhase::Ended) {
        pressed_ = false;
        if (candidate_)
            if (CellBehavior* cell = pressed_cell_.get()) cell->OnTap();
        candidate_ = false;
    }
}

}  // namespace MiniGamesMine
