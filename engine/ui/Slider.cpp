/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a fraction of the track, then a value, and goes through Set like the public
 * setters, so clamping, rounding, redrawing and notifying happen in one place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"

namespace engine::ui {

// A reversed range works too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float v) { setValue(min_ + (max_ - min_) * Clamp01(v)); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and the minimum may be set above the maximum.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float nv = std::clamp(v, lo, hi);
    if (whole_) nv = std::round(nv);
    bool changed = nv != value_;
    value_ = nv;
    // Runs even for an unchanged value, since a new range moves the fill: value 1 goes from full
    // to a quarter when the maximum goes from 1 to 4. Listeners are called after it, so they find
    // the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn(0, 0), mx(1, 1);
        // A reversed fill grows from the far end: n = 0.3 spans anchors 0.7 to 1.
        if (reverse) mn[axis] = 1 - n;
        else mx[axis] = n;
        f->setAnchors(mn, mx);
        f->setSizeDelta({0, 0});
        f->setAnchoredPosition({0, 0});
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 mn(0, 0), mx(1, 1);
        // Equal anchors pin the handle to one point along the track, where its own length is kept;
        // across the track it stretches with its parent.
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        Vec2 sd = h->sizeDelta();
        h->setAnchors(mn, mx);
        sd[1 - axis] = 0;
        h->setSizeDelta(sd);
        h->setAnchoredPosition({0, 0});
    }
}

// Measures within the parent of the handle or fill, because their anchors are fractions of that
// rectangle. With r.x = -100, width 200 and local.x = 50, t is 0.75, or 0.25 when reversed.
void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = ComponentCast<RectTransform>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = ComponentCast<RectTransform>(f->parent());
    if (!area) area = ComponentCast<RectTransform>(transform());
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    float t = Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / len);
    setNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    Selectable::OnPointerDown(d);
    if (IsInteractable()) SetFromPointer(d.position);
}

void Slider::OnDrag(PointerEventData& d) {
    if (IsInteractable()) SetFromPointer(d.position);
}

}  // namespace engine::ui
