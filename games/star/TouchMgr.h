#pragma once
// Presses on the board: one-tap and two-tap removal, and the brush and hammer presses.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine::render {
class Camera;
}

namespace MiniGamesStar {

class StarItem;

class TouchMgr {
public:
    static TouchMgr* Instance() { return instance_; }
    static void ClearInstance() { instance_ = nullptr; }
    static inline bool IsCanTouch = true;

    bool isSelected = false;

    void Init();
    // One press at most per frame.
    void OnUpdate();
    // Handles a press at a world point (OnUpdate's work once the pointer went down).
    void Press(engine::Vec2 position);
    void TouchOnStar(engine::Vec2 position);
    StarItem* IsTouchOnStar(engine::Vec2 position) const;
    void ClearSelectTwoMode();
    void Reset();

private:
    static inline TouchMgr* instance_ = nullptr;
    engine::Handle<engine::render::Camera> _camera;
};

}  // namespace MiniGamesStar
