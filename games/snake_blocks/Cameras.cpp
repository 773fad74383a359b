/*
 * Fits an orthographic view to a fixed world width and moves the camera after the head ball. The
 * width sets the view's height from the screen's proportions, at the start and again every frame,
 * while the side walls are placed once. Following runs in the physics step and changes height
 * alone, keeping the gap to the head that was measured when a head was first found.
 */
#include "games/snake_blocks/Cameras.h"

#include "engine/math/Damping.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallManagers.h"

namespace MiniGames::Snake2 {

float CameraAdaptSizeToKeepSameWidth::ViewHeight(float width, int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return 0;
    return width * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

void CameraAdaptSizeToKeepSameWidth::Start() {
    const float h = ViewHeight(width, engine::render::Screen::width(), engine::render::Screen::height());
    const float z = transform()->position().z;
    // Half a collider outside each edge of the view, at depth 0, as tall as the view.
    if (engine::BoxCollider* left = LeftBoxCollider.get()) {
        // With width 10.8 the walls are centred at -5.9 and 5.9, so their inner faces meet the
        // view's edges at -5.4 and 5.4.
        left->setSize({1, h, 0});
        left->transform()->setLocalPosition({-width / 2 - 0.5f, 0, -z});
    }
    if (engine::BoxCollider* right = RightBoxCollider.get()) {
        right->setSize({1, h, 0});
        right->transform()->setLocalPosition({width / 2 + 0.5f, 0, -z});
    }
    LateUpdate();
}

void CameraAdaptSizeToKeepSameWidth::LateUpdate() {
    engine::render::Camera* cam = cameraComponent.get();
    const int w = engine::render::Screen::width();
    if (!cam || w == 0) return;
    // The orthographic size is half the view's height: 1080 by 1920 pixels at width 10.8 gives
    // 19.2, so 9.6.
    cam->orthographicSize = ViewHeight(width, w, engine::render::Screen::height()) * 0.5f;
}

void CameraFollowController::Start() {
    const BallManager* bm = BallManager::Instance();
    const Ball* head = bm ? bm->MainBall() : nullptr;
    // Leaves measured_ false, so FixedUpdate tries again.
    if (!head) return;
    offset = transform()->position().y - head->transform()->position().y;
    measured_ = true;
}

void CameraFollowController::FixedUpdate() {
    const BallManager* bm = BallManager::Instance();
    const Ball* head = bm ? bm->MainBall() : nullptr;
    if (!head) return;
    if (!measured_) Start();  // the chain launched after the camera started
    engine::Vec3 p = transform()->position();
    // Damps the head's height without the offset, which is added back below; currentVelocity
    // carries over between steps.
    const float y = engine::DampTowards(p.y - offset, head->transform()->position().y, currentVelocity, smoothTime,
                                       engine::Time::fixedDeltaTime());
    p.y = y + offset;
    transform()->setPosition(p);
}

}  // namespace MiniGames::Snake2
