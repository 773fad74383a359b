#pragma once
// The tower scene and the game's object templates.
#include "engine/math/Math.h"

namespace engine {
class Registry;
}

namespace MiniGames::Tower {

// The tower's palette and the sizes its scene and templates share.
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x1C2541);
inline constexpr engine::Color kBlockA = engine::Color::Rgb(0x2FB874);  // the game's accent
inline constexpr engine::Color kBlockB = engine::Color::Rgb(0xF3EBDD);
inline constexpr engine::Color kBase = engine::Color::Rgb(0x3A4670);
inline constexpr float kBlockWidth = 2, kBlockHeight = 0.4f, kBlockDepth = 2;
inline constexpr float kBaseHeight = 8;
inline constexpr float kSlideGap = 0.6f;  // how far past the tower's edge a block turns
// The camera's view, which the world labels turn to face.
inline constexpr engine::Vec3 kCameraEuler{25, -30, 0};
}  // namespace look

class TowerScene {
public:
    // The scene "Tower" and the templates "Tower/Block" and "Tower/Perfect".
    static void Register(engine::Registry& r);
    static void Build();
    // Puts the game's run-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGames::Tower
