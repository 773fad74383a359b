#pragma once
// Text placed in the world, sorted with the sprites. Either a text with a style, laid out and
// rasterised by the text module (cached there, so an unchanged text costs a lookup), or a ready
// picture in `image`. `pixelsPerUnit` logical text pixels make one world unit; the pivot places
// the picture at the transform.
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/Text.h"

namespace engine::render {

// The scale a text is rasterised at to be shown at `shown` window pixels a picture pixel would
// otherwise take: about one picture pixel a window pixel, in halves from 1 up and in tenths below
// (so a window being resized does not rasterise every frame), never below a quarter. A small
// window gets small, sharp pictures rather than large ones shrunk into jagged letters.
float TextRasterScale(float shown);

class TextRenderer : public Renderer {
public:
    std::string text;             // when not empty, drawn instead of `image`
    text::TextStyle style;        // its colour is multiplied by the renderer's colour
    ImagePtr image;               // uploaded once per picture and reused while unchanged
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    // On: the text is rasterised as finely as the camera shows it (about one picture pixel per
    // window pixel, TextRasterScale up to 4 per logical pixel), so a label seen close up, on a
    // scaled board or in a big or small window stays as sharp as a UI label; style.scale is then
    // ignored.
    bool autoScale = true;
    void Collect(RenderQueue& q, const Camera& cam) override;
    Bounds localBounds() const override;  // the picture's extent, laid out (and cached) if need be
    // The extent it was last drawn with, while its text, style and pivot are the same (laying it
    // out again only to leave it out would cost more than drawing it).
    bool DrawnExtent(Bounds& local) const override;

private:
    struct Drawn {
        std::string text;
        text::TextStyle style;
        Vec2 pivot{0}, size{0};
        const void* image = nullptr;
    };
    Drawn drawn_;
    ImagePtr Picture(Vec2& worldSize, float density) const;
    float DensityFor(const Camera& cam) const;
};

}  // namespace engine::render
