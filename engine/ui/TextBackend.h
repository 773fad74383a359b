#pragma once
// Where labels meet the text service: the style a label lays out and rasterises with.
#include "engine/math/Math.h"
#include "engine/text/Text.h"

namespace engine::ui {
class Text;
// The label's style for a box of `box` canvas units (0 = unbounded along that axis).
text::TextStyle StyleOf(const Text& t, Vec2 box);
// Size of the label's text, wrapped at `wrapWidth` when > 0.
Vec2 MeasureLabel(const Text& t, float wrapWidth);
}  // namespace engine::ui
