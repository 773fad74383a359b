#pragma once
// One ball of the chain (a pooled instance) and its steering. Only the head's collider is on: it
// climbs at a fixed speed and is steered sideways by dragging; a drag that would carry it into a
// block or wall within a step is undone. The balls behind it are laid out by the chain.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/Pool.h"

namespace engine {
class Rigidbody;
class SphereCollider;
namespace render {
class ShapeRenderer;
}
}  // namespace engine

namespace MiniGames::Snake2 {

class BallSnake;
class BallMovement;
class Block;

class Ball : public PoolInstance {
public:
    static constexpr engine::Color kNoLimitTint{1, 0, 0, 1};

    engine::Handle<BallMovement> movementController;
    engine::Handle<engine::SphereCollider> sphereCollider;

    BallSnake* GetBallSnake() const;
    void SetBallSnake(BallSnake* s);

    // The cool-down is not running and this ball leads its chain.
    bool CanHit() const;
    // Consumed by a block: a point, the hit effect here, the chain moves on, back to the pool.
    void Hit(Block* block);
    // Red in no-limit mode, the game's normal tint otherwise.
    void ChangeMode(bool isNoLimitMode);
    float Radius() const;
    bool IfBallCanHit() const { return true; }
    engine::Color Tint() const;

    void Awake() override;

private:
    engine::render::ShapeRenderer* Image();
    engine::Handle<BallSnake> ballSnake_;
    engine::Handle<engine::render::ShapeRenderer> _imageBall;  // "Image", found on first use
};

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
