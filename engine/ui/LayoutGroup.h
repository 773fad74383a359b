#pragma once
// Layout groups arrange the active children of their object: in a row, in a column or in a
// grid; a content size fitter sizes its object to what its group or text prefers. The UI
// service lays everything out before it routes pointers and before it draws; RebuildLayouts()
// does it at once.
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutGroup();
    ~LayoutGroup() override;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What the group needs to show every child at its preferred size.
    virtual Vec2 PreferredSize() const = 0;
    // Places (and sizes, where the group controls sizes) the children.
    virtual void SetLayout() = 0;

protected:
    RectTransform* rectTransform() const;
    std::vector<RectTransform*> Children() const;
    void CollectChildren(std::vector<RectTransform*>& out) const;  // the same into a reused list
    // Puts a child `pos` from the left (axis 0) or the top (axis 1) edge with `size` along it.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
    // 0, 0.5 or 1 for the alignment along an axis (x: left..right, y: top..bottom).
    float AlignmentFraction(int axis) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vec2 PreferredSize() const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() const override;
    void SetLayout() override;

private:
    // Columns and rows for n children in the current width/height.
    void CellCounts(int n, int& cols, int& rows) const;
};

class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

// The size a child asks for when a group sizes it: a group's or a text's preferred size, a
// sprite's own size, else none.
Vec2 PreferredSizeOf(RectTransform* rt);

void RebuildLayouts();

}  // namespace engine::ui
