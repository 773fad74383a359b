/*
 * Registers colliders and bodies, keeps the pairs and events found between them, and hands those
 * on to game objects. Both registries hold raw pointers, so whatever is added must be removed
 * before it is destroyed, while the pair and event records refer to their objects by Handle.
 */
#pragma once
// The 3D simulation and contact bookkeeping behind Collider, Rigidbody and Physics. Internal.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class Collider;
class Rigidbody;
class GameObject;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld3D {
public:
    static PhysicsWorld3D& Get();

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    // A body that is disabled and later destroyed comes here twice, so one that is already gone
    // has to be accepted.
    void Remove(Rigidbody* rb);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void Step(float dt);
    void Dispatch();
    void Reset();

private:
    static void Turn(Rigidbody& rb, float dt);
    static void StopInto(Rigidbody& rb, const Vec3& normal, const Vec3& point);
    PhysicsWorld3D() = default;
    enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Side {
        Handle<Collider> collider;
        Handle<Rigidbody> rigidbody;
        Handle<GameObject> object, bodyObject;  // the collider's object and the body's, when apart
    };
    struct Contact {
        // The 2D world's contact points run the other way. With a resting on top of b this is (0,
        // 1, 0).
        Vec3 normal{0, 1, 0};  // from b towards a
        Vec3 point{0, 0, 0};
        float depth = 0;
        Vec3 velA{0, 0, 0}, velB{0, 0, 0};
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
    };
    struct Event {
        Kind kind;
        Side a, b;
        Contact contact;
    };
    using Key = std::pair<uint64_t, uint64_t>;  // instance ids, lower first

    // The contact is recorded from a's view; ownIsA tells which velocity is the receiver's and
    // which way the normal faces it.
    void Deliver(Kind kind, const Side& own, const Side& other, const Contact& c, bool ownIsA);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Two colliders share one entry whichever is met first: ids 7 and 3 give the key (3, 7).
    std::map<Key, Pair> pairs_;
    std::vector<Event> events_;
};

}  // namespace engine::detail
