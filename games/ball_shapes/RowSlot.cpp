#include "games/ball_shapes/RowSlot.h"

#include <algorithm>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"

namespace MiniGamesBall {

void RowSlot::SetIndex(int32_t i) {
    index = i;
    gameObject()->SetActive(i != 0);
    gameObject()->name = std::to_string(i);
}

void RowSlot::MoveNext(int32_t maxCount, const engine::Vec3& originalPos) {
    const int32_t next = index + 1;
    if (next >= maxCount) {
        SetPosition(originalPos);
        SetIndex(0);
    } else {
        SetIndex(next);
    }
}

void RowSlot::SetPosition(const engine::Vec3& position) { transform()->setPosition(position); }

RowPlacement::RowPlacement(float rowWidth, int count)
    : width_(rowWidth), part_(rowWidth / static_cast<float>(std::max(count, 1))) {}

float RowPlacement::Next(int i, float radius) {
    const float lo = edge_ + radius, hi = part_ * static_cast<float>(i + 1) - radius;
    // Never past the row's right end, however crowded: beyond it a shape stood in the side
    // channel and stopped the balls on their way up.
    const float x = std::min(engine::Random::Range(std::min(lo, hi), std::max(lo, hi)), width_ - radius);
    edge_ = x + radius;
    return x;
}

}  // namespace MiniGamesBall
