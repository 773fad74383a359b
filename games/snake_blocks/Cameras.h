#pragma once
// The chain game's camera: the view always spans `width` world units across, with invisible side
// walls just outside it, and it follows the head ball up (never sideways) with damped smoothing.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class BoxCollider;
namespace render {
class Camera;
}
}  // namespace engine

namespace MiniGames::Snake2 {

class CameraAdaptSizeToKeepSameWidth : public engine::Component {
public:
    engine::Handle<engine::render::Camera> cameraComponent;
    float width = 10.8f;
    engine::Handle<engine::BoxCollider> LeftBoxCollider, RightBoxCollider;

    // The view's height for a screen of that many pixels; 0 for a screen without width.
    static float ViewHeight(float width, int screenWidth, int screenHeight);

    void Start() override;
    void LateUpdate() override;
};

class CameraFollowController : public engine::Component {
public:
    float currentVelocity = 0;
    float offset = 0;
    float smoothTime = 0.5f;

    void Start() override;
    void FixedUpdate() override;

private:
    bool measured_ = false;
};

}  // namespace MiniGames::Snake2
