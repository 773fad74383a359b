#pragma once
// The 2D world: gravity, the layer collision matrix, ray casts and overlap queries. It steps in the
// fixed step (after FixedUpdate) and delivers contact hooks right after.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // distance over the cast length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Read before every step; reset with the world.
    static inline Vec2 gravity{0, -9.81f};

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // What a cast makes of a collider that already holds its origin. By default it is met at
    // once: a hit at the origin, distance and fraction 0, its normal against the ray (so
    // something that starts inside a wall knows it). `Skip` looks past it, for a cast from a
    // collider's own centre.
    enum class StartInside { Hit, Skip };

    // Casts stop at the nearest collider on the mask, triggers included.
    static RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                StartInside startInside = StartInside::Hit);
    // Every collider along the ray, nearest first (those holding the origin first of all).
    static std::vector<RaycastHit2D> RaycastAll(const Vec2& origin, const Vec2& direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                                StartInside startInside = StartInside::Hit);
    static Collider2D* OverlapPoint(const Vec2& point, uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(const Vec2& center, float radius,
                                     uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    static Collider2D* OverlapBox(const Vec2& center, const Vec2& size, float angleDegrees,
                                  uint32_t layerMask = LayerMask::kDefaultRaycastLayers);

    // Plugs the step and the contact delivery into the frame; repeated calls do nothing.
    static void Install();
};

}  // namespace engine
