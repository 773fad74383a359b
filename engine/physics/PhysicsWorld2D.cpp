/*
 * Keeps a Box2D world in line with the engine's transforms and turns Box2D's contact callbacks
 * into component hooks. Step brings transform changes in through SyncPoses, runs the solver, takes
 * back temporary velocities, restores frozen axes and writes the poses out. Contact callbacks only
 * record into pairs_ and events_; Dispatch, called after the step, turns those records into
 * deliveries and calls the hooks. A body's syncedVersion_ separates transform changes made
 * elsewhere from those written here.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine::detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Brings an angle into the range from -pi up to, but not including, pi, so that a turn takes the
// short way. In degrees, going from 170 to -170 gives -340: adding 180 makes -160, the negative
// branch lifts it to 200, and the result is 20.
float WrapRadians(float a) {
    a = std::fmod(a + kPi, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a - kPi;
}
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static PhysicsWorld2D* w = new PhysicsWorld2D();  // lives for the process, like the world
    return *w;
}

// The world is made on its first use, which may come after a scene has named its layers: only a
// reset of the whole world puts the names back.
PhysicsWorld2D::PhysicsWorld2D() { Rebuild(); }

void PhysicsWorld2D::Reset() {
    Rebuild();
    LayerMask::ResetNames();
}

void PhysicsWorld2D::Rebuild() {
    // Anything still registered loses its Box2D side before the world goes.
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    colliders_.clear();
    bodies_.clear();
    // Pairs hold raw b2Contact pointers into the old world and drives hold raw body components, so
    // neither may outlive this rebuild. Components have to register again afterwards, as both
    // lists are now empty.
    pairs_.clear();
    events_.clear();
    drives_.clear();
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    // Row n is the bit mask of layers that layer n collides with; full rows ignore nothing.
    matrix_.fill(LayerMask::kAll);
    Physics2D::gravity = Vec2(0, -9.81f);
}

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
    // A repeated registration is dropped; otherwise each pass over the list would handle the same
    // body twice.
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
}
void PhysicsWorld2D::Remove(Rigidbody2D* rb) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end()); }
void PhysicsWorld2D::Add(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsWorld2D::Remove(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// ---------------------------------------------------------------- layers
void PhysicsWorld2D::SetIgnore(int a, int b, bool ignore) {
    // Layers outside 0 to 31 have neither a row nor a bit, and shifting by such a number is
    // undefined.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // Both rows change together, so the order of the two layers does not matter. Ignoring 2
        // and 5 clears bit 5 in row 2 and bit 2 in row 5.
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    RefilterAll();
}

bool PhysicsWorld2D::Ignored(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix_[a] & (1u << b)) == 0;
}

// Box2D does not ask the filter again for a contact that already exists. Refilter flags those
// contacts and touches the broad-phase proxies, so pairs now ignored come apart and pairs now
// allowed can form.
void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// Replaces Box2D's default filter, so the category and mask bits of fixtures have no effect; the
// layer matrix alone decides between colliders.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    return !Ignored(a->gameObject()->layer, b->gameObject()->layer);
}

// ---------------------------------------------------------------- contacts
PhysicsWorld2D::Side PhysicsWorld2D::SideOf(Collider2D* c) const {
    Side s;
    s.collider = c;
    s.rigidbody = c->rigidbody_;
    s.object = c->gameObject();
    // Filled only when the body sits on another object than the collider. If it were set for the
    // same object, that object's hooks would run twice.
    if (c->rigidbody_ && c->rigidbody_->gameObject() != c->gameObject()) s.bodyObject = c->rigidbody_->gameObject();
    return s;
}

// `a` is the collider on the pair's first side. Box2D's normal runs from fixture A to fixture B,
// in an order unrelated to the pair's, so normal and velocities are swapped when needed: the
// result always runs from a to b. From BeginContact the velocities are those before the solver has
// answered this contact; from Dispatch they are those after the step.
PhysicsWorld2D::Snapshot PhysicsWorld2D::Capture(b2Contact* c, const Collider2D* a) const {
    Snapshot s;
    bool flip = ColliderOf(c->GetFixtureA()) != a;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 normal = FromB2(wm.normal) * (flip ? -1.0f : 1.0f);
    // Only the first pointCount entries of the world manifold are filled in.
    for (int i = 0; i < n; ++i) s.points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
    b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
    s.velA = FromB2(flip ? vb : va);
    s.velB = FromB2(flip ? va : vb);
    return s;
}

void PhysicsWorld2D::BeginContact(b2Contact* c) {
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb) return;
    // Ordering by instance id gives two colliders the same key whichever fixture Box2D names
    // first.
    if (cb->GetInstanceID() < ca->GetInstanceID()) std::swap(ca, cb);
    // Pairs count colliders, not fixtures: three pieces touching two can make six contacts but
    // only one enter.
    auto [it, fresh] = pairs_.try_emplace(Key{ca->GetInstanceID(), cb->GetInstanceID()});
    Pair& p = it->second;
    p.contacts.push_back(c);
    if (!fresh) return;  // another fixture of the same two colliders already touches
    // The sides are stored now and used again for the exit event, so enter and exit name the same
    // objects even if a collider changes its body in between.
    p.a = SideOf(ca);
    p.b = SideOf(cb);
    p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    p.entered = true;
    Event e{true, p.trigger, p.a, p.b, {}};
    // Sensors produce no manifold in Box2D, so a trigger has no points to capture.
    if (!p.trigger) e.snap = Capture(c, ca);
    events_.push_back(std::move(e));
}

// Box2D also calls this when a touching fixture is destroyed or refiltered, so events can be
// queued outside a step.
void PhysicsWorld2D::EndContact(b2Contact* c) {
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb) return;
    if (cb->GetInstanceID() < ca->GetInstanceID()) std::swap(ca, cb);
    auto it = pairs_.find(Key{ca->GetInstanceID(), cb->GetInstanceID()});
    if (it == pairs_.end()) return;
    auto& list = it->second.contacts;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    // The exit waits for the last touching fixture pair. Its event is built before the erase,
    // because it copies from the entry.
    if (!list.empty()) return;
    events_.push_back(Event{false, it->second.trigger, it->second.a, it->second.b, {}});
    pairs_.erase(it);
}

// Box2D bounces off the approach speed after this step's gravity is added, so a perfectly elastic
// ball would climb higher with every bounce. Scale the bounce back to the speed it arrived with.
void PhysicsWorld2D::PreSolve(b2Contact* c, const b2Manifold*) {
    float e = std::max(c->GetFixtureA()->GetRestitution(), c->GetFixtureB()->GetRestitution());
    // A restitution set on a contact stays there for later steps, so the plain mixed value is put
    // back before any new scaling.
    c->SetRestitution(e);
    if (e <= 0 || stepDt_ <= 0) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    if (n == 0) return;
    b2Vec2 g = world_->GetGravity();
    // The velocity that gravity adds to a body in this step; static and kinematic bodies gain
    // none.
    auto gain = [&](b2Body* b) {
        return b->GetType() == b2_dynamicBody ? stepDt_ * b->GetGravityScale() * g : b2Vec2(0, 0);
    };
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    b2Vec2 p = wm.points[0];
    if (n == 2) p = 0.5f * (wm.points[0] + wm.points[1]);
    b2Vec2 rel = b->GetLinearVelocityFromWorldPoint(p) - a->GetLinearVelocityFromWorldPoint(p);
    float before = b2Dot(rel, wm.normal);
    float after = b2Dot(rel + gain(b) - gain(a), wm.normal);
    // Negative means approaching. A ball arriving at 5 under gravity 9.81 with a step of 0.02 is
    // solved at about 5.196; with e = 1 the restitution becomes 5 / 5.196, about 0.962, and it
    // leaves at 5 again. The test also keeps `after` below zero, so the division is sound.
    if (before < 0 && after < before) c->SetRestitution(e * before / after);
}

void PhysicsWorld2D::AddDeliveries(std::vector<Delivery>& out, Kind kind, bool trigger, const Side& a, const Side& b,
                                   const Snapshot* snap) const {
    // Relies on each trigger kind standing three places after its collision kind in Kind.
    if (trigger) kind = static_cast<Kind>(static_cast<int>(kind) + 3);
    for (int side = 0; side < 2; ++side) {
        const Side& own = side == 0 ? a : b;
        const Side& other = side == 0 ? b : a;
        Delivery d{kind, own.object, own, other, {}, {0, 0}};
        if (snap) {
            // Normals point from the other collider towards the receiving one.
            for (auto p : snap->points) {
                // Snapshot normals run from a to b, which already suits b as the receiver; for a
                // they are turned round.
                if (side == 0) p.normal = -p.normal;
                d.points.push_back(p);
            }
            // The other side's velocity minus the receiver's own.
            d.relativeVelocity = side == 0 ? snap->velB - snap->velA : snap->velA - snap->velB;
        }
        // A copy, because the same delivery may go out again to the object that carries the
        // rigidbody.
        out.push_back(d);
        if (own.bodyObject) {
            d.to = own.bodyObject;
            out.push_back(std::move(d));
        }
    }
}

// Builds the whole list before calling any hook: a hook may destroy colliders or change layers,
// which makes Box2D call back and alter pairs_ and events_ in the middle of a loop.
void PhysicsWorld2D::Dispatch() {
    if (events_.empty() && pairs_.empty()) return;
    std::vector<Delivery> list;
    std::vector<Event> events;
    // The swap leaves events_ empty, so events raised by the hooks below wait for a later
    // delivery.
    events.swap(events_);
    for (auto& e : events)
        AddDeliveries(list, e.enter ? Kind::CollisionEnter : Kind::CollisionExit, e.trigger, e.a, e.b,
                      e.enter && !e.trigger ? &e.snap : nullptr);
    for (auto& [key, p] : pairs_) {
        (void)key;
        // A pair that began since the last dispatch has its enter in this list, so its first stay
        // comes with the next one.
        if (p.entered) {
            p.entered = false;
            continue;
        }
        Snapshot snap;
        if (!p.trigger && !p.contacts.empty())
            snap = Capture(p.contacts.front(), p.a.collider.get());
        AddDeliveries(list, Kind::CollisionStay, p.trigger, p.a, p.b, p.trigger ? nullptr : &snap);
    }
    for (auto& d : list) Deliver(d);
}

// Delivers one collider's queued events ahead of Dispatch; all other events stay queued in their
// order.
void PhysicsWorld2D::DispatchEventsOf(const Collider2D* c) {
    if (World::Get().clearing()) return;
    // The partition keeps other colliders' events in front, and `theirs` is where this collider's
    // begin. They leave the queue before any hook runs, so none is delivered twice.
    auto theirs = std::stable_partition(events_.begin(), events_.end(), [c](const Event& e) {
        return e.a.collider.get() != c && e.b.collider.get() != c;
    });
    std::vector<Event> mine(std::make_move_iterator(theirs), std::make_move_iterator(events_.end()));
    events_.erase(theirs, events_.end());
    std::vector<Delivery> list;
    for (auto& e : mine)
        AddDeliveries(list, e.enter ? Kind::CollisionEnter : Kind::CollisionExit, e.trigger, e.a, e.b,
                      e.enter && !e.trigger ? &e.snap : nullptr);
    for (auto& d : list) Deliver(d);
}

void PhysicsWorld2D::Deliver(const Delivery& d) {
    auto live = [](GameObject* g) { return g && g->activeInHierarchy() && !g->IsDestroying(); };
    GameObject* go = d.to.get();
    Collider2D* other = d.other.collider.get();
    // Things may have died or been switched off since the event was queued. An inactive receiver
    // gets nothing, not even an exit.
    if (!live(go) || !other) return;
    Collision2D col;
    col.collider = other;
    col.rigidbody = d.other.rigidbody.get();
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.ownCollider = d.own.collider.get();
    col.ownRigidbody = d.own.rigidbody.get();
    col.contacts = d.points;
    col.relativeVelocity = d.relativeVelocity;
    // Handles to a copy of the list, since a hook may add or remove components. One added by a
    // hook is not called for this delivery.
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        if (!d.to || !live(go)) return;  // a hook before this one switched the object off
        if (!c || c->IsDestroying()) continue;
        // An exception ends only the hook that threw; the remaining components still get theirs.
        try {
            switch (d.kind) {
                case Kind::CollisionEnter: c->OnCollisionEnter2D(col); break;
                case Kind::CollisionStay: c->OnCollisionStay2D(col); break;
                case Kind::CollisionExit: c->OnCollisionExit2D(col); break;
                case Kind::TriggerEnter: c->OnTriggerEnter2D(other); break;
                case Kind::TriggerStay: c->OnTriggerStay2D(other); break;
                case Kind::TriggerExit: c->OnTriggerExit2D(other); break;
            }
        } catch (const std::exception& e) {
            LogError("contact hook of " + go->name + " threw: " + e.what());
        } catch (...) {
            LogError("contact hook of " + go->name + " threw");
        }
        if (!d.other.collider) return;  // the other side is gone
    }
}

// ---------------------------------------------------------------- stepping
void PhysicsWorld2D::SyncPoses(float dt) {
    // With dt of 0 or less this only places moved bodies, and move targets keep waiting for a real
    // step. With a positive dt, targets and kinematic motion become velocities for that step.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        Transform* t = rb->transform();
        uint64_t v = t->version();
        bool moved = v != rb->syncedVersion_;
        bool targeted = dt > 0 && (rb->hasMoveTarget_ || rb->hasRotateTarget_);
        if (!moved && !targeted) continue;
        Vec3 wp = t->position();
        b2Vec2 pos(wp.x, wp.y);
        float angle = ZAngle(t->rotation());
        // A far jump is a teleport, not a sweep through everything in between.
        bool jump = b2DistanceSquared(pos, b->GetPosition()) > 0.25f * b2_maxTranslationSquared;
        // A kinematic body moved a short way during a step is left out here and driven by velocity
        // below. A jump is a move longer than half of b2_maxTranslation: 0.25 is that half,
        // squared.
        if (moved && (rb->type_ != RigidbodyType2D::Kinematic || dt <= 0 || jump)) {
            b->SetTransform(pos, angle);
            // A sleeping body would otherwise hang where it was put, without falling.
            if (rb->type_ == RigidbodyType2D::Dynamic) b->SetAwake(true);
        }
        rb->syncedVersion_ = v;
        if (dt <= 0) continue;
        bool kinematic = rb->type_ == RigidbodyType2D::Kinematic;
        if (!(targeted || (kinematic && moved && !jump))) continue;
        // Reach the target by velocity within the step, so the body still pushes and touches.
        bool fromTransform = kinematic && moved && !jump;
        // Starts from the current pose, so a target for position alone leaves the angle as it is,
        // and the other way round. The old velocities are kept for Step to restore.
        Drive d{rb, fromTransform ? pos : b->GetPosition(), fromTransform ? angle : b->GetAngle(),
                b->GetLinearVelocity(), b->GetAngularVelocity(), kinematic, false};
        if (rb->hasMoveTarget_) d.target = ToB2(rb->moveTarget_);
        if (rb->hasRotateTarget_) d.angle = rb->rotateTarget_;
        // True when the transform alone set the goal; Step then leaves that transform unwritten.
        d.led = fromTransform && !rb->hasMoveTarget_ && !rb->hasRotateTarget_;
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        // The speed that covers the gap in exactly one step: 0.5 units in 0.02 seconds is 25 units
        // per second.
        b->SetLinearVelocity((1.0f / dt) * (d.target - b->GetPosition()));
        b->SetAngularVelocity(WrapRadians(d.angle - b->GetAngle()) / dt);
        b->SetAwake(true);
        drives_.push_back(d);
    }
    for (Collider2D* c : colliders_) {
        if (!c->body_) continue;
        Transform* t = c->transform();
        uint64_t v = t->version();
        if (v != c->seenVersion_) {
            c->seenVersion_ = v;
            // The loop above covers rigidbodies only, so a body belonging to the collider itself
            // is placed here.
            if (c->ownBody_) {
                Vec3 wp = t->position();
                c->ownBody_->SetTransform(b2Vec2(wp.x, wp.y), ZAngle(t->rotation()));
            }
            // Fixtures are rebuilt only when some element of the frame differs by 1e-5 or more, so
            // rounding noise does not trigger it.
            Mat4 f = c->FrameMatrix();
            bool same = true;
            for (int i = 0; i < 4 && same; ++i)
                for (int j = 0; j < 4 && same; ++j) same = std::fabs(f[i][j] - c->builtFrame_[i][j]) < 1e-5f;
            if (!same) c->Rebuild();
        }
        // Box2D is not told of layer changes, so contacts made under the old layer need filtering
        // again.
        if (c->gameObject()->layer != c->builtLayer_) {
            c->builtLayer_ = c->gameObject()->layer;
            for (b2Fixture* fx : c->fixtures_) fx->Refilter();
        }
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    world_->SetGravity(ToB2(Physics2D::gravity));
    SyncPoses(dt);
    struct Frozen { Rigidbody2D* rb; b2Vec2 pos; };
    // Box2D can lock rotation but not a single position axis, so start positions are noted and put
    // back after the step. They are read after SyncPoses, so a teleport moves the frozen position
    // too.
    std::vector<Frozen> frozen;
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && (rb->constraints_ & kFreezePosition) && rb->type_ == RigidbodyType2D::Dynamic)
            frozen.push_back({rb, rb->body_->GetPosition()});

    // PreSolve reads this; it is nonzero only while the solver runs.
    stepDt_ = dt;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepDt_ = 0;

    std::vector<Rigidbody2D*> led;
    for (auto& d : drives_) {
        b2Body* b = d.rb->body_;
        if (!b) continue;
        // The driving velocity served this step only; without the restore the body would coast on
        // past its target.
        b->SetLinearVelocity(d.savedVelocity);
        b->SetAngularVelocity(d.savedAngular);
        // Kinematic bodies land exactly on the target, free of integration error; dynamic ones
        // stay where the solver left them, perhaps blocked.
        if (d.snap) b->SetTransform(d.target, d.angle);
        if (d.led) led.push_back(d.rb);
    }
    drives_.clear();
    for (auto& f : frozen) {
        b2Body* b = f.rb->body_;
        if (!b) continue;
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        // With X frozen, a body that went from (1, 5) to (1.3, 4.8) at velocity (3, -2) ends at
        // (1, 4.8) with (0, -2).
        if (f.rb->constraints_ & kFreezePositionX) p.x = f.pos.x, v.x = 0;
        if (f.rb->constraints_ & kFreezePositionY) p.y = f.pos.y, v.y = 0;
        b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // Write the simulated poses back; a kinematic body led by its transform is already there.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || rb->type_ == RigidbodyType2D::Static || !b->IsEnabled()) continue;
        Transform* t = rb->transform();
        bool byTransform = std::find(led.begin(), led.end(), rb) != led.end();
        // A sleeping body has not moved, so there is nothing to write.
        if (!byTransform && b->IsAwake()) {
            Vec3 wp = t->position();
            b2Vec2 p = b->GetPosition();
            // Box2D knows only x and y; the transform keeps its own z.
            if (wp.x != p.x || wp.y != p.y) t->setPosition(Vec3(p.x, p.y, wp.z));
            float a = b->GetAngle();
            // A body's angle can grow past a full turn, so the wrapped difference is compared. The
            // write replaces the whole rotation with one about z.
            if (std::fabs(WrapRadians(a - ZAngle(t->rotation()))) > 1e-6f)
                t->setRotation(glm::angleAxis(a, Vec3(0, 0, 1)));
        }
        // Read after the writes above, so the next SyncPoses does not mistake them for a move from
        // outside.
        rb->syncedVersion_ = t->version();
    }
}

}  // namespace engine::detail
