#pragma once
// Building blocks both template ball games draw their scenes with: flat shapes in the world,
// soft shadows, fixed colliders, the orthographic camera, and the round home button and counter
// pills of their HUDs.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Shape.h"
#include "engine/runtime/World.h"
#include "engine/ui/Theme.h"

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
class Toggle;
}  // namespace ui
}  // namespace engine

namespace Brevan::Utils {
class BrickBall;
}

namespace Brevan::Utils::pieces {

// The camera's measure in world units: it shows 5.625 x 10.
inline constexpr float kViewHalfHeight = 5;
// Puts a scene and its object templates (path, builder) in the registry.
void RegisterScene(engine::Registry& r, const std::string& scene, engine::SceneBuilder build,
                   std::initializer_list<std::pair<const char*, engine::TemplateBuilder>> templates);
// A scene's start: its layers named, the pairs of layers whose bodies never touch, and the
// orthographic camera over `background`.
void SceneStart(std::initializer_list<std::pair<int, const char*>> layers,
                std::initializer_list<std::pair<int, int>> apart, engine::Color background);
// Colour bands from their RGB values, one band per colour.
std::vector<engine::Color> Bands(std::initializer_list<uint32_t> rgb);

// The soft shadow under a piece, a little down and to the right.
engine::render::ShapeRenderer* SoftShadow(engine::Transform* parent, engine::render::ShapeKind kind, engine::Vec2 size,
                                          int order, float corner = 0);
// A body that only senses: moved by code or a tween, its circle still meets the fixed floor and
// walls.
void SensingBody(engine::GameObject* go, float radius);
// A fixed box collider (no picture) at a world position.
engine::GameObject* Solid(const std::string& name, engine::Vec2 centre, engine::Vec2 size, const std::string& tag = "Untagged");

// The ball template: an object "Ball" with its tag and layer and a sensing circle. The game draws
// its pictures on it, then hands it its ball: `Sounded` gives the ball its sounds and draws it
// where it is between physics steps (it flies in the physics step).
engine::GameObject* BallObject(const char* tag, int layer, float radius);
void Sounded(engine::GameObject* go, BrickBall* ball);
// An aiming dot: a small circle on `layer`.
engine::GameObject* Dot(int layer, float size, engine::Color colour);
// A brick's body: tagged, with a circle collider (a round brick) or a square box of `side`.
engine::GameObject* BrickObject(const char* name, const char* tag, bool round, float side);
// A brick's face, over its soft shadow: the white sprite the brick tints (returned) with a gloss
// of `glossShare` of its width.
engine::render::ShapeRenderer* BrickFace(engine::Transform* parent, engine::render::ShapeKind kind, engine::Vec2 size,
                                         float glossShare);

// HUD: the round home button with a drawn house, and a dark pill with an icon and a number.
engine::ui::Button* HomeButton(engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos);
enum class Icon { Crown, Coin };
engine::ui::Text* CounterPill(engine::Transform* parent, const std::string& name, Icon icon, engine::Vec2 anchor,
                              engine::Vec2 pos, float width = 170);
// The top of both games' HUDs: a caption over the score, the best and the coins in pills, the
// home button on the left and the sound switch on the right.
struct HudTop {
    engine::ui::Text* score = nullptr;
    engine::ui::Text* best = nullptr;
    engine::ui::Text* coins = nullptr;
    engine::ui::Button* home = nullptr;
    engine::ui::Toggle* sound = nullptr;
};
HudTop BuildHudTop(engine::Transform* hud, const std::string& caption, const std::string& score);

}  // namespace Brevan::Utils::pieces

namespace Brevan::Utils::scene_names {

// The short names the scene builders write with (`using namespace` in their unnamed namespaces).
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
namespace pieces = ::Brevan::Utils::pieces;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

}  // namespace Brevan::Utils::scene_names
