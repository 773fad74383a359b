#pragma once
// Text placed in the world, sorted with the sprites: shows a rasterised picture of the text
// (the text module makes it), `pixelsPerUnit` picture pixels per world unit, placed by its pivot.
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class TextRenderer : public Renderer {
public:
    ImagePtr image;               // uploaded once per picture and reused while unchanged
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    void Collect(RenderQueue& q, const Camera& cam) override;
};

}  // namespace engine::render
