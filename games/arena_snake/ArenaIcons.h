#pragma once
// The arena's small drawn pictures for its screens (coins, videos, boosters, gifts, locks...),
// each made of a few crisp shapes as children of `parent`, centred at `pos`, `size` across.
#include "engine/math/Math.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace Brevan::Kesmiro::icons {

using engine::Vec2;
void Coin(engine::Transform* parent, Vec2 pos, float size);
void Video(engine::Transform* parent, Vec2 pos, float size);
void Ghost(engine::Transform* parent, Vec2 pos, float size);
void Grow(engine::Transform* parent, Vec2 pos, float size);
void Gift(engine::Transform* parent, Vec2 pos, float size);
void House(engine::Transform* parent, Vec2 pos, float size);
void Lock(engine::Transform* parent, Vec2 pos, float size);
void Crown(engine::Transform* parent, Vec2 pos, float size);
void Plus(engine::Transform* parent, Vec2 pos, float size);
void Boost(engine::Transform* parent, Vec2 pos, float size);
void Check(engine::Transform* parent, Vec2 pos, float size);
// Three linked dots: the way to the arena's page on a social network.
void Share(engine::Transform* parent, Vec2 pos, float size);
// A ring open at the top with a bar through the gap: leaving the app.
void Power(engine::Transform* parent, Vec2 pos, float size);
// A level star; returns the star so a number can sit on it.
engine::ui::Image* Star(engine::Transform* parent, Vec2 pos, float size);

}  // namespace Brevan::Kesmiro::icons
