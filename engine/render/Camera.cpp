/*
 * Keeps the list of cameras between their OnEnable and OnDisable, and converts points between
 * world, viewport (0..1) and logical screen pixels. Going out, a point passes through the view
 * matrix, the projection and the division by w, then is scaled into pixelRect; going back,
 * ViewportToWorldPoint undoes this from the camera's size or angle, without inverting the
 * projection. The drawn variants differ only by the transform's drawn shift. Matrices are worked
 * out anew on each call, so changed fields take effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine::render {
namespace {
std::vector<Camera*>& List() {
    static std::vector<Camera*> v;
    return v;
}
uint64_t g_seq = 0;
}  // namespace

Camera::Camera() : seq_(++g_seq) {}
// Takes the camera off the list so no dangling pointer stays there; listed_ makes this harmless
// after an earlier OnDisable.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    if (listed_) return;
    auto& l = List();
    // Kept in creation order so equal depths draw in a stable order.
    auto at = std::upper_bound(l.begin(), l.end(), this, [](const Camera* a, const Camera* b) { return a->seq_ < b->seq_; });
    l.insert(at, this);
    listed_ = true;
}

void Camera::OnDisable() {
    if (!listed_) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    listed_ = false;
}

const std::vector<Camera*>& Camera::All() { return List(); }

// Goes by creation order, not depth: among several tagged cameras the one made first wins.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : List()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Built from position and rotation only, so the transform's scale does not change the view.
    Mat4 world = glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    // The camera looks along its +z; GL's view space looks along -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::drawnWorldToCameraMatrix() const {
    const Mat4* shift = transform()->drawnShift();
    // The drawn pose is shift * world, whose inverse is inverse(world) * inverse(shift); hence the
    // shift's inverse goes on the right.
    return shift ? worldToCameraMatrix() * glm::inverse(*shift) : worldToCameraMatrix();
}

Vec3 Camera::drawnPosition() const {
    const Mat4* shift = transform()->drawnShift();
    const Vec3 p = transform()->position();
    return shift ? Vec3(*shift * Vec4(p, 1)) : p;
}

Vec3 Camera::WorldToDrawnScreenPoint(const Vec3& world) const {
    const Vec4 view = drawnWorldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    const Vec2 ndc = std::abs(clip.w) > 1e-12f ? Vec2(clip) / clip.w : Vec2(clip);
    const Rect r = pixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.w, r.y + (ndc.y * 0.5f + 0.5f) * r.h, -view.z};
}

Mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                          farClipPlane);
    return glm::perspective(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    // In perspective w is the distance in front, near 0 in the camera's own plane, where the
    // division is skipped. Behind the camera w is negative and x and y come out mirrored, so check
    // that z is positive.
    Vec2 ndc = std::abs(clip.w) > 1e-12f ? Vec2(clip) / clip.w : Vec2(clip);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    Vec2 ndc(v.x * 2 - 1, v.y * 2 - 1);
    float d = v.z;
    Vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -d};
    } else {
        // Half the view's height at distance 1: at 60 degrees about 0.577, so 5.77 at distance 10.
        // At distance 0 every viewport point falls on the camera's position.
        float ty = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        view = {ndc.x * d * ty * aspect(), ndc.y * d * ty, -d};
    }
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(view, 1));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    Rect r = pixelRect();
    // An empty viewport gives 0, its left or bottom edge, instead of dividing by zero.
    float vx = r.w > 0 ? (s.x - r.x) / r.w : 0, vy = r.h > 0 ? (s.y - r.y) / r.h : 0;
    return ViewportToWorldPoint({vx, vy, s.z});
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) {
        ray.direction = glm::normalize(transform()->forward());
    } else {
        // A second point one unit deeper; the two are at least one unit apart, so the normalize
        // below never gets a zero vector.
        Vec3 far = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
    Rect r = pixelRect();
    return ViewportPointToRay({r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0});
}

}  // namespace engine::render
