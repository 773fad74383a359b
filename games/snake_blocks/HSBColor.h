#pragma once
// A colour as hue, saturation, brightness and alpha, each a fraction from 0 to 1 (the hue of a
// full turn), and the standard conversions to and from RGB.
#include "engine/math/Math.h"

namespace MiniGames::Snake2 {

struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
    HSBColor(float h_, float s_, float b_) : HSBColor(h_, s_, b_, 1) {}
    explicit HSBColor(const engine::Color& c);

    engine::Color ToColor() const { return HSB2RGB(*this); }
    static HSBColor RGB2HSB(const engine::Color& c);
    // Each channel clamped to 0..1; the alpha kept.
    static engine::Color HSB2RGB(const HSBColor& hsb);
};

}  // namespace MiniGames::Snake2
