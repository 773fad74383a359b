#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/runtime/Transform.h"

namespace engine {

Vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::setPosition(const Vec3& p) { transform()->setPosition(p); }

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f / mass_; break;
        case ForceMode::Acceleration: force_ += f; break;
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
}

Rigidbody::~Rigidbody() { detail::PhysicsWorld3D::Get().Remove(this); }

void Rigidbody::OnEnable() {
    Physics::Install();
    detail::PhysicsWorld3D::Get().Add(this);
}

void Rigidbody::OnDisable() { detail::PhysicsWorld3D::Get().Remove(this); }

}  // namespace engine
