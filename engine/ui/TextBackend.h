#pragma once
// Where labels meet the text service: the style a label lays out and rasterises with.
#include "engine/math/Math.h"
#include "engine/text/Text.h"

namespace engine::ui {
class Text;
// The label's style for a box of `box` canvas units (0 = unbounded along that axis), laid out
// at `rasterScale` pixels per unit. A text that would break a word or leave out a line in its box
// is given the largest size at which it fits whole, down to kSmallestFitSize (or its own smaller
// fontSize): a large number or a long word shrinks instead of losing its end.
text::TextStyle StyleOf(const Text& t, Vec2 box, float rasterScale = 1);
// The smallest size a text shrinks to by itself: about 11 window pixels in a default window.
inline constexpr int kSmallestFitSize = 15;
// Size of the label's text, wrapped at `wrapWidth` when > 0.
Vec2 MeasureLabel(const Text& t, float wrapWidth);
}  // namespace engine::ui
