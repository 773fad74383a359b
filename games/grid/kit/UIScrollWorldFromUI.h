#pragma once
// A strip that scrolls world content by horizontal drags on a widget (or a scroll view's value):
// the content glides to the nearest snap step along the strip's right direction.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"

namespace LudraGame {

class UIScrollWorldFromUI : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    float currentScroll = 0;
    float snapDistance = 1;
    float maxX = 1;
    engine::Vec3 offset{0, 0, 0};
    float scrollIntensity = 0.001f;
    engine::Handle<engine::GameObject> targetContent;

    // Tells the scene's "GUIManager" object ("HideLevelDialog", with this object's name); nothing
    // in the grid games listens.
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override {}
    // A scroll view's change of value.
    void OnValueChanged(engine::Vec2 value) { currentScroll = -value.x; }

    void Update() override;
};

}  // namespace LudraGame
