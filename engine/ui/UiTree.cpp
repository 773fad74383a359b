#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {
namespace {

struct Walk {
    int order = 0;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    int mask = -1;  // the innermost mask's entry in the walk's masks
};

// The masks a walk met, outermost first: each one's object and the entry of the mask around it,
// so their clips can be worked out again when things only moved (see UiItems).
struct MaskEntry {
    RectTransform* rect;
    int outer;
    Rect clip;
    bool shut;  // masked away wholly: nothing below it was walked
};
void Visit(GameObject* go, Walk w, bool inCanvas, std::vector<UiItem>& out, std::vector<MaskEntry>& masks) {
    if (!go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        if (!inCanvas || c->overrideSorting) w.order = c->sortingOrder;
        inCanvas = true;
    }
    if (inCanvas) {
        go->ForEachComponent<CanvasGroup>([&w](CanvasGroup* g) {
            if (!g->enabled()) return;
            if (g->ignoreParentGroups) { w.alpha = 1; w.blocks = true; }
            w.alpha *= g->alpha;
            w.blocks = w.blocks && g->blocksRaycasts;
        });
        auto* mask = go->GetComponent<Mask>();
        auto* maskRect = mask && mask->enabled() ? ComponentCast<RectTransform>(go->transform()) : nullptr;
        const bool visible = !(maskRect && !mask->showMaskGraphic);
        go->ForEachComponent<Graphic>([&](Graphic* g) {
            if (!g->enabled() || !g->rectTransform()) return;
            out.push_back({g, w.order, w.alpha, w.blocks, w.clipped, w.clip, visible, w.mask});
        });
        if (maskRect) {
            Rect r = maskRect->WorldRect();
            w.clip = w.clipped ? Intersect(w.clip, r) : r;
            w.clipped = true;
            // Masked away wholly (a list's mask scrolled off or shut): nothing below can be drawn
            // or hit, so the subtree is not walked.
            const bool shut = w.clip.width <= 0 || w.clip.height <= 0;
            masks.push_back({maskRect, w.mask, w.clip, shut});
            w.mask = static_cast<int>(masks.size()) - 1;
            if (shut) return;
        }
    }
    for (Transform* ch : go->transform()->children()) Visit(ch->gameObject(), w, inCanvas, out, masks);
}

// Orders the items by sorting order, keeping tree order within one order. The walk gives runs
// of equal order (a canvas each), so the runs are ordered instead of the items.
void SortByOrder(std::vector<UiItem>& items) {
    struct Run {
        int order;
        size_t begin, end;
    };
    static std::vector<Run> runs;
    static std::vector<UiItem> sorted;
    runs.clear();
    bool inOrder = true;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].sortingOrder == items[i - 1].sortingOrder) {
            runs.back().end = i + 1;
            continue;
        }
        if (!runs.empty() && items[i].sortingOrder < runs.back().order) inOrder = false;
        runs.push_back({items[i].sortingOrder, i, i + 1});
    }
    if (inOrder) return;
    for (size_t i = 1; i < runs.size(); ++i)  // insertion sort: stable, and there are few runs
        for (size_t j = i; j > 0 && runs[j].order < runs[j - 1].order; --j) std::swap(runs[j], runs[j - 1]);
    sorted.clear();
    for (const Run& r : runs) sorted.insert(sorted.end(), items.begin() + r.begin, items.begin() + r.end);
    items.swap(sorted);
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Never freed: components may go after the program's statics.
std::vector<const Component*>& Holders() {
    static auto* holders = new std::vector<const Component*>();
    return *holders;
}
}  // namespace

void detail::AddUiHolder(const Component* c) {
    Holders().push_back(c);
    MarkUiLayoutChanged();
}

const std::vector<const Component*>& detail::UiHolders() { return Holders(); }

void detail::RemoveUiHolder(const Component* c) {
    auto& h = Holders();
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i] == c) {
            h[i] = h.back();
            h.pop_back();
            MarkUiLayoutChanged();
            return;
        }
}

void UiRoots(std::vector<GameObject*>& out) {
    out.clear();
    static std::vector<const GameObject*> marked;
    marked.clear();
    for (const Component* c : Holders()) {
        GameObject* go = c->gameObject();
        if (!go) continue;  // not attached yet
        Transform* t = go->transform();
        while (t->parent()) t = t->parent();
        const GameObject* root = t->gameObject();
        if (std::find(marked.begin(), marked.end(), root) == marked.end()) marked.push_back(root);
    }
    if (marked.empty()) return;
    for (GameObject* r : World::Get().roots())
        if (std::find(marked.begin(), marked.end(), r) != marked.end()) out.push_back(r);
}

namespace {
void Collect(std::vector<UiItem>& out, std::vector<MaskEntry>& masks) {
    out.clear();
    masks.clear();
    static std::vector<GameObject*> roots;
    UiRoots(roots);
    for (GameObject* r : roots) Visit(r, {}, false, out, masks);
    SortByOrder(out);
}
}  // namespace

void CollectUi(std::vector<UiItem>& out) {
    static std::vector<MaskEntry> masks;
    Collect(out, masks);
}

namespace {
// After changes of place alone (no layout, no object shown or hidden, no setting changed): the
// same graphics in the same order, only the masks' clips may have moved. Works them out again and
// gives each graphic its clip; false when a mask was or becomes shut, which changes what is
// walked.
bool Reclip(std::vector<UiItem>& items, std::vector<MaskEntry>& masks) {
    for (MaskEntry& m : masks) {
        if (m.shut) return false;
        const Rect r = m.rect->WorldRect();
        m.clip = m.outer >= 0 ? Intersect(masks[static_cast<size_t>(m.outer)].clip, r) : r;
        if (m.clip.width <= 0 || m.clip.height <= 0) return false;
    }
    for (UiItem& it : items)
        if (it.mask >= 0) it.clip = masks[static_cast<size_t>(it.mask)].clip;
    return true;
}
}  // namespace

const std::vector<UiItem>& UiItems() {
    static std::vector<UiItem> items;
    static std::vector<MaskEntry> masks;
    static uint64_t seen = 0, seenLayout = 0;
    CheckUiSettings();
    if (seen != UiVersion()) {
        if (seenLayout != UiLayoutVersion() || !Reclip(items, masks)) {
            detail::CountListWalk();
            Collect(items, masks);
        }
        seen = UiVersion();
        seenLayout = UiLayoutVersion();
    }
    return items;
}

std::vector<UiItem> CollectUi() {
    std::vector<UiItem> out;
    CollectUi(out);
    return out;
}

}  // namespace engine::ui
