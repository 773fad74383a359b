#include "engine/ui/UiChanges.h"

#include <cstring>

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

struct Hash {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
    }
};

void AddSettings(Hash& h, Component* c) {
    h.Add(c);
    h.Add(c->enabled());
    if (auto* v = ComponentCast<Canvas>(c)) {
        h.Add(v->sortingOrder), h.Add(v->overrideSorting), h.Add(v->referenceResolution), h.Add(v->matchWidthOrHeight);
        h.Add(v->transform()->version());  // its place among parents that are no UI
    } else if (auto* g = ComponentCast<CanvasGroup>(c)) {
        h.Add(g->alpha), h.Add(g->interactable), h.Add(g->blocksRaycasts), h.Add(g->ignoreParentGroups);
    } else if (auto* m = ComponentCast<Mask>(c)) {
        h.Add(m->showMaskGraphic);
    } else if (auto* f = ComponentCast<ContentSizeFitter>(c)) {
        h.Add(f->horizontalFit), h.Add(f->verticalFit);
    } else if (auto* l = ComponentCast<LayoutGroup>(c)) {
        h.Add(l->padding.left), h.Add(l->padding.right), h.Add(l->padding.top), h.Add(l->padding.bottom), h.Add(l->childAlignment);
        if (auto* r = ComponentCast<HorizontalOrVerticalLayoutGroup>(c)) {
            h.Add(r->spacing), h.Add(r->childControlWidth), h.Add(r->childControlHeight), h.Add(r->childForceExpandWidth);
            h.Add(r->childForceExpandHeight), h.Add(r->reverseArrangement);
        } else if (auto* grid = ComponentCast<GridLayoutGroup>(c)) {
            h.Add(grid->cellSize), h.Add(grid->spacing), h.Add(grid->startCorner), h.Add(grid->startAxis), h.Add(grid->constraint);
            h.Add(grid->constraintCount);
        }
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
    static uint64_t last = 0;
    Hash h;
    h.Add(render::Screen::size());
    for (const Component* c : detail::UiHolders())
        if (c->gameObject()) AddSettings(h, const_cast<Component*>(c));
    if (h.h != last) {
        last = h.h;
        MarkUiLayoutChanged();
    }
}

}  // namespace engine::ui
