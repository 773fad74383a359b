#pragma once
// 3D colliders for ray casts, picking and simple contacts. Layer and tag are the object's. A
// collider belongs to the nearest Rigidbody at or above its object, if any.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct Shape3D;
class PhysicsWorld3D;
}  // namespace detail

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool v) { isTrigger_ = v; }
    // Offset of the shape from the object's origin, in the object's space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c) { center_ = c; }

    Rigidbody* attachedRigidbody() const;
    // The shape where the transform puts it now.
    virtual detail::Shape3D WorldShape() const = 0;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s) { size_ = s; }
    detail::Shape3D WorldShape() const override;
private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    detail::Shape3D WorldShape() const override;
private:
    float radius_ = 0.5f;
};

// A cylinder standing on the object's y axis.
class CylinderCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }
    detail::Shape3D WorldShape() const override;
private:
    float radius_ = 0.5f, height_ = 2.0f;
};

}  // namespace engine
