#pragma once
// A sprite in the world: a texture region, tinted, optionally flipped, sized by its pixels per
// unit and placed by its pivot at the transform.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::render {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;
    bool grey = false;
    void Collect(RenderQueue& q, const Camera& cam) override;
    Bounds localBounds() const override;
};

}  // namespace engine::render
