#pragma once
// What a 3D contact hook receives. "Own" is the collider whose object gets the call; the plain
// names are the other side. Normals point from the other collider towards the own one.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float separation = 0;  // negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* ownCollider = nullptr;
    Rigidbody* ownRigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0, 0, 0};    // the other body's velocity minus the own one

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
