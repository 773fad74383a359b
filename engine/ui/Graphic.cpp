/*
 * Finds a graphic's rectangle and canvas, and hit-tests screen points against that rectangle; on a
 * plain transform the test fails.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* Graphic::FindRectTransform() const { return ComponentCast<RectTransform>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vec2 p) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

}  // namespace engine::ui
