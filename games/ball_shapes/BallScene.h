#pragma once
// The scene "BallQuib" and the game's object templates.
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Registry;
}

namespace MiniGamesBall {

// The game's palette and the field's measures (world units; the camera shows 7.2 x 12.8).
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x121A33);
inline constexpr engine::Color kField = engine::Color::Rgb(0x1A2648);
inline constexpr engine::Color kWall = engine::Color::Rgb(0x2C3C6E);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x1FB5C9);
inline constexpr engine::Color kLine = engine::Color::Rgb(0xFF5A64);
inline constexpr engine::Color kCross = engine::Color::Rgb(0xFFD34D);
inline constexpr float kViewHalfHeight = 6.4f;
inline constexpr float kFloorTop = -5.0f;     // the floor's surface and the rows' start height
inline constexpr float kFieldHalfWidth = 2.85f;
inline constexpr float kCeiling = 5.05f;
inline constexpr float kLineY = kFloorTop + 7.5f;  // shapes at row 8 and above end the game
inline constexpr float kLauncherY = 4.45f;
inline constexpr float kBallRadius = 0.13f;
// The shapes' colour ramp, one band per ten.
std::vector<engine::Color> CellColors();
}  // namespace look

class BallScene {
public:
    // The scene "BallQuib" and the templates "Ball/Ball", "Ball/Circular", "Ball/Square",
    // "Ball/Triangle" and "Ball/Cross".
    static void Register(engine::Registry& r);
    static void Build();
    static void ResetStatics();
};

}  // namespace MiniGamesBall
