/*
 * Converts colours between RGB and hue, saturation and brightness, with the hue held as a fraction
 * of a full turn. Both directions split the turn into six sectors, and alpha passes through
 * unchanged.
 */
#include "games/snake_blocks/HSBColor.h"

#include <algorithm>
#include <cmath>

namespace MiniGames::Snake2 {

HSBColor::HSBColor(const engine::Color& c) : HSBColor(RGB2HSB(c)) {}

HSBColor HSBColor::RGB2HSB(const engine::Color& c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float delta = mx - mn;
    HSBColor out(0, mx > 0 ? delta / mx : 0, mx, c.a);
    // Greys have no hue, so it stays 0; returning here also avoids dividing by a zero delta.
    if (delta <= 0) return out;
    float h;
    if (mx == c.r) h = (c.g - c.b) / delta;
    else if (mx == c.g) h = 2 + (c.b - c.r) / delta;
    else h = 4 + (c.r - c.g) / delta;
    h /= 6;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
    // wraps to 0.917.
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

engine::Color HSBColor::HSB2RGB(const HSBColor& hsb) {
    float r = hsb.b, g = hsb.b, b = hsb.b;
    if (hsb.s > 0) {
        const float turn = hsb.h - std::floor(hsb.h);  // any number of whole turns
        const float sector = turn * 6;
        // Rounding can make the turn exactly 1 for a tiny negative hue; the cap keeps that in the
        // last sector, where f = 1 gives red.
        const int i = std::min(static_cast<int>(sector), 5);
        const float f = sector - static_cast<float>(i);
        const float p = hsb.b * (1 - hsb.s), q = hsb.b * (1 - hsb.s * f), t = hsb.b * (1 - hsb.s * (1 - f));
        switch (i) {
            case 0: r = hsb.b, g = t, b = p; break;
            case 1: r = q, g = hsb.b, b = p; break;
            case 2: r = p, g = hsb.b, b = t; break;
            case 3: r = p, g = q, b = hsb.b; break;
            case 4: r = t, g = p, b = hsb.b; break;
            default: r = hsb.b, g = p, b = q; break;
        }
    }
    return {engine::Clamp01(r), engine::Clamp01(g), engine::Clamp01(b), hsb.a};
}

}  // namespace MiniGames::Snake2
