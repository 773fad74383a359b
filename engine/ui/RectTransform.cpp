/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position. Setters that alter the rectangle store their value, call Place() to derive the
 * position, then RectChanged() to re-anchor the rect transforms below. A position set directly
 * travels the other way, through Changed(), which derives the anchored position from it. rect() is
 * computed on demand and kept per layout version, so a change to its inputs must mark the layouts
 * changed before it is read again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

Rect RectTransform::ParentRect() const {
    if (auto* p = ComponentCast<RectTransform>(parent())) return p->rect();
    return {};
}

// Kept while nothing a rectangle depends on changed (anchors, pivots, sizes and parents mark the
// UI's layouts changed; a move alone leaves every rectangle as it was).
Rect RectTransform::rect() const {
    if (rectAt_ == UiLayoutVersion()) return rect_;
    Rect pr = ParentRect();
    // With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 400 + 20 =
    // 420; a pivot of 0.5 then puts x at -210.
    Vec2 s = (anchorMax_ - anchorMin_) * pr.size() + sizeDelta_;
    rect_ = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    rectAt_ = UiLayoutVersion();
    return rect_;
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * a;
}

void RectTransform::Place() {
    const Vec2 p = AnchorReference() + anchoredPosition_;
    const Vec3 at{p.x, p.y, localPosition().z};
    // A layout placing its children where they are changes nothing: no mark, and the runs of the
    // UI's list above keep their bounds (see innerChanges).
    if (at == localPosition()) return;
    // While this is set, Changed() leaves anchoredPosition_ alone, as the move was derived from
    // it.
    placing_ = true;
    setLocalPosition(at);
    placing_ = false;
}

void RectTransform::OnEnable() { MarkUiLayoutChanged(); }
void RectTransform::OnDisable() { MarkUiLayoutChanged(); }
RectTransform::~RectTransform() { MarkUiLayoutChanged(); }
void RectTransform::OrderChanged() { MarkUiLayoutChanged(); }

void RectTransform::Changed() {
    Transform::Changed();
    MarkUiChanged();
    for (Transform* t = parent(); t; t = t->parent())
        if (auto* rt = ComponentCast<RectTransform>(t)) ++rt->innerChanges_;
    if (!placing_) {
        // Someone moved the transform directly: the anchored position follows.
        Vec2 lp(localPosition());
        // The inverse of the sum in Place(), so a later Place() keeps the object where it was put.
        anchoredPosition_ = lp - AnchorReference();
    }
}

void RectTransform::ParentChanged(bool worldPositionStays) {
    if (!worldPositionStays) Place();
    RectChanged();
}

void RectTransform::RectChanged() {
    // Marked before the children are placed: their Place() reads this rect() through ParentRect()
    // and would otherwise get the kept rectangle.
    MarkUiLayoutChanged();
    for (Transform* c : children())
        if (auto* rt = ComponentCast<RectTransform>(c)) {
            rt->Place();
            rt->RectChanged();
        }
}

void RectTransform::setAnchorMin(Vec2 v) { anchorMin_ = v; Place(); RectChanged(); }
void RectTransform::setAnchorMax(Vec2 v) { anchorMax_ = v; Place(); RectChanged(); }
void RectTransform::setAnchors(Vec2 mn, Vec2 mx) { anchorMin_ = mn; anchorMax_ = mx; Place(); RectChanged(); }
void RectTransform::setPivot(Vec2 v) { pivot_ = v; Place(); RectChanged(); }
void RectTransform::setSizeDelta(Vec2 v) {
    // An unchanged size stops here, sparing the layout mark and the walk through the children.
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Place();
    RectChanged();
}
// No RectChanged(): a move alters neither the size nor the children's local positions.
void RectTransform::setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Place(); }

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1) - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    // Keeps the upper-right corner still. With pivot 0.5, size 100 and position 0, moving the
    // offset from -50 to -30 gives size 80 and position 10, so offsetMax() stays 50.
    sizeDelta_ -= d;
    anchoredPosition_ += d * (Vec2(1) - pivot_);
    Place();
    RectChanged();
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    Place();
    RectChanged();
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Place();
    RectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 sd = sizeDelta_;
    int i = axis == 0 ? 0 : 1;
    // Takes off what the anchors already span: for 300 in a parent 800 wide with anchors 0 to 1,
    // the delta is -500.
    sd[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(sd);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Mat4 m = localToWorldMatrix();
    auto w = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

Rect RectTransform::WorldRect() const {
    const Mat4& m = worldMatrix();
    return WorldRectFrom(rect(), m);
}

Rect RectTransform::WorldRectFrom(const Rect& r, const Mat4& m) const {
    if (m[0][1] == 0 && m[1][0] == 0) {  // only scaled and moved in the screen's plane, as most of a UI
        // A negative scale swaps the edges, hence the min and abs below: scale -2, shift 10 and x
        // from -50 to 50 give 110 and -90, so x is -90 and the width 200.
        const float x0 = m[0][0] * r.x + m[3][0], x1 = m[0][0] * (r.x + r.width) + m[3][0];
        const float y0 = m[1][1] * r.y + m[3][1], y1 = m[1][1] * (r.y + r.height) + m[3][1];
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    auto c = GetWorldCorners();
    Vec2 mn(c[0]), mx(c[0]);
    for (auto& v : c) {
        mn = glm::min(mn, Vec2(v));
        mx = glm::max(mx, Vec2(v));
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Vec2 RectTransform::WorldCenter() const {
    Vec2 c = rect().center();
    return Vec2(localToWorldMatrix() * Vec4(c, 0, 1));
}

Vec2 RectTransform::ScreenToLocal(Vec2 p) const { return Vec2(worldToLocalMatrix() * Vec4(p, 0, 1)); }

bool RectTransform::ContainsScreenPoint(Vec2 p) const { return rect().Contains(ScreenToLocal(p)); }

}  // namespace engine::ui
