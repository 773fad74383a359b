/*
 * Draws one turning speed per axis at start, then each frame turns the transform by that speed
 * times the frame's length.
 */
#include "games/grid/mine/RotateRandom.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace MiniGamesMine {

void RotateRandom::Start() {
    const float x = engine::Random::value(), y = engine::Random::value(), z = engine::Random::value();
    rot = {45 * x, 45 * y, 45 * z};
}

void RotateRandom::Update() { transform()->Rotate(rot * engine::Time::deltaTime()); }

}  // namespace MiniGamesMine
