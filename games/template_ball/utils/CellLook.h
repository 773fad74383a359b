#pragma once
// What the numbered bricks of both template ball games share: the colour a number gives and
// the short squeeze of the picture when a ball hits it.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Transform;
}

namespace Brevan::Utils {

// With k colours and a step: the first band (numbers below the step) blends colour 0 towards
// colour 1 by number / step; band i >= 1 shows colour i + 1 (the weight is the whole number over
// the step, so it is always 1 there); past the colours, the last one. White without colours.
engine::Color ColorFromCount(const std::vector<engine::Color>& colors, int32_t colorStep, int32_t count);

// The picture's scale goes from `startScale` to startScale x (1 - amplitude) over the first half
// of `duration`, frame by frame, back over the second half, and ends exactly at `startScale`.
engine::Routine Pulse(engine::Handle<engine::Transform> picture, engine::Vec3 startScale, float amplitude,
                      float duration);

}  // namespace Brevan::Utils
