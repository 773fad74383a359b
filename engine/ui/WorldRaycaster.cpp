/*
 * Finds the world object under a screen point and keeps a shared list of the raycasters that are
 * enabled. Enabling adds to that list once, and disabling or destruction removes from it. A query
 * takes the camera on its own object, or else the main one, and passes one shrinking distance
 * limit through the 3D test and then the 2D test.
 */
#include "engine/ui/WorldRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"

namespace engine::ui {
namespace {
std::vector<WorldRaycaster*>& List() {
    static std::vector<WorldRaycaster*> v;
    return v;
}
}  // namespace

const std::vector<WorldRaycaster*>& WorldRaycaster::All() { return List(); }

void WorldRaycaster::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}
void WorldRaycaster::OnDisable() { std::erase(List(), this); }
// Erasing an absent entry does nothing, so this is harmless after OnDisable and prevents a
// dangling pointer otherwise.
WorldRaycaster::~WorldRaycaster() { std::erase(List(), this); }

GameObject* WorldRaycaster::Raycast(Vec2 screenPoint, float* distance) const {
    const render::Camera* cam = gameObject()->GetComponent<render::Camera>();
    if (!cam) cam = render::Camera::main();
    if (!cam || !cam->pixelRect().Contains(screenPoint)) return nullptr;
    const uint32_t mask = eventMask & cam->cullingMask;
    const render::Ray r = cam->ScreenPointToRay(screenPoint);
    const Ray ray(r.origin, r.direction);
    GameObject* best = nullptr;
    float bestDistance = cam->farClipPlane;
    if (colliders3D) {
        if (RaycastHit hit = Physics::Raycast(ray, bestDistance, mask); hit && hit.gameObject) {
            best = hit.gameObject;
            bestDistance = hit.distance;
        }
    }
    if (colliders2D && std::abs(ray.direction.z) > 1e-6f) {
        const float t = -ray.origin.z / ray.direction.z;  // where the ray crosses the 2D world's plane
        // With origin z -10 and direction z 1, t is 10, which beats a 3D hit at 12; a tie keeps
        // the 3D hit.
        if (t >= 0 && t < bestDistance) {
            const Vec3 p = ray.origin + ray.direction * t;
            if (Collider2D* c = Physics2D::OverlapPoint(Vec2(p), mask)) {
                best = c->gameObject();
                bestDistance = t;
            }
        }
    }
    if (best && distance) *distance = bestDistance;
    return best;
}

}  // namespace engine::ui
