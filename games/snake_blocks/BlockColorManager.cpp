/*
 * Maps a block's value to a colour, by stepped ramp or by hue.
 */
#include "games/snake_blocks/BlockColorManager.h"

#include "games/snake_blocks/HSBColor.h"

namespace MiniGames::Snake2 {

engine::Color BlockColorManager::RampColor(const std::vector<engine::Color>& colors, int step, int value) {
    if (colors.empty()) return kFallbackColor;
    // With three colours and step 10, value 4 is 40% from first to second; 13 falls in the next
    // bracket, where 1.3 clamps to 1 and gives the third.
    for (size_t i = 0; i + 1 < colors.size(); ++i)
        if (value < step * static_cast<int>(i + 1))
            return engine::Lerp(colors[i], colors[i + 1], engine::Clamp01(static_cast<float>(value) / static_cast<float>(step)));
    return colors.back();
}

engine::Color BlockColorManager::GetBlockColorOld(int blockValue) const {
    const float span = blockValueEnd - blockValueBegin;
    // Equal ends would divide by zero, so they give hBegin.
    const float t = engine::Clamp01(span != 0 ? (static_cast<float>(blockValue) - blockValueBegin) / span : 0);
    const float hue = hBegin + (hEnd - hBegin) * t;
    return HSBColor::HSB2RGB(HSBColor(hue / 360, s / 255, b / 255, a));
}

}  // namespace MiniGames::Snake2
