#pragma once
// The arena's palette: a deep teal night with a lighter floor, bright candy-coloured food.
#include <cstddef>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro::look {

using engine::Color;
inline constexpr Color kAccent = Color::Rgb(0x22A06B);     // the game's card colour
inline constexpr Color kWorld = Color::Rgb(0x0E1D24);      // beyond the field
inline constexpr Color kFloor = Color::Rgb(0x1B3440);
inline constexpr Color kRim = Color::Rgb(0xFF6B6B);
inline constexpr Color kFieldShadow = Color(0, 0, 0, 0.45f);
inline constexpr Color kGridDot = Color(1, 1, 1, 0.08f);
inline constexpr Color kShadow = Color(0, 0, 0, 0.28f);
inline constexpr Color kInk = Color::Rgb(0x1B1F33);
inline constexpr Color kEggGold = Color::Rgb(0xFFD34D);
inline constexpr Color kEggs[] = {Color::Rgb(0xFF6B9A), Color::Rgb(0x6BD4FF), Color::Rgb(0xB98CFF), Color::Rgb(0x8CF07A),
                                  Color::Rgb(0xFFA24A)};
inline constexpr size_t kEggCount = sizeof(kEggs) / sizeof(kEggs[0]);
inline constexpr Color kHumanName = Color::Rgb(0xFFE07A);
// The screens: cards in the night's teal, video buttons green, the XP bar's fill.
inline constexpr Color kCard = Color::Rgb(0x1E3442);
inline constexpr Color kCardRaised = Color::Rgb(0x2A4656);
inline constexpr Color kVideo = Color::Rgb(0x2FC27A);
inline constexpr Color kXp = Color::Rgb(0x6BD4FF);
inline constexpr Color kDim = Color(0.02f, 0.06f, 0.08f, 0.62f);
// The strip at the screen's foot that the banner advert covers while it shows: the screens keep
// their buttons and figures above it, and the pop-ups sit in the middle of the rest.
inline constexpr float kFootClear = 110;
inline constexpr float kPopUpLift = kFootClear / 2;

}  // namespace Brevan::Kesmiro::look
