#pragma once
// A simple 3D body: a non-kinematic body falls under gravity, moves by its velocity each fixed
// step and is pushed out of the solid colliders it runs into. It turns by its angular velocity,
// and a contact away from below its centre (a piece hanging over a stage's edge) turns it, so
// it tips over and falls; there is no friction. A kinematic body goes only where code or tweens
// put its transform. The centre of mass is the object's origin.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine {

namespace detail { class PhysicsWorld3D; }

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g) { useGravity_ = g; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k) { isKinematic_ = k; }
    float mass() const { return mass_; }
    void setMass(float m) { mass_ = m > 0 ? m : 1e-4f; }
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d; }

    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& v) { velocity_ = v; }
    // Radians a second about world axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    // On: the body keeps its rotation whatever it meets (only code turns it).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f) { freezeRotation_ = f; }
    static constexpr float kMaxAngularVelocity = 50;

    // The body's position is its object's; setting it moves both.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    void MovePosition(const Vec3& p) { setPosition(p); }

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    // The same for turning, about world axes through the centre of mass.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // One over the moment of inertia, from its collider (a solid of its mass; a unit cube
    // without one), the same about every axis.
    float inverseInertia() const;

    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld3D;
    bool useGravity_ = true, isKinematic_ = false;
    bool freezeRotation_ = false;
    float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    Vec3 velocity_{0, 0, 0}, angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0};   // accumulated for the next step, as an acceleration
    Vec3 torque_{0, 0, 0};  // the same for turning, as an angular acceleration
};

}  // namespace engine
