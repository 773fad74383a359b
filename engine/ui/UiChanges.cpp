#include "engine/ui/UiChanges.h"

#include <cstring>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {
uint64_t g_version = 1, g_layoutVersion = 1;
UiWalks g_walks;

// What the compared settings read as, field by field, in the holders' order: a change of any
// of them (or of the holders) makes the bytes differ from the last look.
class Look {
public:
    void Start(size_t holders) {
        // A holder writes at most 8 (itself) + 1 (enabled) + 52 (a grid layout's settings).
        now_.resize(sizeof(Vec2) + holders * 64);
        at_ = now_.data();
    }
    template <class T>
    void Add(const T& v) {
        std::memcpy(at_, &v, sizeof(T));
        at_ += sizeof(T);
    }
    // True when the bytes written since Start differ from the last look's, which they become.
    bool Changed() {
        const size_t n = static_cast<size_t>(at_ - now_.data());
        if (n == seen_.size() && std::memcmp(now_.data(), seen_.data(), n) == 0) return false;
        seen_.assign(now_.data(), at_);
        return true;
    }

private:
    std::vector<unsigned char> now_, seen_;
    unsigned char* at_ = nullptr;
};

// Which of the compared kinds a component class is, learned once per class. Each kind is a
// component class, so a holder of that kind is one by a plain cast.
enum class Kind : unsigned char { Unknown, Canvas, Group, Mask, Fitter, Rows, Grid, Layout, None };
Kind KindOf(Component* c) {
    if (ComponentCast<Canvas>(c)) return Kind::Canvas;
    if (ComponentCast<CanvasGroup>(c)) return Kind::Group;
    if (ComponentCast<Mask>(c)) return Kind::Mask;
    if (ComponentCast<ContentSizeFitter>(c)) return Kind::Fitter;
    if (ComponentCast<HorizontalOrVerticalLayoutGroup>(c)) return Kind::Rows;
    if (ComponentCast<GridLayoutGroup>(c)) return Kind::Grid;
    if (ComponentCast<LayoutGroup>(c)) return Kind::Layout;
    return Kind::None;
}
Kind ClassKind(Component* c) {
    static std::vector<Kind> kinds;
    const uint32_t k = c->classIndex();
    if (k == 0) return KindOf(c);  // a class without an index: asked each time
    if (k >= kinds.size()) kinds.resize(k + 1, Kind::Unknown);
    if (kinds[k] == Kind::Unknown) kinds[k] = KindOf(c);
    return kinds[k];
}

void AddLayout(Look& h, LayoutGroup* l) {
    h.Add(l->padding.left), h.Add(l->padding.right), h.Add(l->padding.top), h.Add(l->padding.bottom), h.Add(l->childAlignment);
}

void AddSettings(Look& h, Component* c) {
    h.Add(c);
    h.Add(c->enabled());
    switch (ClassKind(c)) {
        case Kind::Canvas: {
            auto* v = static_cast<Canvas*>(c);
            h.Add(v->sortingOrder), h.Add(v->overrideSorting), h.Add(v->referenceResolution), h.Add(v->matchWidthOrHeight);
            h.Add(v->transform()->version());  // its place among parents that are no UI
            break;
        }
        case Kind::Group: {
            auto* g = static_cast<CanvasGroup*>(c);
            h.Add(g->alpha), h.Add(g->interactable), h.Add(g->blocksRaycasts), h.Add(g->ignoreParentGroups);
            break;
        }
        case Kind::Mask: h.Add(static_cast<Mask*>(c)->showMaskGraphic); break;
        case Kind::Fitter: {
            auto* f = static_cast<ContentSizeFitter*>(c);
            h.Add(f->horizontalFit), h.Add(f->verticalFit);
            break;
        }
        case Kind::Rows: {
            auto* r = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
            AddLayout(h, r);
            h.Add(r->spacing), h.Add(r->childControlWidth), h.Add(r->childControlHeight), h.Add(r->childForceExpandWidth);
            h.Add(r->childForceExpandHeight), h.Add(r->reverseArrangement);
            break;
        }
        case Kind::Grid: {
            auto* grid = static_cast<GridLayoutGroup*>(c);
            AddLayout(h, grid);
            h.Add(grid->cellSize), h.Add(grid->spacing), h.Add(grid->startCorner), h.Add(grid->startAxis), h.Add(grid->constraint);
            h.Add(grid->constraintCount);
            break;
        }
        case Kind::Layout: AddLayout(h, static_cast<LayoutGroup*>(c)); break;
        case Kind::Unknown:
        case Kind::None: break;
    }
}
}  // namespace

uint64_t UiVersion() { return g_version; }
uint64_t UiLayoutVersion() { return g_layoutVersion; }

UiWalks UiWalkCount() { return g_walks; }
void detail::CountLayoutWalk() { ++g_walks.layouts; }
void detail::CountListWalk() { ++g_walks.lists; }

void MarkUiChanged() { ++g_version; }
void MarkUiLayoutChanged() { ++g_version, ++g_layoutVersion; }

void CheckUiSettings() {
    static Look look;
    const auto& holders = detail::UiHolders();
    look.Start(holders.size());
    look.Add(render::Screen::size());
    for (const Component* c : holders)
        if (c->gameObject()) AddSettings(look, const_cast<Component*>(c));
    if (look.Changed()) MarkUiLayoutChanged();
}

}  // namespace engine::ui
