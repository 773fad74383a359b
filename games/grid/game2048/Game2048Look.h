#pragma once
// 2048's palette and tile sizes: a warm board, tiles from cream through orange and coral to mint,
// blue and a golden 2048, the value written dark on the pale tiles and white on the rest.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine::render {
class TextRenderer;
}

namespace look2048 {

inline constexpr engine::Color kBackground = engine::Color::Rgb(0xF7EEE2);
inline constexpr engine::Color kBoard = engine::Color::Rgb(0xB89B7C);
inline constexpr engine::Color kBoardRim = engine::Color::Rgb(0x9C7F62);
inline constexpr engine::Color kWell = engine::Color::Rgb(0xCDB497);
inline constexpr engine::Color kInk = engine::Color::Rgb(0x6A4E3A);     // text on the pale tiles and the page
inline constexpr engine::Color kAccent = engine::Color::Rgb(0xF0A032);  // the hall card's colour
inline constexpr engine::Color kCard = engine::Color::Rgb(0x8C6F55);    // the HUD's score cards

// The tile colours for 2, 4, 8 ... 2048 (eleven), the scene's material list.
inline constexpr engine::Color kTiles[11] = {
    engine::Color::Rgb(0xFCEBD0), engine::Color::Rgb(0xF8D9A4), engine::Color::Rgb(0xFFC07A),
    engine::Color::Rgb(0xFFAB66), engine::Color::Rgb(0xFF8A5B), engine::Color::Rgb(0xF4634E),
    engine::Color::Rgb(0x69CDB8), engine::Color::Rgb(0x3FB5A4), engine::Color::Rgb(0x3F97D6),
    engine::Color::Rgb(0x6777E2), engine::Color::Rgb(0xF2BE2C)};

inline constexpr float kTileWidth = 1.12f;  // from cell to cell
inline constexpr float kTileSize = 1.0f;    // a tile's side
inline constexpr float kTileHeight = 0.36f;

// The value label's size and ink for a tile value.
void StyleLabel(engine::render::TextRenderer& label, int32_t value);

}  // namespace look2048
