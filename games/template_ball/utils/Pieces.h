#pragma once
// Building blocks both template ball games draw their scenes with: flat shapes in the world,
// soft shadows, fixed colliders, the orthographic camera, and the round home button and counter
// pills of their HUDs.
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Shape.h"

namespace engine {
class GameObject;
class Transform;
namespace render {
class ShapeRenderer;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Utils::pieces {

// The soft shadow under a piece, a little down and to the right.
engine::render::ShapeRenderer* SoftShadow(engine::Transform* parent, engine::render::ShapeKind kind, engine::Vec2 size,
                                          int order, float corner = 0);
// A body that only senses: moved by code or a tween, its circle still meets the fixed floor and
// walls.
void SensingBody(engine::GameObject* go, float radius);
// A fixed box collider (no picture) at a world position.
engine::GameObject* Solid(const std::string& name, engine::Vec2 centre, engine::Vec2 size, const std::string& tag = "Untagged");

// HUD: the round home button with a drawn house, and a dark pill with an icon and a number.
engine::ui::Button* HomeButton(engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos);
enum class Icon { Crown, Coin };
engine::ui::Text* CounterPill(engine::Transform* parent, const std::string& name, Icon icon, engine::Vec2 anchor,
                              engine::Vec2 pos, float width = 170);

}  // namespace Brevan::Utils::pieces
