/*
 * Fits a root canvas to the screen: ScaleFor gives one factor, and Refresh sizes the rectangle to
 * the screen divided by it and scales it back up. Refresh leaves a canvas below another enabled
 * one alone; such a canvas also takes its sorting order from there unless it overrides it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

Canvas::Canvas() { detail::AddUiHolder(this); }
Canvas::~Canvas() { detail::RemoveUiHolder(this); }

float Canvas::ScaleFor(Vec2 screen, Vec2 ref, float match) {
    // Refresh divides by the result, so an empty screen or reference gives 1, not 0.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    if ((screen.x > screen.y) != (ref.x > ref.y)) ref = {ref.y, ref.x};
    if (ref.x <= 0 || ref.y <= 0) return 1;
    float m = Clamp01(match);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give
    // log2 values 1 and -1, so the factor is 1, not the plain mean 1.25.
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    return std::exp2(lw + (lh - lw) * m);
}

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c->effectiveSortingOrder();
    return sortingOrder;
}

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    Vec2 screen = render::Screen::size();
    scale_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    Vec2 size = screen / scale_;
    if (rt->anchorMin() != Vec2(0) || rt->anchorMax() != Vec2(0)) rt->setAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vec2(0.5f)) rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(size);
    Vec3 want(screen * 0.5f, 0);
    if (rt->position() != want) rt->setPosition(want);
    Vec3 ps = rt->parent() ? rt->parent()->lossyScale() : Vec3(1);
    // Dividing by the parent's scale cancels it: a factor of 1.5 under a parent scaled by 2 gives
    // 0.75. A zero parent scale counts as 1 to keep the division finite.
    Vec3 ls(scale_ / (ps.x == 0 ? 1 : ps.x), scale_ / (ps.y == 0 ? 1 : ps.y), 1);
    if (rt->localScale() != ls) rt->setLocalScale(ls);
    if (rt->localRotation() != Quat(1, 0, 0, 0)) rt->setLocalRotation(Quat(1, 0, 0, 0));
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    auto* rt = GameObject::CreateWith<RectTransform>(name);
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->Refresh();
    return c;
}

}  // namespace engine::ui
