#pragma once
// A number that pops as it appears (a punch of its scale over 2 s) and rises by a fixed step each
// frame: the minesweeper's bomb counts.
#include <cstdint>

#include "engine/runtime/Component.h"

namespace LudraGame {

class TextBehavior : public engine::Component {
public:
    int32_t points = 0;
    float upVelocity = 0;  // distance risen per frame, along the object's own y axis

    void Start() override;
    void Update() override;
    void EndText();
};

}  // namespace LudraGame
