#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging (with inertia and an
// elastic edge) or by the wheel. The normalised position is 0..1 per axis: x = 0 shows the
// left edge of the content, y = 0 the bottom edge.
#include "engine/runtime/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // its own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel step
    Vec2 velocity{0, 0};
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 v) { SetNormalized(v.x, 0); SetNormalized(v.y, 1); }
    float horizontalNormalizedPosition() const { return Normalized(0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void setHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    void StopMovement() { velocity = {0, 0}; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData&) override { velocity = {0, 0}; }
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }
    void OnScroll(PointerEventData& d) override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's local space; content at least as large as the view.
    void Bounds(Rect& view, Rect& content) const;
    float Normalized(int axis) const;
    void SetNormalized(float v, int axis);
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0}, contentStart_{0, 0};
    Vec2 prevPosition_{0, 0};
    Vec2 glide_{0, 0};  // what the view's own motion moved less than a whole pixel, carried to the next frame
    bool hasPrev_ = false;
};

}  // namespace engine::ui
