/*
 * Resizes an image to its sprite's pixels, subtracting the size its anchors already give it.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

void Image::SetNativeSize() {
    const Sprite& s = activeSprite();
    if (!s) return;
    if (RectTransform* rt = rectTransform()) {
        Vec2 pr = rt->ParentRect().size() * (rt->anchorMax() - rt->anchorMin());
        rt->setSizeDelta(Vec2(s.w, s.h) - pr);
    }
}

}  // namespace engine::ui
