#pragma once
// The on-screen steering stick: a knob over a base. A press or drag sets the run-wide `direction`
// toward the finger; letting go keeps it, so the snake holds its course.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Brevan::Kesmiro {

class MoveJoystick : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
    int movementRange = 90;
    engine::Handle<engine::ui::RectTransform> buttonBack, buttonKnob;
    static inline engine::Vec2 direction{0, 0};

    void OnPointerDown(engine::ui::PointerEventData& e) override { Move(e.position); }
    void OnDrag(engine::ui::PointerEventData& e) override { Move(e.position); }
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void Reset();
    // The knob and direction for a pointer at a screen point.
    void Move(engine::Vec2 pointer);
};

// The boost control: as a button (isJusrPress) a press starts the human's dash; as a stick it
// only moves its knob.
class FireJoystick : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
    bool isJusrPress = true;
    int movementRange = 90;
    engine::Handle<engine::ui::RectTransform> buttonBack, buttonKnob;
    static inline engine::Vec2 direction{0, 0};
    static inline float angle = 0;
    static inline bool isDown = false;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void Reset();

private:
    void MoveKnob(engine::Vec2 pointer);
};

}  // namespace Brevan::Kesmiro
