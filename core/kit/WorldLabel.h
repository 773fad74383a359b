#pragma once
// A text drawn in the world by a camera (not on the UI canvas), in the box's label look: the
// theme's soft shadow, centred on its object, sized in points at `pixelsPerUnit` points a unit.
//
//   auto* t = Kit::WorldLabel(piece->transform(), "Text", "1", 30, theme::kText, 12);
//   auto* best = Kit::WorldLabel(marker->transform(), "Text", "", 40, theme::kCoin, 10);
//   best->transform()->setLocalEulerAngles(cameraEuler);    // turned to face a 3D camera
//   auto* name = Kit::WorldLabel(layer, "Name", "", 26, Color::White(), 500, 60);
#include <string>

#include "engine/math/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Transform.h"

namespace Kit {

engine::render::TextRenderer* WorldLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                                         int size, engine::Color colour, int sortingOrder,
                                         float pixelsPerUnit = 100);

}  // namespace Kit
