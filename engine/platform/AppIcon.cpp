/*
 * Draws one picture in two forms: Pixels samples it into an RGBA buffer and Svg writes it as rect
 * elements. Both read the same boxes and colours, so a change to those constants reaches both
 * forms. Pixels works out each pixel alone, from the signed distance of its centre to the boxes,
 * and neither form keeps state between calls.
 */
#include "engine/platform/AppIcon.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// A rounded box by its centre, half sizes and corner radius, in icon units.
struct Box {
    float cx, cy, hw, hh, r;
    uint32_t colour;  // 0xRRGGBB; the background's is its gradient's instead
};

constexpr uint32_t kTop = 0x7B5CFF, kBottom = 0x3A8DFF;  // the background, from top to bottom
// Centre 32 and half size 31 span units 1 to 63, which leaves a clear margin of one unit all
// round.
constexpr Box kBack{32, 32, 31, 31, 14, 0};
constexpr Box kTiles[] = {
    {22, 22, 8, 8, 3, 0xFF5A64},
    {42, 22, 8, 8, 3, 0xFFC83D},
    {22, 42, 8, 8, 3, 0x3DDC97},
    {42, 42, 8, 8, 3, 0xFFFFFF},
};

// Signed distance from the box's edge: negative inside.
float Distance(const Box& b, float x, float y) {
    // The box is shrunk by its radius, measured from, and grown back by the final - b.r, which
    // rounds the corners. For kBack at (63, 32), qx is 14 and qy is -17, so the result is 14 + 0 -
    // 14 = 0, on the edge.
    float qx = std::fabs(x - b.cx) - b.hw + b.r, qy = std::fabs(y - b.cy) - b.hh + b.r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - b.r;
}

struct Rgb {
    float r, g, b;
};
Rgb Channels(uint32_t c) { return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// The clamp matters for the alpha, which arrives as an unbounded coverage; adding 0.5 rounds to
// nearest, so 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

std::string Rect(const Box& b, const std::string& fill) {
    return fmt::format("  <rect x=\"{:g}\" y=\"{:g}\" width=\"{:g}\" height=\"{:g}\" rx=\"{:g}\" fill=\"{}\"/>\n",
                       b.cx - b.hw, b.cy - b.hh, 2 * b.hw, 2 * b.hh, b.r, fill);
}

}  // namespace

std::vector<uint8_t> AppIcon::Pixels(int size) {
    if (size < 1 || size > 4096) return {};
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    const float scale = static_cast<float>(size) / kUnits;  // pixels a unit
    const Rgb top = Channels(kTop), bottom = Channels(kBottom);
    uint8_t* p = out.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, p += 4) {
            float u = (x + 0.5f) / scale, v = (y + 0.5f) / scale;
            Rgb c = Mix(top, bottom, v / kUnits);
            // Coverage from the distance in pixels, so an edge is one pixel soft at every size.
            for (const Box& tile : kTiles)
                c = Mix(c, Channels(tile.colour), std::clamp(0.5f - Distance(tile, u, v) * scale, 0.0f, 1.0f));
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            // The background's coverage goes into alpha alone and the colour stays unmultiplied.
            // The tiles span 14 to 50, well inside the background, so they need no alpha of their
            // own.
            p[3] = Byte(0.5f - Distance(kBack, u, v) * scale);
        }
    }
    return out;
}

std::string AppIcon::Svg() {
    std::string svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"back\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"{0}\" gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"#{1:06X}\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#{2:06X}\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n",
        kUnits, kTop, kBottom);
    // SVG paints in document order, so the background goes in before the tiles.
    svg += Rect(kBack, "url(#back)");
    for (const Box& tile : kTiles) svg += Rect(tile, fmt::format("#{:06X}", tile.colour));
    svg += "</svg>\n";
    return svg;
}

}  // namespace engine
