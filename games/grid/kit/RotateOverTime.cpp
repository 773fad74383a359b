/*
 * Scaling the rate by frame time keeps the turning speed independent of the frame rate.
 */
#include "games/grid/kit/RotateOverTime.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace LudraGame {

void RotateOverTime::Update() { transform()->Rotate(angle * engine::Time::deltaTime()); }

}  // namespace LudraGame
