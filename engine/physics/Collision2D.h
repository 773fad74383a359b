#pragma once
// What a 2D contact hook receives. "Own" is the collider whose object gets the call; the plain
// names are the other side. Normals point from the other collider towards the own one.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Rigidbody2D* rigidbody = nullptr;    // its body; null for a static collider
    GameObject* gameObject = nullptr;    // its object
    Transform* transform = nullptr;
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity{0, 0};         // the other body's velocity minus the own one

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
