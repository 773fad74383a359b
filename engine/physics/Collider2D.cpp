/*
 * Turns collider settings into Box2D fixtures and keeps them tied to the right body. Attach picks
 * the nearest ancestor body that exists in the simulation, or creates a static one, and then calls
 * Rebuild, which asks the subclass for shapes in the body's frame and makes one fixture from each.
 * Property setters call Rebuild again, and Detach undoes it all. The outline helpers prepare
 * polygons for Box2D, which takes only convex ones with a limited number of vertices. Point
 * queries run on the finished fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

using detail::PhysicsWorld2D;

namespace {

// Shoelace sum, positive for a counter-clockwise outline: (0,0), (1,0), (1,1), (0,1) adds 0 + 1 +
// 1 + 0, halved to 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Positive when o, a, b turn left, negative when they turn right, zero when they lie in line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops points that Box2D would weld; false when what is left is no proper polygon.
bool CleanPolygon(std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (const Vec2& v : p) {
        bool near = std::any_of(out.begin(), out.end(), [&](const Vec2& u) {
            return glm::dot(u - v, u - v) < b2_linearSlop * b2_linearSlop;
        });
        if (!near) out.push_back(v);
    }
    p.swap(out);
    return p.size() >= 3 && std::fabs(SignedArea(p)) > b2_linearSlop * b2_linearSlop;
}

// Expects counter-clockwise order, where a right turn means a dent. Points in line pass, since
// their cross product is zero.
bool Convex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// Points on the border count as inside, so a corner is not clipped while another vertex touches
// its triangle.
bool InTriangle(const Vec2& q, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Ear clipping of a simple counter-clockwise outline.
std::vector<std::vector<Vec2>> Triangulate(const std::vector<Vec2>& p) {
    std::vector<std::vector<Vec2>> tris;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const Vec2& a = p[idx[(i + idx.size() - 1) % idx.size()]];
            const Vec2& b = p[idx[i]];
            const Vec2& c = p[idx[(i + 1) % idx.size()]];
            // A corner that turns right or runs straight is no ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j : idx)
                if (&p[j] != &a && &p[j] != &b && &p[j] != &c && InTriangle(p[j], a, b, c)) { empty = false; break; }
            if (!empty) continue;
            tris.push_back({a, b, c});
            // Removing the tip shifts the indices behind it and changes both neighbours' corners,
            // so the scan starts over.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // a self-crossing outline: keep what was clipped
    }
    if (idx.size() == 3) tris.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return tris;
}

// The caller owns the result. Null means the points make no usable polygon, and callers then add
// no shape for them.
b2Shape* MakePolygon(std::vector<Vec2> pts) {
    if (!CleanPolygon(pts) || pts.size() > b2_maxPolygonVertices) return nullptr;
    std::vector<b2Vec2> v;
    for (auto& q : pts) v.push_back(detail::ToB2(q));
    auto* s = new b2PolygonShape();
    s->Set(v.data(), static_cast<int32>(v.size()));
    return s;
}

}  // namespace

Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() {
    live_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    live_ = false;
    Detach();
}

// Switched off first, so its contacts have ended; the other sides hear of it while it exists.
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().DispatchEventsOf(this); }

// Box2D bodies have no scale, so the body's pose is position and z angle alone and the scale ends
// up in the points. With the body at (2,0), the collider at (3,1) with scale 2 and offset (0.5,0),
// the collider's own origin maps to (2,1).
Mat4 Collider2D::FrameMatrix() const {
    Transform* owner = rigidbody_ ? rigidbody_->transform() : transform();
    Vec3 p = owner->position();
    Mat4 pose = glm::translate(Mat4(1), p) * glm::mat4_cast(glm::angleAxis(detail::ZAngle(owner->rotation()), Vec3(0, 0, 1)));
    return glm::inverse(pose) * transform()->localToWorldMatrix() * glm::translate(Mat4(1), Vec3(offset_, 0));
}

void Collider2D::Attach() {
    // Does nothing when already attached, disabled or on an inactive object, so repeated calls do
    // no harm.
    if (body_ || !live_ || !gameObject()->activeInHierarchy()) return;
    Physics2D::Install();
    auto& w = PhysicsWorld2D::Get();
    Rigidbody2D* rb = nullptr;
    for (Transform* t = transform(); t && !rb; t = t->parent())
        for (Rigidbody2D* r : t->gameObject()->GetComponents<Rigidbody2D>())
            if (r->body_) { rb = r; break; }
    if (rb) {
        rigidbody_ = rb;
        body_ = rb->body_;
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        Vec3 p = transform()->position();
        d.position.Set(p.x, p.y);
        d.angle = detail::ZAngle(transform()->rotation());
        ownBody_ = body_ = w.world().CreateBody(&d);
    }
    w.Add(this);
    seenVersion_ = transform()->version();
    builtLayer_ = gameObject()->layer;
    Rebuild();
}

// Fixtures go before the static body, because destroying a body frees its fixtures too. A
// rigidbody's shared body is left alone, as ownBody_ is null then. The rigidbody is kept in a
// local so that its mass can be updated last, without these fixtures.
void Collider2D::Detach() {
    if (!body_) return;
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) PhysicsWorld2D::Get().world().DestroyBody(ownBody_);
    ownBody_ = body_ = nullptr;
    Rigidbody2D* rb = rigidbody_;
    rigidbody_ = nullptr;
    PhysicsWorld2D::Get().Remove(this);
    if (rb) rb->UpdateMass();
}

void Collider2D::Rebuild() {
    // Setters may run before the collider is attached; the new values are then used when Attach
    // builds the fixtures.
    if (!body_) return;
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    Vec3 s = transform()->lossyScale();
    Frame frame{FrameMatrix(), std::max(std::fabs(s.x), std::fabs(s.y))};
    builtFrame_ = frame.toBody;
    std::vector<b2Shape*> shapes;
    MakeShapes(frame, shapes);
    for (b2Shape* shape : shapes) {
        b2FixtureDef def;
        def.shape = shape;
        def.friction = material_.friction;
        def.restitution = material_.bounciness;
        def.isSensor = isTrigger_;
        def.density = 1;
        // Leads from a fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
        // CreateFixture clones the shape, so this one is ours to free.
        delete shape;
    }
    if (rigidbody_) rigidbody_->UpdateMass();
}

bool Collider2D::OverlapPoint(const Vec2& p) const {
    PhysicsWorld2D::Get().SyncTransforms();
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return f->TestPoint(detail::ToB2(p)); });
}

// Each fixture that holds the point offers its own exit, and the shallowest one is returned.
std::optional<Collider2D::OutlineExit> Collider2D::NearestExit(const Vec2& p) const {
    PhysicsWorld2D::Get().SyncTransforms();
    std::optional<OutlineExit> best;
    const b2Vec2 wp = detail::ToB2(p);
    for (b2Fixture* f : fixtures_) {
        if (!f->TestPoint(wp)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        OutlineExit e;
        if (f->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 centre = b2Mul(xf, c->m_p);
            b2Vec2 d = wp - centre;
            const float len = d.Length();
            // At the very centre no direction is nearer than another, and dividing by the length
            // would fail, so up is taken.
            d = len > b2_epsilon ? (1.0f / len) * d : b2Vec2(0, 1);
            e = {detail::FromB2(centre + c->m_radius * d), detail::FromB2(d), c->m_radius - len};
        } else if (f->GetType() == b2Shape::e_polygon) {
            // The side the point lies least deep behind.
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            const b2Vec2 local = b2MulT(xf, wp);
            int side = 0;
            float most = -b2_maxFloat;
            for (int i = 0; i < poly->m_count; ++i) {
                const float sep = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
                if (sep > most) {
                    most = sep;
                    side = i;
                }
            }
            // Inside, each separation is negative and the largest belongs to the nearest side. For
            // a box from -1 to 1 and the point (0.8, 0), the right side gives -0.2, so the exit is
            // (1, 0) at depth 0.2.
            const b2Vec2 out = local - most * poly->m_normals[side];
            e = {detail::FromB2(b2Mul(xf, out)), detail::FromB2(b2Mul(xf.q, poly->m_normals[side])), -most};
        } else {
            continue;  // lines hold nothing
        }
        if (!best || e.depth < best->depth) best = e;
    }
    return best;
}

void CircleCollider2D::MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const {
    float r = radius_ * f.scale;
    // Written this way round to refuse NaN as well as zero and negative radii.
    if (!(r > 0)) return;
    auto* s = new b2CircleShape();
    s->m_p = detail::ToB2(f({0, 0}));
    s->m_radius = r;
    out.push_back(s);
}

void BoxCollider2D::MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const {
    Vec2 h = size_ * 0.5f;
    // The corners are mapped one by one, so a box sheared by a rotated object under an unevenly
    // scaled parent keeps its true outline.
    if (b2Shape* s = MakePolygon({f({-h.x, -h.y}), f({h.x, -h.y}), f({h.x, h.y}), f({-h.x, h.y})})) out.push_back(s);
}

void PolygonCollider2D::MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const {
    std::vector<Vec2> p;
    for (auto& q : points_) p.push_back(f(q));
    // Checked after mapping, since Box2D's tolerance applies to the scaled size.
    if (!CleanPolygon(p)) {
        LogWarning("polygon collider of " + gameObject()->name + " has no area");
        return;
    }
    // Convex and Triangulate need counter-clockwise order; a mirrored scale also flips the
    // outline.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (Convex(p) && p.size() <= b2_maxPolygonVertices) {
        if (b2Shape* s = MakePolygon(p)) out.push_back(s);
        return;
    }
    // Reached by concave outlines and by convex ones with too many vertices for a single shape.
    for (auto& tri : Triangulate(p))
        if (b2Shape* s = MakePolygon(tri)) out.push_back(s);
}

void EdgeCollider2D::MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const {
    for (size_t i = 1; i < points_.size(); ++i) {
        Vec2 a = f(points_[i - 1]), b = f(points_[i]);
        // Segments shorter than Box2D's tolerance are left out; fewer than two points make no
        // shape at all.
        if (glm::dot(b - a, b - a) < b2_linearSlop * b2_linearSlop) continue;
        auto* s = new b2EdgeShape();
        s->SetTwoSided(detail::ToB2(a), detail::ToB2(b));
        out.push_back(s);
    }
}

}  // namespace engine
