#pragma once
// How a quad is painted: a procedural shape (drawn from its distance field, so edges stay crisp
// at any scale), its fill (solid, linear or radial gradient), a partial fill (horizontal,
// vertical or radial amount) and an optional texture. Shared by the screen-space draw list and
// the world-space shape and sprite renderers.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

enum class ShapeKind : uint8_t {
    Rect,          // the full quad (with a texture: a textured quad)
    RoundedRect,   // corners of `cornerRadius`
    Circle,        // ellipse inscribed in the quad
    Ring,          // circle minus an inner circle; `thickness` is the ring's width
    Polygon,       // regular polygon of `sides`, one corner pointing up
    Star,          // star of `sides` points, inner radius = `innerRatio` * outer radius
    Capsule,       // rectangle with fully rounded short ends
};

enum class Gradient : uint8_t { None, Linear, Radial };

// Partial fills as image widgets use them (health bars, radial timers).
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct ShapeStyle {
    ShapeKind kind = ShapeKind::Rect;
    float cornerRadius = 0;    // RoundedRect, in the same units as the quad's size
    float thickness = 0;       // Ring width; on other shapes > 0 draws only an outline this wide
    int sides = 5;             // Polygon corners, Star points
    float innerRatio = 0.5f;   // Star
    float softness = 0;        // extra edge blur, in the quad's units (soft shadows)

    Gradient gradient = Gradient::None;
    Color color2 = Color::White();  // gradient end colour (the tint is its start)
    float gradientAngle = 90;       // Linear: direction from start to end, degrees (90 = upwards)

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    // the top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    bool grey = false;          // desaturated ("disabled") look
};

}  // namespace engine::render
