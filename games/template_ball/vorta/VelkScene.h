#pragma once
// The scene "BallVelk" (the turret game; no hall item opens it, `--scene BallVelk` does) and its
// object templates "Velk/Ball", "Velk/Dot", "Velk/Brick", "Velk/BrickRound" and "Velk/LevelUp".
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Registry;
}

namespace Brevan::Vorta {

namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x0F1A2E);
inline constexpr engine::Color kField = engine::Color::Rgb(0x152742);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x35C2E8);
inline constexpr engine::Color kLevelUp = engine::Color::Rgb(0xFFD34D);
inline constexpr float kViewHalfHeight = 5;
std::vector<engine::Color> CellColors();
}  // namespace look

class VelkScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    static void ResetStatics();
};

}  // namespace Brevan::Vorta
