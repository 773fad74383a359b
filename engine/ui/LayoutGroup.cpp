/*
 * Sizes and places the children of UI objects. RebuildLayouts goes over the roots twice: Walk lets
 * fitters take their preferred size from the leaves up, then Place lets groups position their
 * children from the root down. Preferred sizes are asked recursively, since a row or column adds
 * up its children and a child may be a group itself. Placement ends in SetChildAlongAxis, which
 * turns distances from the parent's top left corner into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// Groups and fitters stay registered from construction to destruction, enabled or not.
LayoutGroup::LayoutGroup() { detail::AddUiHolder(this); }
LayoutGroup::~LayoutGroup() { detail::RemoveUiHolder(this); }
ContentSizeFitter::ContentSizeFitter() { detail::AddUiHolder(this); }
ContentSizeFitter::~ContentSizeFitter() { detail::RemoveUiHolder(this); }

RectTransform* LayoutGroup::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

namespace {
// A scratch list for one layout call. A group's preferred size asks its child groups, so the
// calls nest: each nesting level has a list of its own, kept between frames, so laying out
// allocates nothing once the lists have grown.
template <class T>
class Scratch {
public:
    // Lists are handed out by depth, so Scratch objects must end in the reverse order of their
    // creation, as locals do. Each element type has its own depth and pool.
    Scratch() : list(Take()) {}
    ~Scratch() { --Depth(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& list;

private:
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    static std::vector<T>& Take() {
        static std::deque<std::vector<T>> pool;  // a deque keeps the lists in place as it grows
        size_t d = Depth()++;
        if (pool.size() <= d) pool.emplace_back();
        pool[d].clear();
        return pool[d];
    }
};
}  // namespace

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    // Inactive children and those on a plain transform take no space.
    for (Transform* t : transform()->children())
        if (auto* rt = ComponentCast<RectTransform>(t); rt && rt->gameObject()->activeSelf()) out.push_back(rt);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    CollectChildren(out);
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    Vec2 amin = child->anchorMin(), amax = child->anchorMax();
    // With both anchors on the parent's top left corner, sizeDelta is the child's size itself and
    // does not follow the parent's.
    if (amin != Vec2(0, 1) || amax != Vec2(0, 1)) child->setAnchors({0, 1}, {0, 1});
    if (setSize) {
        Vec2 sd = child->sizeDelta();
        sd[axis] = size;
        child->setSizeDelta(sd);
    } else {
        size = child->sizeDelta()[axis];
    }
    Vec2 ap = child->anchoredPosition();
    Vec2 pv = child->pivot();
    // `pos` runs right or down to the child's near edge, while the anchored position is that of
    // the pivot and y points up. With pos 10, size 40 and a centred pivot, x becomes 30 and y
    // becomes -30.
    ap[axis] = axis == 0 ? pos + size * pv.x : -pos - size * (1 - pv.y);
    child->setAnchoredPosition(ap);
}

float LayoutGroup::AlignmentFraction(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The alignment value is read as a cell of a 3 by 3 table: 5 gives column 2 and row 1, so 1
    // across and 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

Vec2 PreferredSizeOf(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    // The first enabled source wins: a group on the object hides its text, and a text hides its
    // image. An image without a sprite prefers no size.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize();
    if (auto* t = go->GetComponent<Text>(); t && t->enabled()) return {t->preferredWidth(), t->preferredHeight()};
    if (auto* i = go->GetComponent<Image>(); i && i->enabled() && i->activeSprite()) return {i->activeSprite().w, i->activeSprite().h};
    return {0, 0};
}

namespace {
// A child's size along an axis: what it prefers when the group sizes it, else its own.
float SizeAlong(RectTransform* c, int axis, bool controlled) {
    return controlled ? PreferredSizeOf(c)[axis] : c->rect().size()[axis];
}
}  // namespace

// ---- rows and columns

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    int along = vertical_ ? 1 : 0;
    Scratch<RectTransform*> scratch;
    auto& kids = scratch.list;
    CollectChildren(kids);
    Vec2 s{padding.left + padding.right, padding.top + padding.bottom};
    float sum = 0, cross = 0;
    bool control[2] = {childControlWidth, childControlHeight};
    for (RectTransform* c : kids) {
        sum += SizeAlong(c, along, control[along]);
        cross = std::max(cross, SizeAlong(c, 1 - along, control[1 - along]));
    }
    // Gaps lie between children only: three of 50 with spacing 10 and padding 5 on both sides need
    // 150 + 20 + 10 = 180. An empty group prefers just its padding.
    if (!kids.empty()) sum += spacing * static_cast<float>(kids.size() - 1);
    s[along] += sum;
    s[1 - along] += cross;
    return s;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Scratch<RectTransform*> scratch;
    auto& kids = scratch.list;
    CollectChildren(kids);
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    Vec2 size = rt->rect().size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 start{padding.left, padding.top};
    int along = vertical_ ? 1 : 0, cross = 1 - along;
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Measured before any child is resized, so the total and the slots below rest on the same
    // numbers.
    Scratch<float> sizeScratch;
    auto& sizes = sizeScratch.list;
    float total = 0;
    for (RectTransform* c : kids) {
        float s = SizeAlong(c, along, control[along]);
        sizes.push_back(s);
        total += s;
    }
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    float extra = inner[along] - total;
    // Room left over is shared equally. Two children of 100 with spacing 20 in an inner width of
    // 300 leave 80, so each slot is 140 and the second starts at 160. When the children are too
    // big, nothing shrinks and they run past the far edge.
    float slotExtra = (expand[along] && extra > 0 && !kids.empty()) ? extra / static_cast<float>(kids.size()) : 0;
    float pos = start[along];
    if (slotExtra == 0 && extra > 0) {
        // Alignment fraction along the layout axis: x runs left to right, y top to bottom.
        pos += extra * AlignmentFraction(along);
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        float slot = sizes[i] + slotExtra;
        float s = control[along] ? slot : sizes[i];
        // A child that keeps its own size is aligned inside its wider slot: 100 in a slot of 140,
        // centred, moves by 20.
        float offset = control[along] ? 0 : (slot - s) * AlignmentFraction(along);
        SetChildAlongAxis(c, along, pos + offset, s, control[along]);
        pos += slot + spacing;

        float cs;
        // Asked after the size along the group is set, so a preferred size that depends on it sees
        // the new one. Without expansion the child is held to the inner size.
        if (control[cross]) cs = expand[cross] ? inner[cross] : std::min(inner[cross], PreferredSizeOf(c)[cross]);
        else cs = c->rect().size()[cross];
        float coff = (inner[cross] - cs) * AlignmentFraction(cross);
        SetChildAlongAxis(c, cross, start[cross] + coff, cs, control[cross]);
    }
}

// ---- grid

void GridLayoutGroup::CellCounts(int n, int& cols, int& rows) const {
    cols = rows = 1;
    if (n <= 0) { cols = rows = 0; return; }
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + cols - 1) / cols;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
        return;
    }
    RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->rect().size() : Vec2(0);
    if (startAxis == Axis::Horizontal) {
        float w = size.x - padding.left - padding.right;
        // The last cell has no gap after it, so one spacing is added to the width: 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 absorbs rounding in an
        // exact fit, and a group too narrow for one cell still gets a column.
        cols = std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        // Empty columns would widen the preferred size and shift the alignment.
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    } else {
        float h = size.y - padding.top - padding.bottom;
        rows = std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        rows = std::min(rows, n);
        cols = (n + rows - 1) / rows;
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    Scratch<RectTransform*> scratch;
    CollectChildren(scratch.list);
    int n = static_cast<int>(scratch.list.size());
    // Without a fixed count, the cells depend on the group's current rectangle, so this answer can
    // change once a parent has resized it.
    int cols = 0, rows = 0;
    CellCounts(n, cols, rows);
    auto span = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
    return {padding.left + padding.right + span(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Scratch<RectTransform*> scratch;
    auto& kids = scratch.list;
    CollectChildren(kids);
    int n = static_cast<int>(kids.size());
    int cols = 0, rows = 0;
    CellCounts(n, cols, rows);
    if (n == 0) return;
    // Cells actually used along each axis by the first line.
    int usedX = startAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    // A fixed count may exceed the number of children; the block that gets aligned then covers
    // just the cells in use along the start axis.
    int usedY = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    Vec2 block{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
    Vec2 size = rt->rect().size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 start{padding.left + (inner.x - block.x) * AlignmentFraction(0), padding.top + (inner.y - block.y) * AlignmentFraction(1)};
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With 3 columns, child 4 lands at x = 1, y = 1 when filling by rows.
        if (startAxis == Axis::Horizontal) { x = i % cols; y = i / cols; }
        else { x = i / rows; y = i % rows; }
        // Mirrored within the used cells, so from a right corner with 3 used columns child 0 goes
        // to column 2.
        if (flipX) x = usedX - 1 - x;
        if (flipY) y = usedY - 1 - y;
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + x * (cellSize.x + spacing.x), cellSize.x, true);
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + y * (cellSize.y + spacing.y), cellSize.y, true);
    }
}

// ---- fitter

void ContentSizeFitter::Fit() {
    auto* rt = ComponentCast<RectTransform>(transform());
    if (!rt) return;
    // Both sizes are measured before either is applied; a height that depends on the new width is
    // measured again in the second pass.
    Vec2 pref;
    GameObject* go = gameObject();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) pref = g->PreferredSize();
    else if (auto* t = go->GetComponent<Text>(); t && t->enabled()) pref = {t->preferredWidth(), t->preferredHeight()};
    else return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, pref.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

namespace {
void Walk(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (Transform* ch : go->transform()->children()) Walk(ch->gameObject());
    // Children first, so a fitter sees its children's final sizes.
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
}
void Place(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // The group goes before its children, because a nested group divides the rectangle that its
    // parent has just given it.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (Transform* ch : go->transform()->children()) Place(ch->gameObject());
}
}  // namespace

void RebuildLayouts() {
    Scratch<GameObject*> scratch;  // a copy: a layout hook may add a root
    auto& roots = scratch.list;
    UiRoots(roots);
    // Sizes bottom-up, then positions top-down; twice, so sizes that depend on a parent's
    // layout (wrapped text in a controlled column) settle.
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* r : roots) Walk(r);
        for (GameObject* r : roots) Place(r);
    }
}

}  // namespace engine::ui
