/*
 * Moves the content by writing its anchored position, from drags, the wheel and the motion in
 * LateUpdate. These ask CalculateOffset how far a proposed move would pull an edge into the view,
 * then write through SetContentPosition, which holds locked axes still. A drag only places the
 * content; LateUpdate samples its speed into velocity and, after release, spends it as a glide or
 * a spring back. LateUpdate also compares positions between frames, so onValueChanged is raised
 * from one place whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Damping.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine::ui {
namespace {

// Damps an overshoot so that it nears viewSize without reaching it, and keeps its sign. With over
// = 100 and viewSize = 500, 1 - 1 / 1.11 is about 0.099, so about 50 units show.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return ComponentCast<RectTransform>(transform());
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    view = v ? v->rect() : Rect{};
    if (!c || !v) { contentBounds = view; return; }
    Mat4 toView = v->worldToLocalMatrix() * c->localToWorldMatrix();
    Rect r = c->rect();
    Vec2 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
    // A rotated content can have its extremes at any corner, so the box is taken around all four.
    for (Vec2 p : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height)}) {
        Vec2 q(toView * Vec4(p, 0, 1));
        mn = glm::min(mn, q);
        mx = glm::max(mx, q);
    }
    Vec2 size = mx - mn, pos = mn;
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = view.size()[a] - size[a];
        // Widening to the view's size means both edges cannot lie inside the view at once, which
        // CalculateOffset relies on. With an excess of 100 in height, pivot 1 extends the box 100
        // below the content and pivot 0 extends it above.
        if (excess > 0) {
            // Content smaller than the view: it sits where its pivot puts it.
            pos[a] -= excess * pivot[a];
            size[a] = view.size()[a];
        }
    }
    contentBounds = {pos.x, pos.y, size.x, size.y};
}

float ScrollRect::Normalized(int axis) const {
    Rect view, cb;
    Bounds(view, cb);
    float cs = cb.size()[axis], vs = view.size()[axis];
    // Content that fits leaves nothing hidden to divide by, so the answer is one of the two ends.
    if (cs <= vs + 0.001f) return view.min()[axis] > cb.min()[axis] + 0.001f ? 1.0f : 0.0f;
    return (view.min()[axis] - cb.min()[axis]) / (cs - vs);
}

// With a view of 0..100, content 300 long and v = 0.25, 200 is hidden and the content's minimum
// belongs at -50; the anchored position shifts by the distance from its present minimum.
void ScrollRect::SetNormalized(float v, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view, cb;
    Bounds(view, cb);
    float hidden = cb.size()[axis] - view.size()[axis];
    float wantMin = view.min()[axis] - v * hidden;
    Vec2 ap = c->anchoredPosition();
    float np = ap[axis] + wantMin - cb.min()[axis];
    if (std::abs(np - ap[axis]) > 0.001f) {
        ap[axis] = np;
        c->setAnchoredPosition(ap);
        velocity[axis] = 0;
    }
}

// The correction that brings the content, once moved by delta, back to the edge it left. A view of
// 0..100 and content at -250..50 give +50; a locked axis gives 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, cb;
    Bounds(view, cb);
    Vec2 mn = cb.min() + delta, mx = cb.max() + delta;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        if (mn[a] > view.min()[a] + 0.001f) offset[a] = view.min()[a] - mn[a];
        else if (mx[a] < view.max()[a] - 0.001f) offset[a] = view.max()[a] - mx[a];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 ap = c->anchoredPosition();
    if (!horizontal) p.x = ap.x;
    if (!vertical) p.y = ap.y;
    if (p != ap) c->setAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    RectTransform* v = View();
    if (!v || !content) return;
    // OnDrag measures from these two starting points instead of adding up steps, so the damping at
    // an edge does not build up over a drag.
    pointerStart_ = v->ScreenToLocal(d.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    // A remainder left from an earlier glide would otherwise be added to the motion after this
    // drag.
    glide_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& d) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!dragging_ || !v || !c) return;
    Vec2 delta = v->ScreenToLocal(d.position) - pointerStart_;
    Vec2 pos = contentStart_ + delta;
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    // This puts pos on the edge; the elastic case then gives part of the overshoot back. An offset
    // of -100 in a view of 500 leaves the content about 50 past the edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnScroll(PointerEventData& d) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 delta = d.scrollDelta;
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        // With one axis free, the stronger of the two wheel directions drives it, so a sideways
        // wheel still scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Wheel up (away from the user) shows what lies above: the content moves down.
    Vec2 pos = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {0, 0};
    glide_ = {0, 0};
}

// The view's own motion (the spring back at an edge, the glide after a fling) moves the content
// by whole pixels of the screen, and comes to rest at the edge once within a pixel of it:
// a move of less than a pixel shows nothing worth drawing the whole view again for, and the
// renderer copies a view's pixels moved by whole pixels instead of drawing them again.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset(Vec2(0));
    if (!dragging_ && dt > 0 && (offset != Vec2(0) || velocity != Vec2(0))) {
        Vec2 pos = c->anchoredPosition();
        // The content's units a screen pixel, along each axis.
        const Vec3 scale = c->parent() ? c->parent()->lossyScale() : Vec3(1);
        const float pixels = render::Screen::letterbox().scale;
        for (int a = 0; a < 2; ++a) {
            // Content units in one screen pixel: 2 pixels per unit give 0.5, and a move of 1.3
            // becomes 1.5 with -0.2 carried in glide_. A zero scale gives 0, which turns the
            // rounding off.
            const float unit = pixels > 0 && scale[a] != 0 ? 1 / (pixels * std::abs(scale[a])) : 0;
            auto whole = [unit](float move) { return unit > 0 ? std::round(move / unit) * unit : move; };
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                // The spring runs from where it would be (the shown place and what it moved less
                // than a pixel), so whole pixels change nothing of its motion.
                float speed = velocity[a];
                const float target = pos[a] + offset[a];
                const float next = DampTowards(pos[a] + glide_[a], target, speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                if (unit > 0 && std::abs(target - next) < unit) {
                    pos[a] = target;  // at rest at the edge
                    speed = 0;
                    glide_[a] = 0;
                } else {
                    const float step = whole(next - pos[a]);
                    glide_[a] = next - pos[a] - step;
                    pos[a] += step;
                }
                velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: two
                // half-second frames keep 0.135 of the speed, as one whole second does.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                const float move = velocity[a] * dt + glide_[a];
                const float step = velocity[a] != 0 ? whole(move) : 0;
                glide_[a] = velocity[a] != 0 ? move - step : 0;
                pos[a] += step;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    // Must run before prevPosition_ is updated below. Blending by dt * 10 smooths uneven pointer
    // steps: a 0.02 s frame takes a fifth of the new speed, and one of 0.1 s or more takes it
    // whole.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 v = (now - prevPosition_) / dt;
        velocity = glm::mix(velocity, v, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || now != prevPosition_) {
        // The first frame only records the position, so appearing raises no event.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

}  // namespace engine::ui
