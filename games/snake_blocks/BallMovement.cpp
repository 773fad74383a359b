/*
 * Turns pointer drags into the head's velocity, one physics step at a time. Each step compares the
 * pointer and the ball with where they were at the previous step, so both reference points must be
 * refreshed together. The pointer state is static and shared by all balls, which lets a drag carry
 * on when another ball takes the lead; the ball's own reference is reset by setActive. Rays
 * against the hit layer undo a sideways move already made and stop one about to be made.
 */
#include "games/snake_blocks/BallMovement.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/ChainTrail.h"
#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

using engine::Vec3;

void BallMovement::Awake() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
    if (!SphereCollider) SphereCollider = GetComponent<engine::SphereCollider>();
}

void BallMovement::setActive(bool v) {
    bActive_ = v;
    if (SphereCollider) SphereCollider->setEnabled(v);
    if (engine::Rigidbody* rb = m_Rigidbody.get()) {
        // Only the head moves by its velocity; the balls behind it are placed.
        rb->setIsKinematic(!v);
        rb->setVelocity({0, 0, 0});
    }
    // A ball that takes the lead mid-drag measures its sideways moves from where it stands.
    _lastPos = _currentPos = Position_Physical();
}

Vec3 BallMovement::Position_Visual() const { return transform()->position(); }
void BallMovement::setPosition_Visual(const Vec3& p) { transform()->setPosition(p); }
Vec3 BallMovement::Position_Physical() const {
    return m_Rigidbody ? m_Rigidbody->position() : transform()->position();
}
// Goes through the body when there is one, so that Position_Physical reads the same source that is
// written here.
void BallMovement::setPosition_Physical(const Vec3& p) {
    if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->setPosition(p);
    else transform()->setPosition(p);
}

// `hit` is written even on a miss, so read it only when this returns true.
bool BallMovement::HasCheckCollider(const Vec3& start, const Vec3& dir, float length, engine::RaycastHit* hit) {
    engine::RaycastHit h = engine::Physics::Raycast(start, dir, length, _layerMask);
    if (hit) *hit = h;
    return static_cast<bool>(h);
}

// Without a main camera, raw screen coordinates stand in for world ones.
engine::Vec2 BallMovement::PointerWorld() {
    engine::render::Camera* cam = engine::render::Camera::main();
    const Vec3 screen = engine::Input::mousePosition();
    if (!cam) return {screen.x, screen.y};
    const Vec3 w = cam->ScreenToWorldPoint(screen);
    return {w.x, w.y};
}

void BallMovement::FixedUpdate() {
    if (!bActive_ || GameController::IsPauseGame) return;
    if (_layerMask == 0) _layerMask = engine::LayerMask::GetMask({"Hitable"});
    engine::Rigidbody* rb = m_Rigidbody.get();
    if (!rb) return;
    GameController* gc = GameController::Instance();
    const float vy = static_cast<float>(gc && gc->IsNoLimitMode() ? VerticalSpeedNoLimit : VerticalSpeed);
    const bool held = engine::Input::GetMouseButton(0);
    const bool wentDown = held && !pointerHeld_;
    pointerHeld_ = held;

    // A press only sets the reference points. Without this the first drag step would measure from
    // wherever the last drag ended and the ball would jump sideways.
    if (wentDown) {
        _lastPos = Position_Physical();
        mousePreviousPos = PointerWorld();
        return;
    }
    if (!held) {
        rb->setVelocity({0, vy, 0});
        return;
    }
    _currentPos = Position_Physical();
    const Vec3 sideways{_currentPos.x - _lastPos.x, 0, _currentPos.z - _lastPos.z};
    const float moved = glm::length(sideways);
    if (moved > 0.0001f) {
        // A sideways pass through a block or wall within one step is undone.
        engine::RaycastHit hit;
        if (HasCheckCollider(_lastPos, sideways / moved, moved, &hit)) {
            // Puts the centre half a ball's width short of the surface on the side it came from: a
            // hit at x = 2 gives 1.605 when moving right and 2.395 when moving left.
            _currentPos.x = sideways.x > 0 ? hit.point.x - _halfBallWidth : hit.point.x + _halfBallWidth;
            setPosition_Physical(_currentPos);
        }
    }
    // Taken after the correction, so the next step starts from the corrected place.
    _lastPos = _currentPos;
    mouseCurrentPos = PointerWorld();
    int sx = chain::SidewaysSpeed(mouseCurrentPos.x - mousePreviousPos.x, DragSpeed, MinHorizontalSpeed,
                                  MaxHorizontalSpeed);
    const Vec3 dir{static_cast<float>(sx), vy, 0};
    // Looks ahead by one step of sideways travel, 0.3 units at speed 15 with a step of 0.02 s. On
    // a hit only the sideways part is dropped; the climb goes on.
    if (sx != 0 && HasCheckCollider(_currentPos, glm::normalize(dir), engine::Time::fixedDeltaTime() * std::fabs(static_cast<float>(sx))))
        sx = 0;
    rb->setVelocity({static_cast<float>(sx), vy, 0});
    mousePreviousPos = mouseCurrentPos;
}

}  // namespace MiniGames::Snake2
