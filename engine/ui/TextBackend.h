#pragma once
// Where labels meet the text service: measuring and rasterising.
#include "engine/math/Math.h"

namespace engine::ui {
class Text;
// Size of the label's text, wrapped at `wrapWidth` when > 0.
Vec2 MeasureLabel(const Text& t, float wrapWidth);
}
