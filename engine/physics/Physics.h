#pragma once
// 3D queries and the simple 3D simulation: ray casts with layer masks (also for picking through a
// camera ray), falling bodies and contact hooks, stepped in the fixed step.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    // Read before every step; reset with the world.
    static inline Vec3 gravity{0, -9.81f, 0};

    // The nearest collider on the mask that the ray enters, triggers included. A collider that
    // holds the origin is not reported.
    static RaycastHit Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    static RaycastHit Raycast(const Vec3& origin, const Vec3& direction,
                              float maxDistance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = LayerMask::kDefaultRaycastLayers) {
        if (!(glm::length(direction) > 0)) return {};
        return Raycast(Ray(origin, direction), maxDistance, layerMask);
    }
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              uint32_t layerMask = LayerMask::kDefaultRaycastLayers);

    // Plugs the step and the contact delivery into the frame; repeated calls do nothing.
    static void Install();
};

}  // namespace engine
