#pragma once
// The scene "BallMoru" (the ball-and-bricks game) and its object templates "Moru/Ball",
// "Moru/Dot", "Moru/Brick", "Moru/BrickRound" and "Moru/AddBall".
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Registry;
}

namespace Brevan::Zephin {

// The game's palette and the camera's measure (world units; the camera shows 5.625 x 10).
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x15132C);
inline constexpr engine::Color kBoard = engine::Color::Rgb(0x201C46);
inline constexpr engine::Color kBoardEnd = engine::Color::Rgb(0x2A2360);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x9B6BFF);
inline constexpr engine::Color kPickup = engine::Color::Rgb(0x4FE08A);
inline constexpr engine::Color kFloor = engine::Color::Rgb(0x6E62C8);
inline constexpr float kViewHalfHeight = 5;
// The bricks' colour bands, one per ten (the first blends into the second).
std::vector<engine::Color> CellColors();
}  // namespace look

class MoruScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    static void ResetStatics();
};

}  // namespace Brevan::Zephin
