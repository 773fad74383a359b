#pragma once
// What both versions of the chain game set their scenes up with: the scene and its templates
// registered under one name, and the soft shadow under a piece, each version in its own units.
#include <initializer_list>
#include <utility>

#include "engine/math/Math.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/World.h"

namespace engine {
class Transform;
}

namespace MiniGames::Snake2::pieces {

// The scene `scene`, and each template of `templates` at "<scene>/<its name>".
void RegisterScene(engine::Registry& r, const char* scene, engine::SceneBuilder build,
                   std::initializer_list<std::pair<const char*, engine::TemplateBuilder>> templates);

// How a shadow sits under its piece: grown by `grow`, moved by `offset` (down and to the right),
// its edge blurred over `softness`, all in the scene's units.
struct ShadowLook {
    engine::Vec2 grow;
    engine::Vec3 offset;
    float softness;
};

// The soft shadow "Shadow" under a piece of `size` (rounded by `corner`), drawn at `order`.
engine::render::ShapeRenderer* SoftShadow(engine::Transform* parent, const ShadowLook& look, engine::render::ShapeKind kind,
                                          engine::Vec2 size, int order, float corner = 0);

}  // namespace MiniGames::Snake2::pieces
