#pragma once
// A 2D body: dynamic bodies are simulated and write their pose to the transform after each step;
// kinematic and static bodies follow their transform. Angles are in degrees.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

class b2Body;

namespace engine {

namespace detail { class PhysicsWorld2D; }

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    Vec2 velocity() const;
    void setVelocity(const Vec2& v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSecond);

    // The body's pose; setting it moves body and transform at once.
    Vec2 position() const;
    void setPosition(const Vec2& p);
    float rotation() const;
    void setRotation(float degrees);

    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void setFreezeRotation(bool f) { setConstraints(f ? constraints_ | kFreezeRotation : constraints_ & ~kFreezeRotation); }

    CollisionDetectionMode2D collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D m);
    // Out of the simulation the body and its colliders neither move, touch nor show to queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vec2& force, const Vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next step, so it pushes what lies in its way.
    void MovePosition(const Vec2& p);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld2D;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody(bool reattach = true);
    void UpdateMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1, mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    Vec2 velocity_{0, 0};
    float angularVelocity_ = 0;  // radians per second while no body exists
    int constraints_ = kConstraintsNone;
    CollisionDetectionMode2D ccd_ = CollisionDetectionMode2D::Discrete;
    bool simulated_ = true;

    b2Body* body_ = nullptr;
    uint64_t syncedVersion_ = ~0ull;  // transform version after the last write-back or sync
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vec2 moveTarget_{0, 0};
    float rotateTarget_ = 0;  // radians
};

}  // namespace engine
