#pragma once
// An axis-aligned box: a renderer's extent in the world, a collider's reach.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0}, extents{0};  // extents: half the size on each axis

    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    // The box grown to take in a point.
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // The axis-aligned box around this one carried through a matrix (rotation grows it).
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(center, 1));
        Vec3 e(0);
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vec3(m[axis])) * extents[axis];
        return {c, e};
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
