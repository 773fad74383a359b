#pragma once
// A transform with a rectangle: anchors in the parent's rectangle, a pivot, a size and an
// anchored position. UI world space is the logical screen (origin bottom-left, y up), so world
// corners are screen points.
#include <array>

#include "engine/runtime/Transform.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretches to fill the parent (anchors 0..1, offsets 0).
    void StretchToParent();
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right, in world (screen) space.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Screen-space bounds of the world corners.
    Rect WorldRect() const;
    // The same from this transform's rectangle and world matrix, read already (where it is turned,
    // from its corners).
    Rect WorldRectFrom(const Rect& r, const Mat4& m) const;
    Vec2 WorldCenter() const;
    // Whether a screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 p) const;
    Vec2 ScreenToLocal(Vec2 p) const;

    // The rectangle of the parent in which the anchors are measured; a root measures in a
    // rectangle of zero size at the origin unless a canvas gives it one.
    Rect ParentRect() const;

    // Rises each time a rect transform below this one (not this one itself) changes its place,
    // turn, scale or rectangle: while it holds, what lies below sits where it sat relative to this
    // transform, so a list's card that only moved with its row keeps the bounds found for it.
    uint64_t innerChanges() const { return innerChanges_; }

    // Shown, hidden or gone with its object: the layouts and lists of the UI around it change.
    void OnEnable() override;
    void OnDisable() override;
    ~RectTransform() override;

protected:
    void Changed() override;
    void ParentChanged(bool worldPositionStays) override;
    void OrderChanged() override;

private:
    friend class Canvas;
    Vec2 AnchorReference() const;
    void Place();            // local position from the anchored position
    void RectChanged();      // own rectangle changed: children re-anchor
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100}, anchoredPosition_{0, 0};
    bool placing_ = false;
    mutable Rect rect_;
    mutable uint64_t rectAt_ = 0;  // the UI's layout version rect_ holds for (see UiChanges.h)
    uint64_t innerChanges_ = 0;
};

}  // namespace engine::ui
