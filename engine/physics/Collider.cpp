/*
 * Registers enabled colliders with the 3D physics world and computes their world shapes on demand
 * from the current transform. A shared helper sets kind, centre and axes; the subclasses then add
 * half extents from their size or radius and the absolute scale. Enabling installs the physics
 * services before the collider is added, while disabling and destruction both remove it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape3D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

using detail::Shape3D;

namespace {
Shape3D Placed(const Collider& c, Shape3D::Kind kind, const Vec3& offset) {
    Shape3D s;
    s.kind = kind;
    Transform* t = c.transform();
    s.center = t->TransformPoint(offset);
    s.axes = glm::mat3_cast(t->rotation());
    return s;
}
}  // namespace

Collider::~Collider() { detail::PhysicsWorld3D::Get().Remove(this); }

void Collider::OnEnable() {
    Physics::Install();
    detail::PhysicsWorld3D::Get().Add(this);
}

void Collider::OnDisable() { detail::PhysicsWorld3D::Get().Remove(this); }

// A disabled body is passed over, so the next enabled one further up takes the collider.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Shape3D BoxCollider::WorldShape() const {
    Shape3D s = Placed(*this, Shape3D::Kind::Box, center());
    s.half = glm::abs(size_ * transform()->lossyScale()) * 0.5f;
    return s;
}

Shape3D SphereCollider::WorldShape() const {
    Shape3D s = Placed(*this, Shape3D::Kind::Sphere, center());
    Vec3 k = glm::abs(transform()->lossyScale());
    // The largest axis scale wins, so the shape stays round: radius 0.5 under scale (1, -3, 2)
    // gives 1.5.
    s.half = Vec3(std::fabs(radius_) * std::max({k.x, k.y, k.z}));
    return s;
}

Shape3D CylinderCollider::WorldShape() const {
    Shape3D s = Placed(*this, Shape3D::Kind::Cylinder, center());
    Vec3 k = glm::abs(transform()->lossyScale());
    s.half = Vec3(std::fabs(radius_) * std::max(k.x, k.z), std::fabs(height_) * 0.5f * k.y, 0);
    return s;
}

}  // namespace engine
