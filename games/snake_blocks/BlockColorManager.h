#pragma once
// Block colours by value: a ramp of colours, one bracket per `colorStep`; and an older hue rule
// kept beside it (the blocks use the ramp alone).
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "games/snake_blocks/SingleInstance.h"

namespace MiniGames::Snake2 {

class BlockColorManager : public engine::Component, public SingleInstance<BlockColorManager> {
public:
    // What a block shows when the scene gives no colours.
    static constexpr engine::Color kFallbackColor = engine::Color(0.55f, 0.6f, 0.75f, 1);

    std::vector<engine::Color> cellColors;
    int colorStep = 10;
    float blockValueBegin = 1, blockValueEnd = 50;
    float hBegin = 0, hEnd = 180, s = 210, b = 210, a = 1;

    engine::Color GetBlockColor(int blockValue) const { return RampColor(cellColors, colorStep, blockValue); }
    engine::Color GetBlockColorOld(int blockValue) const;

    // Values below `step` blend from the first colour towards the second by value / step; from
    // there on each bracket of `step` values shows its upper colour, and past the last bracket
    // the last colour.
    static engine::Color RampColor(const std::vector<engine::Color>& colors, int step, int value);

    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

}  // namespace MiniGames::Snake2
