#pragma once
// The shared look: one palette and a few sizes that every screen reads.
#include "engine/math/Math.h"

namespace engine::ui::theme {

// Surfaces.
inline constexpr Color kBackground = Color::Rgb(0x161A2B);   // the dark hall
inline constexpr Color kSurface = Color::Rgb(0x232A42);      // cards and panels
inline constexpr Color kSurfaceRaised = Color::Rgb(0x2E3656);
inline constexpr Color kDim = Color(0, 0, 0, 0.55f);          // behind pop-ups
inline constexpr Color kShadow = Color(0, 0, 0, 0.35f);

// Accents.
inline constexpr Color kPrimary = Color::Rgb(0x3D7BFF);
inline constexpr Color kSuccess = Color::Rgb(0x2FC27A);
inline constexpr Color kWarning = Color::Rgb(0xFFB23E);
inline constexpr Color kDanger = Color::Rgb(0xFF5A64);
inline constexpr Color kCoin = Color::Rgb(0xFFD34D);

// Drawing inks of the hall's pictures (with the accents above).
inline constexpr Color kInk = Color::Rgb(0x252A44);     // dark outlines and figures
inline constexpr Color kPurple = Color::Rgb(0xB36BFF);
inline constexpr Color kOrange = Color::Rgb(0xFFA24A);

// Text.
inline constexpr Color kText = Color::White();
inline constexpr Color kTextMuted = Color::Rgb(0xA9B1CC);
inline constexpr Color kTextShadow = Color(0, 0, 0, 0.45f);

// Sizes, in canvas units.
inline constexpr float kCornerRadius = 22;
inline constexpr float kSmallCornerRadius = 12;
inline constexpr float kShadowOffset = 6;     // drop shadow, down
inline constexpr float kShadowSoftness = 10;
inline constexpr float kButtonHeight = 96;
inline constexpr float kSpacing = 16;
inline constexpr int kFontSmall = 24;
inline constexpr int kFontBody = 32;
inline constexpr int kFontTitle = 44;
inline constexpr int kFontHuge = 72;

// Motion.
inline constexpr float kPressScale = 0.94f;   // buttons press down to this and spring back
inline constexpr float kTintFade = 0.1f;      // seconds for a colour-tint change

}  // namespace engine::ui::theme
