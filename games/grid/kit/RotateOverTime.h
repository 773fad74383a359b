#pragma once
// Small scene pieces of the kit: an object that keeps turning (RotateOverTime) and a marker for
// objects laid on a grid in the editor, which does nothing while the game runs (GridSnap).
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace LudraGame {

class RotateOverTime : public engine::Component {
public:
    engine::Vec3 angle{0, 0, 0};  // degrees a second, about the object's own axes
    void Update() override;
};

class GridSnap : public engine::Component {};

}  // namespace LudraGame
