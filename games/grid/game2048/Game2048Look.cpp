/*
 * Fits a tile's label to its value: 16 is written at size 60, 128 at 50 and 2048 at 40.
 */
#include "games/grid/game2048/Game2048Look.h"

#include <string>

#include "engine/render/TextRenderer.h"

namespace look2048 {

void StyleLabel(engine::render::TextRenderer& label, int32_t value) {
    const size_t digits = std::to_string(value).size();
    label.style.size = digits <= 2 ? 60 : digits == 3 ? 50 : 40;
    label.style.color = value <= 4 ? kInk : engine::Color::White();
}

}  // namespace look2048
