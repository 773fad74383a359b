#pragma once
// World-space solids for the 3D queries: spheres, boxes and cylinders standing on their own axis.
// Internal to physics.
#include <optional>

#include "engine/math/Math.h"

namespace engine::detail {

struct Shape3D {
    enum class Kind { Sphere, Box, Cylinder };
    Kind kind = Kind::Sphere;
    Vec3 center{0, 0, 0};
    glm::mat3 axes{1};     // unit axes as columns; a cylinder stands on axes[1]
    Vec3 half{0.5f, 0.5f, 0.5f};  // box: half extents; sphere: x = radius; cylinder: x = radius, y = half height

    // Half the width of the solid measured along a unit axis.
    float Extent(const Vec3& axis) const;
};

struct RayHit3D {
    float distance;
    Vec3 normal;
};

// Where a ray enters the solid within maxDistance; a ray that starts inside does not hit it.
std::optional<RayHit3D> RayCast(const Shape3D& s, const Vec3& origin, const Vec3& dir, float maxDistance);

struct Separation {
    float depth;   // positive while the solids overlap, negative for the gap between them
    Vec3 normal;   // unit, pointing from b towards a: the way to push a out of b
    Vec3 point;    // roughly where they meet
};
Separation Separate(const Shape3D& a, const Shape3D& b);

}  // namespace engine::detail
