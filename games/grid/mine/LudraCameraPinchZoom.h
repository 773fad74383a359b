#pragma once
// The minesweeper camera: one finger (or the held mouse) pans it so that the board follows the
// finger, two fingers closing or spreading zoom it out or in, and the mouse wheel zooms. The pan
// stays within limits; when the board has given its bounds, the limits follow from the view's
// half-extents at the current zoom, so every part of the board can be brought into the part of
// the screen the HUD leaves free, and a board smaller than that stays centred in it.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::render {
class Camera;
}

namespace MiniGamesMine {

enum class PanType : int32_t { XZ = 0, XY = 1 };

class LudraCameraPinchZoom : public engine::Component {
public:
    int32_t speed = 4;  // zoom step
    engine::Handle<engine::render::Camera> selectedCamera;
    float MINSCALE = 2;  // smallest orthographic size
    float MAXSCALE = 5;  // largest
    float minPinchSpeed = 5;  // pixels a second both fingers must exceed for a pinch to count
    float vDist = 5;          // change of the finger distance in one frame for a pinch to count
    float panScale = 1;       // world units per pixel of drag
    PanType panMovement = PanType::XZ;
    bool orthoPinch = false;  // pinching changes the orthographic size, else the field of view
    bool wheelZoom = false;
    engine::Vec3 minLimit{0, 0, 0};
    engine::Vec3 maxLimit{100, 100, 100};
    float touchDelta = 0;
    engine::Vec2 prevDist{0, 0}, curDist{0, 0};
    float spT0 = 0, spT1 = 0;
    engine::Vec3 startDrag{0, 0, 0};
    engine::Vec3 delta{0, 0, 0};

    // ---- the board's view (scene values; off by default)
    // panScale follows the zoom: a pixel of drag moves the view by one pixel's worth of world.
    bool panFollowsZoom = false;
    // The wheel's axis for one step of the wheel.
    float wheelAxisPerStep = 0.1f;
    // Screen pixels along the top and the bottom that the HUD covers.
    float insetTop = 0, insetBottom = 0;
    // How far beyond the board's edges the view may go.
    float boardMargin = 0.3f;

    // Moves the camera against the drag, within the limits (a coordinate whose minimum limit
    // exceeds its maximum stays at the minimum).
    void Pan(engine::Vec3 delta);
    // Pulls the camera into the limits.
    void Refresh();
    // From now on the limits follow from these board corners (world x and y) and the zoom.
    void SetBoardBounds(engine::Vec2 min, engine::Vec2 max);
    bool HasBoardBounds() const { return boardBounds_; }
    // The limits for the current zoom (nothing without board bounds).
    void UpdateLimits();
    // The orthographic size and the field of view as zoomed (clamped to the limits of each).
    void SetOrthographicSize(float size);

    engine::render::Camera* Cam() const;

    void Start() override;
    void Update() override;

private:
    void PanBy(engine::Vec2 pixels);
    void Pinch();
    bool boardBounds_ = false;
    engine::Vec2 boardMin_{0, 0}, boardMax_{0, 0};
    int lastTouchCount_ = 0;
};

}  // namespace MiniGamesMine
