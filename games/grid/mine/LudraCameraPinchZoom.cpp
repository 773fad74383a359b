/*
 * Turns drags, pinches and wheel steps into camera moves and zooms. UpdateLimits derives the pan
 * range from the zoom, the screen height and the board's corners, and Pan clamps to that range. A
 * change of orthographic size therefore goes through Refresh, which recomputes the range and then
 * pulls the camera back inside it. Drags are measured from startDrag, which moves along with the
 * pointer, so each frame pans by the newest stretch alone.
 */
#include "games/grid/mine/LudraCameraPinchZoom.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace MiniGamesMine {

engine::render::Camera* LudraCameraPinchZoom::Cam() const {
    if (selectedCamera) return selectedCamera.get();
    return GetComponent<engine::render::Camera>();
}

void LudraCameraPinchZoom::Start() {
    engine::render::Screen::setSleepTimeout(engine::render::Screen::kNeverSleep);
    if (!selectedCamera) selectedCamera = GetComponent<engine::render::Camera>();
    UpdateLimits();
}

void LudraCameraPinchZoom::SetBoardBounds(engine::Vec2 min, engine::Vec2 max) {
    boardBounds_ = true;
    boardMin_ = min;
    boardMax_ = max;
    UpdateLimits();
}

void LudraCameraPinchZoom::UpdateLimits() {
    engine::render::Camera* cam = Cam();
    // An orthographic size is half the view's height, so size 10 on a screen 1000 pixels high
    // gives 2 * 10 / 1000 = 0.02 units per pixel.
    if (panFollowsZoom && cam) panScale = 2 * cam->orthographicSize / static_cast<float>(engine::render::Screen::height());
    if (!boardBounds_ || !cam) return;
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    const float unitsPerPixel = 2 * halfH / static_cast<float>(engine::render::Screen::height());
    const float top = insetTop * unitsPerPixel, bottom = insetBottom * unitsPerPixel;
    // The camera's lowest x shows the board's left edge at the screen's left, the highest its
    // right edge at the right; y likewise within the band between the HUD's bars. A board that
    // fits leaves one place: centred.
    auto range = [](float lo, float hi, float& outLo, float& outHi) {
        // Crossed limits mean that the board is smaller than the view, and both become their
        // midpoint. With edges at -4.5 and 4.5, a margin of 0.3 and a half-width of 5, lo is 0.2
        // and hi is -0.2, so x is fixed at 0.
        if (lo > hi) lo = hi = (lo + hi) / 2;
        outLo = lo;
        outHi = hi;
    };
    range(boardMin_.x - boardMargin + halfW, boardMax_.x + boardMargin - halfW, minLimit.x, maxLimit.x);
    // The insets shift the range so that the board is framed between the bars. With edges at -4.5
    // and 4.5, margin 0.3, half-height 10, top 3.4 and bottom 6, the limits are -0.8 and -1.8,
    // which meet at -1.3. The free band then runs from -5.3 to 5.3, with the board in its middle.
    range(boardMin_.y - boardMargin + halfH - bottom, boardMax_.y + boardMargin - halfH + top, minLimit.y, maxLimit.y);
    minLimit.z = -100;
    maxLimit.z = 100;
}

void LudraCameraPinchZoom::Pan(engine::Vec3 d) {
    engine::render::Camera* cam = Cam();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    engine::Vec3 p = t->position();
    // The drag is subtracted: a finger moving right sends the camera left, and the board appears
    // to follow the finger.
    p.x = std::max(minLimit.x, std::min(p.x - d.x, maxLimit.x));
    // On the XZ plane the vertical part of the drag moves the camera along z.
    if (panMovement == PanType::XZ) p.z = std::max(minLimit.z, std::min(p.z - d.y, maxLimit.z));
    else p.y = std::max(minLimit.y, std::min(p.y - d.y, maxLimit.y));
    t->setPosition(p);
}

void LudraCameraPinchZoom::Refresh() {
    UpdateLimits();
    // A pan of nothing still runs the clamp, which is what brings the camera inside new limits.
    Pan({0, 0, 0});
}

void LudraCameraPinchZoom::SetOrthographicSize(float size) {
    engine::render::Camera* cam = Cam();
    if (!cam) return;
    // std::clamp needs MINSCALE to be no greater than MAXSCALE.
    cam->orthographicSize = std::clamp(size, MINSCALE, MAXSCALE);
    Refresh();
}

void LudraCameraPinchZoom::PanBy(engine::Vec2 pixels) {
    delta = {pixels.x, pixels.y, 0};
    // Brings panScale up to date with the zoom before the drag is converted to world units.
    if (panFollowsZoom) UpdateLimits();
    Pan(delta * panScale);
}

void LudraCameraPinchZoom::Update() {
    engine::render::Camera* cam = Cam();
    if (!cam) return;
    const int touches = engine::Input::touchCount();
    if (touches == 0) {
        const engine::Vec3 mouse = engine::Input::mousePosition();
        if (engine::Input::GetMouseButtonDown(0)) startDrag = mouse;
        if (engine::Input::GetMouseButton(0)) {
            PanBy(engine::Vec2(mouse - startDrag));
            startDrag = mouse;
        }
        if (wheelZoom) {
            const float axis = engine::Input::mouseScrollDelta().y * wheelAxisPerStep;
            const float before = cam->orthographicSize;
            // With the default 0.1 per step, a scroll of 1 changes the size by 0.1 * -20 = -2, for
            // example from 10 to 8.
            cam->orthographicSize = std::clamp(before + axis * -20, MINSCALE, MAXSCALE);
            if (cam->orthographicSize != before) Refresh();
        }
    } else if (touches == 1) {
        const engine::Touch t = engine::Input::GetTouch(0);
        // Also when a pinch has just ended: the drag goes on from where the finger is now.
        if (t.phase == engine::TouchPhase::Began || lastTouchCount_ != 1) startDrag = {t.position.x, t.position.y, 0};
        else if (t.phase == engine::TouchPhase::Moved) {
            const engine::Vec3 at{t.position.x, t.position.y, 0};
            PanBy(engine::Vec2(at - startDrag));
            startDrag = at;
        }
    } else if (touches == 2) {
        Pinch();
    }
    // Remembered so that the one-finger branch can tell a continuing drag from a finger left over
    // after a pinch.
    lastTouchCount_ = touches;
}

void LudraCameraPinchZoom::Pinch() {
    engine::render::Camera* cam = Cam();
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    if (a.phase != engine::TouchPhase::Moved || b.phase != engine::TouchPhase::Moved) return;
    curDist = a.position - b.position;
    // Taking each finger's last movement off its position gives last frame's distance, so
    // touchDelta is positive when the fingers spread and negative when they close.
    prevDist = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
    touchDelta = glm::length(curDist) - glm::length(prevDist);
    // A frame of no time gives no speed (rather than a division by zero).
    const float dt = engine::Time::deltaTime();
    spT0 = dt > 0 ? glm::length(a.deltaPosition) / dt : 0;
    spT1 = dt > 0 ? glm::length(b.deltaPosition) / dt : 0;
    const bool fast = spT0 > minPinchSpeed && spT1 > minPinchSpeed;
    const float step = static_cast<float>(speed);
    const float before = cam->orthographicSize;
    if (touchDelta <= -vDist && fast) {
        // The size moves 0.3 of the way towards a target 0.1 * speed away. With speed 4 that is
        // 0.12 a frame, such as 10 to 10.12.
        if (orthoPinch) cam->orthographicSize = std::min(engine::Lerp(before, before + step * 0.1f, 0.3f), MAXSCALE);
        else cam->fieldOfView = std::clamp(cam->fieldOfView + step, 15.0f, 90.0f);
    }
    if (touchDelta >= vDist && fast) {
        const float now = cam->orthographicSize;
        if (orthoPinch) cam->orthographicSize = std::max(engine::Lerp(now, now - step * 0.1f, 0.3f), MINSCALE);
        else cam->fieldOfView = std::clamp(cam->fieldOfView - step, 15.0f, 90.0f);
    }
    // A pinch that changes the field of view leaves the size alone and needs no new limits.
    if (cam->orthographicSize != before) Refresh();
}

}  // namespace MiniGamesMine
