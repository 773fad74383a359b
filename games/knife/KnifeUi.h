#pragma once
// Screen pieces both knife scenes build: the apple count corner, the knife and apple pictures
// on the canvas, the round corner buttons (labels and pills come from the kit).
#include <string>

#include "core/kit/Kit.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace Knife::ui_parts {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

// A picture of a sprite of that height (its width follows the picture).
ui::Image* Picture(engine::Transform* parent, const std::string& name, const engine::render::Sprite& sprite, float height,
                   Vec2 pos);
// The apple count in the top right corner: "TopRightCorner/Text" under `parent`.
void AppleCorner(engine::Transform* parent);
// A drawn house on a round button (back to a home screen).
ui::Button* HomeButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos);
// A drawn shop bag on a round button.
ui::Button* ShopButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos);

}  // namespace Knife::ui_parts
