#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

struct Walk {
    int order = 0;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void Visit(GameObject* go, Walk w, bool inCanvas, std::vector<UiItem>& out) {
    if (!go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        if (!inCanvas || c->overrideSorting) w.order = c->sortingOrder;
        inCanvas = true;
    }
    if (inCanvas) {
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) { w.alpha = 1; w.blocks = true; }
            w.alpha *= g->alpha;
            w.blocks = w.blocks && g->blocksRaycasts;
        }
        auto* mask = go->GetComponent<Mask>();
        bool masking = mask && mask->enabled() && dynamic_cast<RectTransform*>(go->transform());
        for (auto* g : go->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->rectTransform()) continue;
            bool visible = !(masking && !mask->showMaskGraphic);
            out.push_back({g, w.order, w.alpha, w.blocks, w.clipped, w.clip, visible});
        }
        if (masking) {
            Rect r = static_cast<RectTransform*>(go->transform())->WorldRect();
            w.clip = w.clipped ? Intersect(w.clip, r) : r;
            w.clipped = true;
        }
    }
    for (Transform* ch : go->transform()->children()) Visit(ch->gameObject(), w, inCanvas, out);
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<UiItem> CollectUi() {
    std::vector<UiItem> out;
    for (GameObject* r : World::Get().roots()) Visit(r, {}, false, out);
    std::stable_sort(out.begin(), out.end(), [](const UiItem& a, const UiItem& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

}  // namespace engine::ui
