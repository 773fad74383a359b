#pragma once
// A picture on the canvas: a sprite, or a crisp procedural shape (rounded card, circle, ring,
// polygon...) when it has none; colour, partial fill (horizontal, vertical, radial) and the
// "special material" that draws it greyed.
#include "engine/render/Draw2D.h"
#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
using FillMethod = render::FillMethod;  // Horizontal, Vertical, Radial360
using ShapeKind = render::ShapeKind;

// What an image is drawn with besides its colour. Game code takes it aside and clears it
// (`Default`) the way it would swap a shader.
enum class UiMaterial { Default, Grey };

class Image : public Graphic {
public:
    Sprite sprite;
    Sprite overrideSprite;  // shown instead of `sprite` while set (sprite-swap buttons)
    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Without a sprite the image is this shape, filling its rectangle.
    ShapeKind shape = ShapeKind::Rect;
    float cornerRadius = 0;
    float outline = 0;      // > 0: only an outline this wide (ring width for rings)
    int sides = 5;          // polygon corners, star points
    // A soft shadow under the shape, offset downwards (the look of cards and buttons).
    bool shadow = false;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) {
        fillAmount_ = Clamp01(v);
        MarkUiChanged();
    }
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    UiMaterial material = UiMaterial::Default;

    // Size of the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Draw(DrawContext& ctx) override;
    // Its rectangle with its shadow (for this class's own drawing; a subclass that draws itself
    // says nothing unless it overrides this too).
    bool PaintBounds(Rect& out) const override;

private:
    friend struct ImagePainter;
    // Draw with the rectangle already placed on the screen (centred on the rectangle's world
    // centre, scaled and turned as the transform is) and the transform's vertical scale.
    void DrawPlaced(DrawContext& ctx, const render::Rect& rect, float rotation, float scale);
    float fillAmount_ = 1;
    Vec2 drawnSpriteSize_{0, 0};  // the sprite size last drawn: a new one may change layouts
};

}  // namespace engine::ui
