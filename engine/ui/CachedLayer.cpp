#include "engine/ui/CachedLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Draw2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

std::vector<CachedLayer*>& List() {
    static std::vector<CachedLayer*> l;
    return l;
}

bool Below(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

CachedLayer::~CachedLayer() { OnDisable(); }

void CachedLayer::OnEnable() {
    if (listed_) return;
    List().push_back(this);
    listed_ = true;
}

void CachedLayer::OnDisable() {
    if (!listed_) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    listed_ = false;
}

const std::vector<CachedLayer*>& CachedLayer::All() { return List(); }

size_t PaintMovingLayer(render::Draw2D& d, const std::vector<UiItem>& items, size_t first,
                        void (*paint)(render::Draw2D&, const UiItem&)) {
    const auto& marks = List();
    if (marks.empty()) return first;
    // The outermost marked object above the graphic.
    Transform* root = nullptr;
    for (Transform* t = items[first].graphic->transform(); t; t = t->parent())
        for (CachedLayer* m : marks)
            if (m->enabled() && m->transform() == t) root = t;
    if (!root) return first;
    // Only a uniform scale about the object's position maps its picture at rest onto the one shown.
    const Vec3 scale = root->localScale();
    const float alpha = GroupStateOf(root->gameObject()).alpha;
    if (scale.x != scale.y || !(scale.x > 0) || !(alpha > 0) || (scale.x == 1 && alpha >= 1)) return first;
    size_t end = first;
    while (end < items.size() && Below(items[end].graphic->transform(), root)) ++end;
    // A mask above the object cuts the picture as shown; masks inside it would cut the picture at
    // rest by rectangles as shown. Inner groups that do not take the outer fade cannot be faded
    // as a whole.
    const UiItem& head = items[first];
    for (size_t i = first; i < end; ++i) {
        const UiItem& it = items[i];
        if (it.clipped != head.clipped || (it.clipped && it.clip != head.clip) || it.sortingOrder != head.sortingOrder ||
            it.alpha > alpha * 1.0001f || it.graphic->gameObject()->GetComponent<Mask>())
            return first;
    }

    const Vec3 pivot = root->position();
    render::LayerMark mark;
    mark.key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(root));
    mark.pivot = {pivot.x, pivot.y};
    mark.scale = scale.x;
    mark.alpha = alpha;
    mark.clipped = head.clipped;
    mark.clip = {head.clip.x, head.clip.y, head.clip.width, head.clip.height};
    d.BeginLayer(mark);
    for (size_t i = first; i < end; ++i)
        if (items[i].visible) paint(d, items[i]);
    d.BeginLayerRest();
    root->setLocalScale({1, 1, scale.z});
    for (size_t i = first; i < end; ++i) {
        if (!items[i].visible) continue;
        UiItem rest = items[i];
        rest.clipped = false;
        rest.alpha = std::min(1.0f, items[i].alpha / alpha);
        paint(d, rest);
    }
    root->setLocalScale(scale);
    d.EndLayer();
    return end;
}

}  // namespace engine::ui
