/*
 * Runs a small 3D simulation and answers ray casts against the same colliders. Step moves the free
 * bodies, pushes them out of solids, then compares the touching pairs with those of the previous
 * step and queues enter, stay and exit events. Dispatch, run as a separate service in the Contacts
 * phase, hands the events to the components on both sides, so no hook runs while Step walks its
 * lists. Events hold handles rather than plain pointers, because hooks may destroy what later
 * events refer to.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape3D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine {

namespace detail {

namespace {
// Leaving one solid can push a body into another, so the push-out repeats, ending early once a
// pass moves nothing.
constexpr int kResolvePasses = 3;
constexpr float kContactSkin = 0.01f;  // shapes this close still count as touching

bool Live(GameObject* g) { return g && g->activeInHierarchy() && !g->IsDestroying(); }
}  // namespace

PhysicsWorld3D& PhysicsWorld3D::Get() {
    static PhysicsWorld3D* w = new PhysicsWorld3D();  // lives for the process, like the world
    return *w;
}

// A collider already listed is not added twice; a second entry would give it duplicate ray hits.
void PhysicsWorld3D::Add(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsWorld3D::Remove(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}
void PhysicsWorld3D::Add(Rigidbody* rb) {
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
}
void PhysicsWorld3D::Remove(Rigidbody* rb) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end()); }

// Events still queued are dropped undelivered, and gravity and the layer names go back to their
// defaults.
void PhysicsWorld3D::Reset() {
    colliders_.clear();
    bodies_.clear();
    pairs_.clear();
    events_.clear();
    Physics::gravity = Vec3(0, -9.81f, 0);
    LayerMask::ResetNames();
}

// Turns a free body by its angular velocity (after its torques and angular drag).
void PhysicsWorld3D::Turn(Rigidbody& rb, float dt) {
    // A frozen body also discards its torque, which would otherwise pile up and act at once when
    // it is unfrozen.
    if (rb.freezeRotation_) {
        rb.torque_ = Vec3(0);
        rb.angularVelocity_ = Vec3(0);
        return;
    }
    Vec3& w = rb.angularVelocity_;
    w += rb.torque_ * dt;
    rb.torque_ = Vec3(0);
    // Dividing, rather than subtracting a share, means that strong drag slows the spin but cannot
    // reverse it. Drag 1 at a step of 0.02 keeps about 98 percent.
    if (rb.angularDrag_ > 0) w *= 1.0f / (1.0f + rb.angularDrag_ * dt);
    float speed = glm::length(w);
    if (speed > Rigidbody::kMaxAngularVelocity) {
        w *= Rigidbody::kMaxAngularVelocity / speed;
        speed = Rigidbody::kMaxAngularVelocity;
    }
    // Also keeps the division by speed below away from zero.
    if (speed * dt <= 1e-7f) return;
    Transform* t = rb.transform();
    // The turn is multiplied on the left, so the angular velocity is in world axes. Normalizing
    // keeps rounding errors from building up over many steps.
    t->setRotation(glm::normalize(glm::angleAxis(speed * dt, w / speed) * t->rotation()));
}

// Takes away the velocity with which the body's point at `point` runs into a solid along
// `normal` (no bounce, no friction): an impulse there, which also turns it unless it is frozen.
void PhysicsWorld3D::StopInto(Rigidbody& rb, const Vec3& normal, const Vec3& point) {
    const bool turns = !rb.freezeRotation_;
    const Vec3 r = point - rb.transform()->position();
    const float invMass = 1.0f / rb.mass_;
    const float invI = turns ? rb.inverseInertia() : 0;
    const Vec3 pointVelocity = rb.velocity_ + (turns ? glm::cross(rb.angularVelocity_, r) : Vec3(0));
    const float into = glm::dot(pointVelocity, normal);
    // The point is already at rest along the normal or moving away, and must not be pulled back.
    if (into >= 0) return;
    const Vec3 rn = glm::cross(r, normal);
    // The impulse that brings the point's speed along the normal to zero. A frozen body of mass 2
    // falling at 3 onto a floor gives j = 3 / 0.5 = 6, and 6 * 0.5 adds back the 3. When the body
    // can turn, the second term accounts for the part that goes into spin.
    const float j = -into / (invMass + invI * glm::dot(rn, rn));
    rb.velocity_ += normal * (j * invMass);
    if (turns) rb.angularVelocity_ += rn * (j * invI);
}

void PhysicsWorld3D::Step(float dt) {
    if (dt <= 0) return;
    // Move the free bodies.
    for (Rigidbody* rb : bodies_) {
        // Kinematic bodies are not moved here, and their gathered force is thrown away so that it
        // cannot act later.
        if (rb->isKinematic_) {
            rb->force_ = Vec3(0);
            continue;
        }
        // The force is added as an acceleration, without a division by mass here.
        Vec3 accel = rb->force_ + (rb->useGravity_ ? Physics::gravity : Vec3(0));
        rb->force_ = Vec3(0);
        rb->velocity_ += accel * dt;
        if (rb->drag_ > 0) rb->velocity_ *= 1.0f / (1.0f + rb->drag_ * dt);
        Transform* t = rb->transform();
        // Uses the velocity just updated, not the one from before the step, which keeps the
        // integration steadier.
        t->setPosition(t->position() + rb->velocity_ * dt);
        Turn(*rb, dt);
    }

    struct Entry {
        Collider* c;
        Rigidbody* rb;
        bool moving;  // on a non-kinematic body
    };
    std::vector<Entry> all;
    for (Collider* c : colliders_) {
        // The body is looked up once per step, since the search climbs the hierarchy and the loops
        // below need it for many pairs.
        Rigidbody* rb = c->attachedRigidbody();
        all.push_back({c, rb, rb && !rb->isKinematic_});
    }

    // Contacts report the velocities bodies arrived with, before the push-out below stops them.
    std::map<const Rigidbody*, Vec3> arrived;
    for (Rigidbody* rb : bodies_) arrived[rb] = rb->velocity_;
    auto velocityOf = [&](const Rigidbody* rb) {
        auto it = arrived.find(rb);
        // A body that is not in the list reports no velocity.
        return it == arrived.end() ? Vec3(0) : it->second;
    };

    // Push moving bodies out of the solids they ran into; they stop along the contact normal.
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool any = false;
        for (Entry& e : all) {
            if (!e.moving || e.c->isTrigger()) continue;
            for (Entry& o : all) {
                // Colliders of one body do not push each other, and neither do triggers.
                if (o.c == e.c || o.rb == e.rb || o.c->isTrigger()) continue;
                // Shapes are computed afresh for each pair, because an earlier push may have moved
                // the body.
                Separation s = Separate(e.c->WorldShape(), o.c->WorldShape());
                if (s.depth <= 1e-5f) continue;
                // Two moving bodies share the push, and the pair is visited from both sides. Each
                // visit halves what is left, so an overlap of 0.4 shrinks to 0.2, then 0.1 after
                // the first pass, and to 0.00625 after three.
                float share = o.moving ? 0.5f : 1.0f;
                Transform* t = e.rb->transform();
                t->setPosition(t->position() + s.normal * (s.depth * share));
                StopInto(*e.rb, s.normal, s.point);
                any = true;
            }
        }
        if (!any) break;
    }

    // Which pairs touch now: collisions need a moving body, triggers any body.
    std::map<Key, Contact> now;
    std::map<Key, Pair> found;
    // Every pair has a body on one side at least: the walk starts from the colliders on bodies, so
    // a world of many still colliders (a board of cells) costs a walk per body, not per pair.
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i].rb) continue;
        for (size_t j = 0; j < all.size(); ++j) {
            if (j == i || (all[j].rb && j < i)) continue;  // a pair of two bodies is met from the first
            Entry* a = &all[i];
            Entry* b = &all[j];
            if (a->rb == b->rb) continue;
            bool trigger = a->c->isTrigger() || b->c->isTrigger();
            if (!trigger && !a->moving && !b->moving) continue;
            // Ordering by instance id gives a pair the same key whichever side was met first, so
            // it can be found again in the next step.
            if (b->c->GetInstanceID() < a->c->GetInstanceID()) std::swap(a, b);
            Separation s = Separate(a->c->WorldShape(), b->c->WorldShape());
            // Depth is negative across a gap: 0.005 apart still touches, 0.02 does not. Without
            // this margin a body just pushed out of the floor could switch between enter and exit.
            if (s.depth < -kContactSkin) continue;
            Key key{a->c->GetInstanceID(), b->c->GetInstanceID()};
            Contact ct{s.normal, s.point, s.depth, velocityOf(a->rb), velocityOf(b->rb)};
            now[key] = ct;
            auto side = [](const Entry& e) {
                Side sd;
                sd.collider = e.c;
                sd.rigidbody = e.rb;
                sd.object = e.c->gameObject();
                // Set only when the body sits on another object, so that one object does not get
                // the same event twice.
                if (e.rb && e.rb->gameObject() != e.c->gameObject()) sd.bodyObject = e.rb->gameObject();
                return sd;
            };
            found[key] = Pair{side(*a), side(*b), trigger};
        }
    }
    // Exits are queued before enters and stays. A collider removed since the last step is in no
    // new pair, so its old pairs end here too.
    for (auto& [key, p] : pairs_)
        if (!now.count(key))
            events_.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a, p.b, {}});
    for (auto& [key, p] : found) {
        bool fresh = !pairs_.count(key);
        Kind k = p.trigger ? (fresh ? Kind::TriggerEnter : Kind::TriggerStay)
                           : (fresh ? Kind::CollisionEnter : Kind::CollisionStay);
        events_.push_back({k, p.a, p.b, now[key]});
    }
    // This step's pairs become the ones the next step compares with.
    pairs_.swap(found);
}

void PhysicsWorld3D::Dispatch() {
    // The queue is taken over first, so a hook that resets the world cannot clear the list being
    // walked.
    std::vector<Event> events;
    events.swap(events_);
    for (auto& e : events) {
        Deliver(e.kind, e.a, e.b, e.contact, true);
        Deliver(e.kind, e.b, e.a, e.contact, false);
    }
}

void PhysicsWorld3D::Deliver(Kind kind, const Side& own, const Side& other, const Contact& ct, bool ownIsA) {
    Collider* otherCollider = other.collider.get();
    // The other collider is gone, so there is nothing to report.
    if (!otherCollider) return;
    Collision col;
    col.collider = otherCollider;
    col.rigidbody = other.rigidbody.get();
    col.gameObject = otherCollider->gameObject();
    col.transform = otherCollider->transform();
    col.ownCollider = own.collider.get();
    col.ownRigidbody = own.rigidbody.get();
    bool exit = kind == Kind::CollisionExit || kind == Kind::TriggerExit;
    // On exit the contact list stays empty and the relative velocity zero, so a hook must not ask
    // for contact 0 then.
    if (!exit) {
        // The stored normal points from b to a, which suits a as the own side and is turned round
        // for b. Separation is the depth with its sign changed.
        col.contacts.push_back({ct.point, ownIsA ? ct.normal : -ct.normal, -ct.depth});
        col.relativeVelocity = ownIsA ? ct.velB - ct.velA : ct.velA - ct.velB;
    }
    // The collider's object hears first, then the body's object when it is a different one. An
    // unset handle gives null and is skipped.
    for (const Handle<GameObject>& to : {own.object, own.bodyObject}) {
        GameObject* go = to.get();
        if (!Live(go)) continue;
        // Hooks may add or remove components, so the walk uses a copy made of handles; a destroyed
        // component then reads as null.
        std::vector<Handle<Component>> comps;
        for (auto& c : go->components()) comps.emplace_back(c.get());
        for (auto& h : comps) {
            Component* c = h.get();
            if (!to || !Live(go)) break;  // a hook before this one switched the object off
            if (!other.collider) return;
            if (!c || c->IsDestroying()) continue;
            // An exception is logged and the walk goes on, so one failing hook does not keep the
            // event from the others.
            try {
                switch (kind) {
                    case Kind::CollisionEnter: c->OnCollisionEnter(col); break;
                    case Kind::CollisionStay: c->OnCollisionStay(col); break;
                    case Kind::CollisionExit: c->OnCollisionExit(col); break;
                    case Kind::TriggerEnter: c->OnTriggerEnter(otherCollider); break;
                    case Kind::TriggerStay: c->OnTriggerStay(otherCollider); break;
                    case Kind::TriggerExit: c->OnTriggerExit(otherCollider); break;
                }
            } catch (const std::exception& e) {
                LogError("contact hook of " + go->name + " threw: " + e.what());
            } catch (...) {
                LogError("contact hook of " + go->name + " threw");
            }
        }
    }
}

}  // namespace detail

// Called by each collider when enabled, but registers the services only once. The reset function
// goes with the first service alone, as it clears the state that both use.
void Physics::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto& world = World::Get();
    world.AddService("physics3d", Phase::Physics, [] { detail::PhysicsWorld3D::Get().Step(Time::fixedDeltaTime()); },
                     [] { detail::PhysicsWorld3D::Get().Reset(); });
    world.AddService("contacts3d", Phase::Contacts, [] { detail::PhysicsWorld3D::Get().Dispatch(); });
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask) {
    std::vector<RaycastHit> out;
    // Refuses NaN as well as negative distances; infinity passes.
    if (!(maxDistance >= 0)) return out;
    // Triggers are not filtered out, so a ray can hit them too.
    for (Collider* c : detail::PhysicsWorld3D::Get().colliders()) {
        GameObject* go = c->gameObject();
        if (!LayerMask::Contains(mask, go->layer)) continue;
        auto hit = detail::RayCast(c->WorldShape(), ray.origin, ray.direction, maxDistance);
        if (!hit) continue;
        RaycastHit r;
        r.collider = c;
        r.rigidbody = c->attachedRigidbody();
        r.transform = c->transform();
        r.gameObject = go;
        r.distance = hit->distance;
        r.point = ray.GetPoint(hit->distance);
        r.normal = hit->normal;
        out.push_back(r);
    }
    // Hits at equal distance keep the order in which their colliders were added.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return out;
}

// Gathers and sorts all the hits before taking the nearest, so it costs as much as RaycastAll. A
// miss returns a default RaycastHit.
RaycastHit Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask) {
    auto all = RaycastAll(ray, maxDistance, mask);
    return all.empty() ? RaycastHit{} : all.front();
}

}  // namespace engine
