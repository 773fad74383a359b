#pragma once
// A camera: orthographic or perspective, looking along its transform's forward (+z) with y up.
// Screen points are logical screen pixels with (0,0) at the bottom-left, y up (as Screen); the
// z of a screen point is the distance in front of the camera in world units.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/runtime/Component.h"

namespace engine::render {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class ClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5;      // half the viewport's height in world units
    float fieldOfView = 60;          // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;                 // cameras draw in ascending depth
    Rect rect{0, 0, 1, 1};           // viewport in 0..1 of the screen, (0,0) bottom-left
    Color backgroundColor = Color::Rgb(0x314D79);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    uint32_t cullingMask = 0xffffffffu;  // bit n: draws objects of layer n

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    static const std::vector<Camera*>& All();

    Rect pixelRect() const;          // viewport in logical screen pixels
    float aspect() const;
    Mat4 worldToCameraMatrix() const;  // view matrix (GL convention: looks along -z)
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
    // The same from where the camera is drawn (Transform::drawnMatrix): what drawing uses, while
    // the game's screen and world conversions use the camera's pose.
    Mat4 drawnWorldToCameraMatrix() const;
    Mat4 drawnViewProjection() const { return projectionMatrix() * drawnWorldToCameraMatrix(); }
    Vec3 drawnPosition() const;
    // The screen point where `world` is drawn, as WorldToScreenPoint.
    Vec3 WorldToDrawnScreenPoint(const Vec3& world) const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
    uint64_t seq_;
};

}  // namespace engine::render
