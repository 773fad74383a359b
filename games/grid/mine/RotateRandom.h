#pragma once
// A decoration that keeps turning about its own axes at a speed drawn when it starts (up to 45
// degrees a second on each axis).
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace MiniGamesMine {

class RotateRandom : public engine::Component {
public:
    engine::Vec3 rot{0, 0, 0};  // degrees a second

    void Start() override;
    void Update() override;
};

}  // namespace MiniGamesMine
