/*
 * Answers 2D ray and overlap queries against the shared Box2D world and hooks that world into the
 * frame. Both ray casts end in Cast, which gathers raw fixture hits, sorts them by fraction and
 * folds them into one result per collider. The overlap queries use tree callbacks that stop at the
 * first match. Each of these queries calls SyncTransforms before it reads the world, and each
 * callback filters by layer through OnMask.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine {

using detail::FromB2;
using detail::PhysicsWorld2D;
using detail::ToB2;

namespace {

// The default cast distance is infinity, and an infinite end point is no use to Box2D, so longer
// casts are cut to this length.
constexpr float kLongestCast = 1e5f;

// A fixture without a collider fails on any mask, so code behind this test can use ColliderOf
// without a null check.
bool OnMask(const b2Fixture* f, uint32_t mask) {
    Collider2D* c = PhysicsWorld2D::ColliderOf(f);
    return c && LayerMask::Contains(mask, c->gameObject()->layer);
}

// Box2D reports fixtures in tree order, not by distance; the value returned for each one steers
// the rest of the cast.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(uint32_t mask, bool all) : mask_(mask), all_(all) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        // -1 tells Box2D to pass this fixture by and leave the ray's length as it is.
        if (!OnMask(f, mask_)) return -1;
        hits.push_back({f, FromB2(p), FromB2(n), fraction});
        // Returning the fraction clips the ray here, so later reports cannot lie farther away; 1
        // keeps the full length. Even in nearest mode a far hit may be stored before a nearer one,
        // so the caller has to sort.
        return all_ ? 1.0f : fraction;
    }
    struct Hit {
        b2Fixture* fixture;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

private:
    uint32_t mask_;
    bool all_;
};

// The fixtures on the mask that hold `p` (Box2D's ray test passes them by).
void AddHolders(const b2Vec2& p, const Vec2& dir, uint32_t mask, std::vector<RayCollector::Hit>& out) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (OnMask(f, mask) && f->TestPoint(p)) found.push_back(f);
            return true;
        }
    } q;
    q.p = p;
    q.mask = mask;
    b2AABB box;
    // The small box only picks candidates from the tree; TestPoint on the exact point decides.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    PhysicsWorld2D::Get().world().QueryAABB(&q, box);
    for (b2Fixture* f : q.found) out.push_back({f, FromB2(p), -dir, 0});
}

std::vector<RaycastHit2D> Cast(const Vec2& origin, const Vec2& direction, float distance, uint32_t mask, bool all,
                               Physics2D::StartInside start) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(len > 0) || !(distance > 0)) return out;
    float cast = std::min(distance, kLongestCast);
    Vec2 dir = direction / len;
    auto& w = PhysicsWorld2D::Get();
    w.SyncTransforms();
    RayCollector rc(mask, all);
    // Holders are gathered before the ray. In nearest mode one holder is already the answer at
    // distance 0, so the ray cast is skipped.
    if (start == Physics2D::StartInside::Hit) AddHolders(ToB2(origin), dir, mask, rc.hits);
    if (all || rc.hits.empty()) w.world().RayCast(&rc, ToB2(origin), ToB2(origin + dir * cast));
    // Stable: the holders keep the order the tree gave them, ahead of everything at fraction 0.
    std::stable_sort(rc.hits.begin(), rc.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& h : rc.hits) {
        Collider2D* c = PhysicsWorld2D::ColliderOf(h.fixture);
        // A collider made of several pieces shows once, at its nearest piece.
        if (std::any_of(out.begin(), out.end(), [&](auto& o) { return o.collider == c; })) continue;
        RaycastHit2D r;
        r.collider = c;
        r.rigidbody = c->attachedRigidbody();
        r.transform = c->transform();
        r.point = h.point;
        r.normal = h.normal;
        r.distance = h.fraction * cast;
        // Box2D's fraction refers to the shortened cast, so it is converted to the requested
        // length. With distance 200000 the cast is 100000 long: a hit at fraction 0.5 gets
        // distance 50000 and fraction 0.25. An infinite distance would turn every fraction into 0,
        // so there the cast's own fraction stays.
        r.fraction = std::isinf(distance) ? h.fraction : r.distance / distance;
        out.push_back(r);
        if (!all) break;
    }
    return out;
}

// First collider on the mask whose shape overlaps the query shape.
Collider2D* Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask) {
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        uint32_t mask;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!OnMask(f, mask)) return true;
            const b2Transform& bx = f->GetBody()->GetTransform();
            // A chain has one child per edge, so each child is tested. The query shape is a circle
            // or a box here, and child 0 is all of it.
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, f->GetShape(), i, xf, bx)) {
                    found = PhysicsWorld2D::ColliderOf(f);
                    return false;
                }
            return true;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = mask;
    auto& w = PhysicsWorld2D::Get();
    w.SyncTransforms();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    w.world().QueryAABB(&q, box);
    return q.found;
}

}  // namespace

void Physics2D::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto& world = World::Get();
    // The step only queues contact events. Hooks run from the second service, when Box2D is no
    // longer inside its step and bodies may be changed or destroyed. Reset clears the queued
    // events too, so the second service needs no reset of its own.
    world.AddService("physics2d", Phase::Physics, [] { PhysicsWorld2D::Get().Step(Time::fixedDeltaTime()); },
                     [] { PhysicsWorld2D::Get().Reset(); });
    world.AddService("contacts2d", Phase::Contacts, [] { PhysicsWorld2D::Get().Dispatch(); });
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld2D::Get().SetIgnore(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld2D::Get().Ignored(a, b); }

RaycastHit2D Physics2D::Raycast(const Vec2& origin, const Vec2& direction, float distance, uint32_t mask,
                                StartInside start) {
    auto hits = Cast(origin, direction, distance, mask, false, start);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vec2& origin, const Vec2& direction, float distance,
                                                uint32_t mask, StartInside start) {
    return Cast(origin, direction, distance, mask, true, start);
}

// Edge and chain shapes have no inside in Box2D, so a point never matches them.
Collider2D* Physics2D::OverlapPoint(const Vec2& point, uint32_t mask) {
    auto& w = PhysicsWorld2D::Get();
    w.SyncTransforms();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!OnMask(f, mask) || !f->TestPoint(p)) return true;
            found = PhysicsWorld2D::ColliderOf(f);
            return false;
        }
    } q;
    q.p = ToB2(point);
    q.mask = mask;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = q.p + b2Vec2(b2_linearSlop, b2_linearSlop);
    w.world().QueryAABB(&q, box);
    return q.found;
}

Collider2D* Physics2D::OverlapCircle(const Vec2& center, float radius, uint32_t mask) {
    // A box without area finds nothing, but a circle of zero, negative or NaN radius falls back to
    // its centre point.
    if (!(radius > 0)) return OverlapPoint(center, mask);
    b2CircleShape c;
    c.m_radius = radius;
    b2Transform xf(ToB2(center), b2Rot(0));
    return Overlap(c, xf, mask);
}

Collider2D* Physics2D::OverlapBox(const Vec2& center, const Vec2& size, float angle, uint32_t mask) {
    if (!(size.x > 0) || !(size.y > 0)) return nullptr;
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of 2 by 1 becomes 1 and 0.5.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf(ToB2(center), b2Rot(angle * kDeg2Rad));
    return Overlap(box, xf, mask);
}

}  // namespace engine
