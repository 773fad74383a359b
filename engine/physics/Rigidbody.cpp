/*
 * Converts forces and torques into accelerations and velocity changes for PhysicsWorld3D, which
 * reaches the private fields as a friend. The body is registered there while enabled, and its
 * position is read from and written to the transform, so no second copy can drift.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Shape3D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

Vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::setPosition(const Vec3& p) { transform()->setPosition(p); }

// With mass 2, a Force of 10 adds 5 to force_ and an Impulse of 10 adds 5 to velocity_. The mass
// is applied at the call, so a later setMass does not rescale what has gathered.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f / mass_; break;
        case ForceMode::Acceleration: force_ += f; break;
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t * inverseInertia(); break;
        case ForceMode::Acceleration: torque_ += t; break;
        case ForceMode::Impulse: angularVelocity_ += t * inverseInertia(); break;
        case ForceMode::VelocityChange: angularVelocity_ += t; break;
    }
}

// Searched afresh on each call. The first solid collider attached to this body decides; triggers
// and colliders of other bodies are passed over.
float Rigidbody::inverseInertia() const {
    float sizeTerm = 3.0f / 18.0f;  // a unit cube: (1 + 1 + 1) / 18
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->attachedRigidbody() != this || c->isTrigger()) continue;
        const detail::Shape3D s = c->WorldShape();
        switch (s.kind) {
            case detail::Shape3D::Kind::Sphere: sizeTerm = 0.4f * s.half.x * s.half.x; break;
            // The mean of a box's three axis moments, from half extents: halves of 0.5 give 4 *
            // 0.75 / 18 = 1/6, the unit cube's value.
            case detail::Shape3D::Kind::Box: sizeTerm = 4 * glm::dot(s.half, s.half) / 18.0f; break;
            case detail::Shape3D::Kind::Cylinder:
                sizeTerm = (3 * s.half.x * s.half.x + 4 * s.half.y * s.half.y) / 12.0f;
                break;
        }
        break;
    }
    // The floor keeps a collider of no size from dividing by zero and caps the result at a
    // million.
    return 1.0f / std::max(mass_ * sizeTerm, 1e-6f);
}

Rigidbody::~Rigidbody() { detail::PhysicsWorld3D::Get().Remove(this); }

void Rigidbody::OnEnable() {
    Physics::Install();
    detail::PhysicsWorld3D::Get().Add(this);
}

void Rigidbody::OnDisable() { detail::PhysicsWorld3D::Get().Remove(this); }

}  // namespace engine
