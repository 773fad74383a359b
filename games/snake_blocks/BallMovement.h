#pragma once
// The steering of one ball. Only the head's is active, with its collider: it climbs at a fixed
// speed and is steered sideways by dragging; a drag that would carry it into a block or wall
// within a step is undone.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace MiniGames::Snake2 {

class BallMovement : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> m_Rigidbody;
    engine::Handle<engine::SphereCollider> SphereCollider;
    float DragSpeed = 50;  // sideways speed per world unit of drag in one step
    int MinHorizontalSpeed = -15, MaxHorizontalSpeed = 15;
    int VerticalSpeed = 5, VerticalSpeedNoLimit = 12;
    engine::Vec3 _lastPos{0, 0, 0}, _currentPos{0, 0, 0};
    uint32_t _layerMask = 0;  // "Hitable", taken when first needed
    float _halfBallWidth = 0.395f;
    static inline engine::Vec2 mousePreviousPos{0, 0}, mouseCurrentPos{0, 0};

    // Steering on, with the collider: only the head is active.
    bool Active() const { return bActive_; }
    void setActive(bool v);
    engine::Vec3 Position_Visual() const;
    void setPosition_Visual(const engine::Vec3& p);
    engine::Vec3 Position_Physical() const;
    void setPosition_Physical(const engine::Vec3& p);
    // Whether a ray from `start` along `dir` meets a block or wall within `length`.
    bool HasCheckCollider(const engine::Vec3& start, const engine::Vec3& dir, float length,
                          engine::RaycastHit* hit = nullptr);

    void Awake() override;
    void FixedUpdate() override;
    // The pointer as the last step saw it (tests start from a clean pointer).
    static void ResetPointer() { pointerHeld_ = false; }

private:
    static engine::Vec2 PointerWorld();
    bool bActive_ = false;
    // The pointer's state at the previous step: a press is seen on the step it starts, whether
    // or not a step ran in the frame it went down.
    static inline bool pointerHeld_ = false;
};

}  // namespace MiniGames::Snake2
