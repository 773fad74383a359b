#pragma once
// The minesweeper's palette, the menu's boards and the view the board camera gives.
#include <cstdint>

#include "engine/math/Math.h"

namespace MiniGamesMine::look {

inline constexpr engine::Color kBackground = engine::Color::Rgb(0x1B2238);
inline constexpr engine::Color kCovered = engine::Color::Rgb(0x5E6FA8);
inline constexpr engine::Color kOpened = engine::Color::Rgb(0xE4E9F4);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x5E6B8C);  // the hall card's colour
inline constexpr engine::Color kFlag = engine::Color::Rgb(0xFF5A64);
inline constexpr engine::Color kBomb = engine::Color::Rgb(0x20243A);
inline constexpr engine::Color kNumber8 = engine::Color::Rgb(0x4A5068);  // the label's own colour
inline constexpr engine::Color kBar = engine::Color::Rgb(0x262F4D);      // the HUD's bars

// The menu's boards: a term for the level's name, rows, columns and bombs.
struct Board {
    const char* name;
    int32_t rows, cols, bombs;
};
inline constexpr Board kBoards[] = {{"初级", 9, 9, 10}, {"中级", 16, 16, 40}, {"高级", 30, 16, 99}};

// The board camera: its zoom range (orthographic sizes) and the screen bands the HUD's bars
// cover (logical pixels); the bottom one takes the advert banner's strip too.
inline constexpr float kMinSize = 3, kMaxSize = 18;
inline constexpr float kTopBar = 170, kBottomBar = 300;
inline constexpr float kBannerStrip = 110;

// The zoom a board opens at: the board's width across the screen, within the zoom range.
float OpeningSize(int32_t cols, float aspect);

}  // namespace MiniGamesMine::look
