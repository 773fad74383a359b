#pragma once
// Marks an object whose picture (the object and everything below it) may be kept as one cached
// layer while it only scales and fades: a card popping in or out. While its scale differs from 1
// or the canvas groups above it fade it, the painter hands its graphics to the draw list twice,
// as shown and at rest (scale 1, not faded), so the renderer can draw the picture once and show
// it scaled and faded. At rest the graphics are painted as usual, so a card at rest looks
// exactly as without the mark.
#include <functional>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/UiTree.h"

namespace engine::render {
class Draw2D;
}

namespace engine::ui {

class CachedLayer : public Component {
public:
    ~CachedLayer() override;
    void OnEnable() override;
    void OnDisable() override;
    // The marks on active objects.
    static const std::vector<CachedLayer*>& All();

private:
    bool listed_ = false;
};

// When items[first] starts the graphics of a marked object that is scaled or faded, paints them
// all as a layer (with `paint`, once as shown and once at rest) and returns the index past them;
// otherwise paints nothing and returns `first`.
size_t PaintMovingLayer(render::Draw2D& d, const std::vector<UiItem>& items, size_t first,
                        void (*paint)(render::Draw2D&, const UiItem&));

}  // namespace engine::ui
