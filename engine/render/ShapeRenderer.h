#pragma once
// A procedural shape in the world (circle, ring, rounded rectangle, polygon, star, capsule) of
// `size` world units, placed by its pivot at the transform; the renderer's colour is its tint
// or gradient start.
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine::render {

class ShapeRenderer : public Renderer {
public:
    ShapeStyle style;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    void Collect(RenderQueue& q, const Camera& cam) override;
    Bounds localBounds() const override;
};

}  // namespace engine::render
