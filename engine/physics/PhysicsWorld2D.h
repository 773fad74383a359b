#pragma once
// The engine's side of Box2D: one b2World, the bodies and colliders in it, the layer matrix, the
// pose syncing around each step and the contact records that become hooks. Internal to physics.
#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/runtime/Object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class GameObject;
}  // namespace engine

namespace engine::detail {

// The turn about z of a rotation, in radians.
inline float ZAngle(const Quat& q) { return EulerFromQuat(q).z * kDeg2Rad; }
inline b2Vec2 ToB2(const Vec2& v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

class PhysicsWorld2D final : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld2D& Get();

    b2World& world() { return *world_; }
    void Reset();
    void Step(float dt);
    void Dispatch();
    // Delivers at once the events waiting for a collider that is being destroyed, while it still
    // exists: the other side hears the exit just as it does when the collider is switched off.
    void DispatchEventsOf(const Collider2D* c);
    // Brings bodies and static colliders to where code put their transforms (before queries).
    void SyncTransforms() { SyncPoses(0); }

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    void SetIgnore(int a, int b, bool ignore);
    bool Ignored(int a, int b) const;
    void RefilterAll();

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // b2ContactFilter, b2ContactListener
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* oldManifold) override;

private:
    PhysicsWorld2D();
    void Rebuild();
    enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Side {
        Handle<Collider2D> collider;
        Handle<Rigidbody2D> rigidbody;
        Handle<GameObject> object, bodyObject;  // the collider's object and the body's, when apart
    };
    struct Snapshot {
        std::vector<ContactPoint2D> points;  // normals from a towards b
        Vec2 velA{0, 0}, velB{0, 0};
    };
    struct Event {
        bool enter;
        bool trigger;
        Side a, b;
        Snapshot snap;
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        bool entered = false;  // began in this step: no stay yet
        std::vector<b2Contact*> contacts;
    };
    struct Delivery {
        Kind kind;
        Handle<GameObject> to;
        Side own, other;
        std::vector<ContactPoint2D> points;
        Vec2 relativeVelocity{0, 0};
    };
    // Pairs are keyed by instance ids, so hooks run in creation order rather than memory order.
    using Key = std::pair<uint64_t, uint64_t>;

    struct Drive {  // a body moved to a target by velocity during one step
        Rigidbody2D* rb;
        b2Vec2 target;
        float angle;
        b2Vec2 savedVelocity;
        float savedAngular;
        bool snap;  // kinematic: lands exactly on the target
        bool led;   // the target came from the transform: nothing to write back
    };

    void SyncPoses(float dt);
    Side SideOf(Collider2D* c) const;
    Snapshot Capture(b2Contact* c, const Collider2D* a) const;
    void AddDeliveries(std::vector<Delivery>& out, Kind collisionKind, bool trigger, const Side& a,
                       const Side& b, const Snapshot* snap) const;
    void Deliver(const Delivery& d);

    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::array<uint32_t, 32> matrix_{};
    std::map<Key, Pair> pairs_;
    std::vector<Event> events_;
    std::vector<Drive> drives_;
    float stepDt_ = 0;
};

}  // namespace engine::detail
