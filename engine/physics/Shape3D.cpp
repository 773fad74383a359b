#include "engine/physics/Shape3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kEps = 1e-6f;
// A box may be flat along an axis (a wall of depth 0). Within this distance of its plane a point
// counts as in it, so that rays and contacts meet it at any depth near its plane, not only at
// exactly 0, and a solid whose centre lies in that plane is pushed out along the plane.
constexpr float kThin = 0.01f;

bool Flat(float halfExtent) { return halfExtent < kThin; }

Vec3 ToLocal(const Shape3D& s, const Vec3& p) { return glm::transpose(s.axes) * (p - s.center); }
Vec3 ToLocalDir(const Shape3D& s, const Vec3& d) { return glm::transpose(s.axes) * d; }

// The point of a solid nearest to p, and whether p lies inside it.
Vec3 Closest(const Shape3D& s, const Vec3& p, bool& inside) {
    if (s.kind == Shape3D::Kind::Sphere) {
        Vec3 d = p - s.center;
        float len = glm::length(d);
        inside = len <= s.half.x;
        if (inside) return p;
        return s.center + d * (s.half.x / len);
    }
    Vec3 l = ToLocal(s, p);
    Vec3 q = l;
    if (s.kind == Shape3D::Kind::Box) {
        const Vec3 h = glm::max(s.half, Vec3(kThin));  // a flat box as thick as the tolerance
        q = glm::clamp(l, -h, h);
        inside = q == l;
    } else {
        q.y = std::clamp(l.y, -s.half.y, s.half.y);
        float r = std::sqrt(l.x * l.x + l.z * l.z);
        bool in = r <= s.half.x;
        if (!in) q.x = l.x * s.half.x / r, q.z = l.z * s.half.x / r;
        inside = in && q.y == l.y;
    }
    return s.center + s.axes * q;
}

// For a point inside a box or cylinder: the nearest way out (unit normal in world space, distance).
void ExitOf(const Shape3D& s, const Vec3& p, Vec3& normal, float& dist) {
    Vec3 l = ToLocal(s, p);
    if (s.kind == Shape3D::Kind::Box) {
        dist = std::numeric_limits<float>::max();
        // Out through the box's sides, not through the faces of a flat box.
        const bool anyDeep = !Flat(s.half.x) || !Flat(s.half.y) || !Flat(s.half.z);
        for (int i = 0; i < 3; ++i) {
            if (anyDeep && Flat(s.half[i])) continue;
            float d = s.half[i] - std::fabs(l[i]);
            if (d < dist) {
                dist = d;
                Vec3 n(0);
                n[i] = l[i] < 0 ? -1.0f : 1.0f;
                normal = s.axes * n;
            }
        }
        return;
    }
    float r = std::sqrt(l.x * l.x + l.z * l.z);
    float side = s.half.x - r, cap = s.half.y - std::fabs(l.y);
    if (cap <= side || r < kEps) {
        dist = cap;
        normal = s.axes[1] * (l.y < 0 ? -1.0f : 1.0f);
    } else {
        dist = side;
        normal = s.axes * Vec3(l.x / r, 0, l.z / r);
    }
}

Separation SphereVs(const Shape3D& sphere, const Shape3D& other) {
    float r = sphere.half.x;
    bool inside = false;
    Vec3 q = Closest(other, sphere.center, inside);
    if (other.kind == Shape3D::Kind::Sphere) {
        Vec3 d = sphere.center - other.center;
        float len = glm::length(d);
        Vec3 n = len > kEps ? d / len : Vec3(0, 1, 0);
        return {r + other.half.x - len, n, other.center + n * other.half.x};
    }
    if (!inside) {
        Vec3 d = sphere.center - q;
        float len = glm::length(d);
        return {r - len, d / len, q};
    }
    Vec3 n;
    float dist;
    ExitOf(other, sphere.center, n, dist);
    return {r + dist, n, sphere.center + n * dist};
}

}  // namespace

float Shape3D::Extent(const Vec3& L) const {
    switch (kind) {
        case Kind::Sphere: return half.x;
        case Kind::Box:
            return half.x * std::fabs(glm::dot(axes[0], L)) + half.y * std::fabs(glm::dot(axes[1], L)) +
                   half.z * std::fabs(glm::dot(axes[2], L));
        case Kind::Cylinder: {
            float c = std::fabs(glm::dot(axes[1], L));
            return half.y * c + half.x * std::sqrt(std::max(0.0f, 1 - c * c));
        }
    }
    return 0;
}

std::optional<RayHit3D> RayCast(const Shape3D& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
    if (s.kind == Shape3D::Kind::Sphere) {
        Vec3 m = origin - s.center;
        float b = glm::dot(m, dir), c = glm::dot(m, m) - s.half.x * s.half.x;
        if (c <= 0) return std::nullopt;  // starts inside
        float disc = b * b - c;
        if (b > 0 || disc < 0) return std::nullopt;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return std::nullopt;
        return RayHit3D{t, glm::normalize(origin + dir * t - s.center)};
    }
    Vec3 o = ToLocal(s, origin), d = ToLocalDir(s, dir);
    if (s.kind == Shape3D::Kind::Box) {
        float enter = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
        int axis = -1;
        const Vec3 h = glm::max(s.half, Vec3(kThin));
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < kEps) {
                if (std::fabs(o[i]) > h[i]) return std::nullopt;
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1, axis = i;
            exit = std::min(exit, t2);
        }
        // Met on a flat face: where the ray crosses the face itself.
        if (axis >= 0 && Flat(s.half[axis])) enter = std::min(exit, (std::copysign(s.half[axis], -d[axis]) - o[axis]) / d[axis]);
        if (axis < 0 || enter > exit || enter < 0 || enter > maxDistance) return std::nullopt;
        Vec3 n(0);
        n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        return RayHit3D{enter, s.axes * n};
    }
    // Cylinder on the local y axis.
    float R = s.half.x, h = s.half.y;
    if (std::fabs(o.y) <= h && o.x * o.x + o.z * o.z <= R * R) return std::nullopt;
    std::optional<RayHit3D> best;
    auto offer = [&](float t, const Vec3& nLocal) {
        if (t < 0 || t > maxDistance || (best && best->distance <= t)) return;
        best = RayHit3D{t, s.axes * nLocal};
    };
    float a = d.x * d.x + d.z * d.z;
    if (a > kEps) {
        float b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - R * R;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            Vec3 p = o + d * t;
            if (std::fabs(p.y) <= h) offer(t, Vec3(p.x / R, 0, p.z / R));
        }
    }
    if (std::fabs(d.y) > kEps) {
        float capY = d.y < 0 ? h : -h;
        float t = (capY - o.y) / d.y;
        Vec3 p = o + d * t;
        if (p.x * p.x + p.z * p.z <= R * R) offer(t, Vec3(0, d.y < 0 ? 1.0f : -1.0f, 0));
    }
    return best;
}

Separation Separate(const Shape3D& a, const Shape3D& b) {
    if (a.kind == Shape3D::Kind::Sphere) return SphereVs(a, b);
    if (b.kind == Shape3D::Kind::Sphere) {
        Separation s = SphereVs(b, a);
        s.normal = -s.normal;
        return s;
    }
    // Separating axes: faces and edge crossings of both solids, the line between the centres and,
    // for a cylinder, that line seen across its axis (its round side).
    Vec3 d = a.center - b.center;
    Vec3 axes[20];
    int n = 0;
    auto add = [&](Vec3 v) {
        float len = glm::length(v);
        if (len > 1e-4f) axes[n++] = v / len;
    };
    for (int i = 0; i < 3; ++i) add(a.axes[i]), add(b.axes[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) add(glm::cross(a.axes[i], b.axes[j]));
    add(d);
    for (const Shape3D* s : {&a, &b})
        if (s->kind == Shape3D::Kind::Cylinder) add(d - s->axes[1] * glm::dot(d, s->axes[1]));
    Separation best{std::numeric_limits<float>::max(), Vec3(0, 1, 0), a.center};
    // Across a flat box that the other's centre lies in the plane of, only directions along that
    // plane separate them (the face-on way out is no way out of a wall of depth 0).
    for (bool planar : {true, false}) {
        for (int i = 0; i < n; ++i) {
            const Vec3& L = axes[i];
            float dist = glm::dot(d, L);
            if (planar && std::fabs(dist) <= kThin && (a.Extent(L) < kThin || b.Extent(L) < kThin)) continue;
            float overlap = a.Extent(L) + b.Extent(L) - std::fabs(dist);
            if (overlap < best.depth) {
                best.depth = overlap;
                best.normal = dist < 0 ? -L : L;
            }
        }
        if (best.depth < std::numeric_limits<float>::max()) break;
    }
    // Across the normal, the middle of where the two overlap (an overhanging box meets its support
    // near the edge, not under its own centre); along it, halfway into the overlap.
    const Vec3 nrm = best.normal;
    const Vec3 t1 = glm::normalize(std::fabs(nrm.x) < 0.9f ? glm::cross(nrm, Vec3(1, 0, 0)) : glm::cross(nrm, Vec3(0, 1, 0)));
    const Vec3 t2 = glm::cross(nrm, t1);
    best.point = a.center - nrm * (a.Extent(nrm) - best.depth * 0.5f);
    for (const Vec3& t : {t1, t2}) {
        const float ca = glm::dot(a.center, t), cb = glm::dot(b.center, t);
        const float lo = std::max(ca - a.Extent(t), cb - b.Extent(t));
        const float hi = std::min(ca + a.Extent(t), cb + b.Extent(t));
        best.point += t * ((lo <= hi ? (lo + hi) * 0.5f : ca) - ca);
    }
    return best;
}

}  // namespace engine::detail
