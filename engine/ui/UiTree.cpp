#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Theme.h"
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
// What a walk gathers: the items, the masks met, and the runs of items of one object inside a
// mask (none when not asked for), with the runs still open on the way down.
struct Gather {
    std::vector<UiItem>& out;
    std::vector<MaskEntry>& masks;
    std::vector<UiSpan>* spans = nullptr;
    std::vector<size_t> open;
};

void Visit(GameObject* go, Walk w, bool inCanvas, Gather& g);

// Inside a mask, the children of an object with many (a list's buttons, a row's cards) are also
// taken some at a time as runs of that object, so that a long list is passed over a few runs at
// a time rather than a child at a time.
void VisitChildren(GameObject* go, const Walk& w, bool inCanvas, Gather& g) {
    const std::vector<Transform*>& children = go->transform()->children();
    constexpr size_t kChunk = 8;
    auto* rt = inCanvas && w.clipped && g.spans && children.size() > kChunk ? ComponentCast<RectTransform>(go->transform()) : nullptr;
    for (size_t j = 0; j < children.size(); ++j) {
        if (rt && j % kChunk == 0) {
            UiSpan& sp = g.spans->emplace_back();
            sp.begin = static_cast<uint32_t>(g.out.size());
            sp.root = rt;
            sp.mask = w.mask;
            sp.clip = w.clip;
            g.open.push_back(g.spans->size() - 1);
        }
        Visit(children[j]->gameObject(), w, inCanvas, g);
        if (rt && (j % kChunk == kChunk - 1 || j + 1 == children.size())) {
            (*g.spans)[g.open.back()].end = static_cast<uint32_t>(g.out.size());
            g.open.pop_back();
        }
    }
}

void Visit(GameObject* go, Walk w, bool inCanvas, Gather& g) {
    if (!go->activeInHierarchy()) return;
    std::vector<UiItem>& out = g.out;
    std::vector<MaskEntry>& masks = g.masks;
    // Inside a mask, each object's items and those below it are a run (see UiSpan). Below a plain
    // transform, the runs around it are not kept: a move of it does not show in innerChanges().
    const bool inMask = inCanvas && w.clipped && g.spans;
    bool spanned = false;
    if (inMask) {
        if (auto* rt = ComponentCast<RectTransform>(go->transform())) {
            UiSpan& sp = g.spans->emplace_back();
            sp.begin = static_cast<uint32_t>(out.size());
            sp.root = rt;
            sp.mask = w.mask;
            sp.clip = w.clip;
            g.open.push_back(g.spans->size() - 1);
            spanned = true;
        } else {
            for (size_t k : g.open) (*g.spans)[k].root = nullptr;
        }
    }
    struct Close {
        Gather& g;
        bool spanned;
        ~Close() {
            if (!spanned) return;
            (*g.spans)[g.open.back()].end = static_cast<uint32_t>(g.out.size());
            g.open.pop_back();
        }
    } close{g, spanned};
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        if (!inCanvas || c->overrideSorting) w.order = c->sortingOrder;
        inCanvas = true;
    }
    if (inCanvas) {
        go->ForEachComponent<CanvasGroup>([&w](CanvasGroup* cg) {
            if (!cg->enabled()) return;
            if (cg->ignoreParentGroups) { w.alpha = 1; w.blocks = true; }
            w.alpha *= cg->alpha;
            w.blocks = w.blocks && cg->blocksRaycasts;
        });
        auto* mask = go->GetComponent<Mask>();
        auto* maskRect = mask && mask->enabled() ? ComponentCast<RectTransform>(go->transform()) : nullptr;
        const bool visible = !(maskRect && !mask->showMaskGraphic);
        go->ForEachComponent<Graphic>([&](Graphic* gr) {
            if (!gr->enabled() || !gr->rectTransform()) return;
            out.push_back({gr, w.order, w.alpha, w.blocks, w.clipped, w.clip, visible, w.mask});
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
    VisitChildren(go, w, inCanvas, g);
}

// Orders the items by sorting order, keeping tree order within one order. The walk gives runs
// of equal order (a canvas each), so the runs are ordered instead of the items.
// False when it moved items (the runs' places no longer hold).
bool SortByOrder(std::vector<UiItem>& items) {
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
    if (inOrder) return true;
    for (size_t i = 1; i < runs.size(); ++i)  // insertion sort: stable, and there are few runs
        for (size_t j = i; j > 0 && runs[j].order < runs[j - 1].order; --j) std::swap(runs[j], runs[j - 1]);
    sorted.clear();
    for (const Run& r : runs) sorted.insert(sorted.end(), items.begin() + r.begin, items.begin() + r.end);
    items.swap(sorted);
    return false;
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
void Collect(std::vector<UiItem>& out, std::vector<MaskEntry>& masks, std::vector<UiSpan>* spans = nullptr) {
    out.clear();
    masks.clear();
    if (spans) spans->clear();
    static std::vector<GameObject*> roots;
    UiRoots(roots);
    Gather g{out, masks, spans, {}};
    for (GameObject* r : roots) Visit(r, {}, false, g);
    const bool inPlace = SortByOrder(out);
    if (!spans) return;
    // Runs too short to be worth a look, and those below a plain transform, are dropped; all of
    // them when the sorting moved items. So are runs too long to lie outside a view often (a whole
    // list's content): their bounds would be found again over every item after each gathering.
    constexpr uint32_t kShortest = 3, kLongest = 256;
    std::erase_if(*spans, [&](const UiSpan& sp) {
        return !inPlace || !sp.root || sp.end - sp.begin < kShortest || sp.end - sp.begin > kLongest;
    });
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
bool Reclip(std::vector<UiItem>& items, std::vector<MaskEntry>& masks, std::vector<UiSpan>& spans) {
    for (MaskEntry& m : masks) {
        if (m.shut) return false;
        const Rect r = m.rect->WorldRect();
        m.clip = m.outer >= 0 ? Intersect(masks[static_cast<size_t>(m.outer)].clip, r) : r;
        if (m.clip.width <= 0 || m.clip.height <= 0) return false;
    }
    for (UiItem& it : items)
        if (it.mask >= 0) it.clip = masks[static_cast<size_t>(it.mask)].clip;
    for (UiSpan& sp : spans) sp.clip = masks[static_cast<size_t>(sp.mask)].clip;
    return true;
}
}  // namespace

namespace {
std::vector<UiSpan>& Spans() {
    static std::vector<UiSpan> spans;
    return spans;
}
}  // namespace

std::vector<UiSpan>& UiSpans() { return Spans(); }

namespace {
std::vector<uint32_t>& SpansFromBack() {
    static std::vector<uint32_t> order;
    return order;
}
void OrderSpansFromBack() {
    const std::vector<UiSpan>& spans = Spans();
    std::vector<uint32_t>& order = SpansFromBack();
    order.resize(spans.size());
    for (size_t k = 0; k < spans.size(); ++k) order[k] = static_cast<uint32_t>(k);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return spans[a].end != spans[b].end ? spans[a].end > spans[b].end : spans[a].begin < spans[b].begin;
    });
}
}  // namespace

const std::vector<uint32_t>& UiSpansFromBack() { return SpansFromBack(); }

bool SpanBounds(UiSpan& sp, const std::vector<UiItem>& items, Rect& out) {
    const Mat4 m = sp.root->localToWorldMatrix();
    const float linear[9] = {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]};
    if (!sp.known || sp.innerAt != sp.root->innerChanges() || std::memcmp(linear, sp.linear, sizeof linear) != 0) {
        sp.known = true;
        sp.innerAt = sp.root->innerChanges();
        std::memcpy(sp.linear, linear, sizeof linear);
        sp.bounded = true;
        Rect u{};
        bool any = false;
        auto add = [&](const Rect& r) {
            if (r.width <= 0 || r.height <= 0) return;
            if (!any) u = r;
            const float x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
            const float x1 = std::max(u.x + u.width, r.x + r.width), y1 = std::max(u.y + u.height, r.y + r.height);
            u = {x0, y0, x1 - x0, y1 - y0};
            any = true;
        };
        for (uint32_t k = sp.begin; k < sp.end && sp.bounded; ++k) {
            Rect b;
            sp.bounded = items[k].graphic->PaintBounds(b);
            add(b);
            add(items[k].graphic->rectTransform()->WorldRect());
        }
        // A margin for what the bounds leave to chance: a shadow turned on since, the rounding of
        // a moved world matrix.
        float scale = 0;
        for (float v : linear) scale = std::max(scale, std::abs(v));
        const float grow = (theme::kShadowOffset + theme::kShadowSoftness) * scale + 4;
        sp.local = {u.x - grow - m[3][0], u.y - grow - m[3][1], u.width + 2 * grow, u.height + 2 * grow};
        sp.bounded = sp.bounded && any;
    }
    if (!sp.bounded) return false;
    out = {sp.local.x + m[3][0], sp.local.y + m[3][1], sp.local.width, sp.local.height};
    return true;
}

const std::vector<UiItem>& UiItems() {
    static std::vector<UiItem> items;
    static std::vector<MaskEntry> masks;
    static uint64_t seen = 0, seenLayout = 0;
    CheckUiSettings();
    if (seen != UiVersion()) {
        if (seenLayout != UiLayoutVersion() || !Reclip(items, masks, Spans())) {
            detail::CountListWalk();
            Collect(items, masks, &Spans());
            OrderSpansFromBack();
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
