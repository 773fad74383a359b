#pragma once
// The pieces every game's scene builder starts from: its camera and the plain shapes and meshes
// it dresses the world with.
//
//   Kit::MainCamera(look::kViewHalfHeight, look::kBackground);           // 2D: (0, 0, -10)
//   Kit::MainCamera(7, look::kBackground)->farClipPlane = 200;            // a 3D scene tunes it on
//   Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {1, 1}, Color::White(), 20);
//   Kit::MeshPiece(parent, PrimitiveType::Cube, "Top", {0, 1, 0}, Vec3(0.5f), theme::kPrimary);
#include <string>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shape.h"

namespace engine {
class GameObject;
class Transform;
namespace render {
class Camera;
class ShapeRenderer;
}  // namespace render
}  // namespace engine

namespace Kit {

// The scene's camera "Main Camera", tagged "MainCamera": orthographic, `halfHeight` world units
// above and below its centre at (0, 0, z), clearing to `background`.
engine::render::Camera* MainCamera(float halfHeight, engine::Color background, float z = -10);

// A flat shape in the world on an object of its own, `at` from its parent and centred there.
engine::render::ShapeRenderer* WorldShape(engine::Transform* parent, const std::string& name,
                                          engine::render::ShapeKind kind, engine::Vec2 size, engine::Color colour,
                                          int order, engine::Vec3 at = {0, 0, 0});

// A primitive mesh `at` from its parent (the scene's root for null), scaled and coloured.
engine::GameObject* MeshPiece(engine::Transform* parent, engine::render::PrimitiveType type, const std::string& name,
                              engine::Vec3 at, engine::Vec3 scale, engine::Color colour);

}  // namespace Kit
