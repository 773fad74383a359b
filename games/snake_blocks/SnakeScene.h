#pragma once
// The scene "Snake" of the chain game and its object templates; the older 2D variant has a scene
// of its own (older/OlderScene.h).
#include <vector>

#include "engine/math/Math.h"
#include "games/snake_blocks/CourseGenerator.h"

namespace engine {
class Registry;
}

namespace MiniGames::Snake2 {

// The game's palette and measures (world units; the view is 10.8 units wide).
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x141833);
inline constexpr engine::Color kLaneA = engine::Color::Rgb(0x181D3D);
inline constexpr engine::Color kLaneB = engine::Color::Rgb(0x1C2246);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x7A5CFF);  // the hall card's
inline constexpr engine::Color kBall = engine::Color::Rgb(0xFFE08A);
inline constexpr engine::Color kWall = engine::Color::Rgb(0xE9ECFF);
inline constexpr float kBallRadius = 0.395f;
inline constexpr float kBlockSize = 1.9f;   // of a 2-unit cell: barrage blocks leave no way through
inline constexpr float kCameraStartY = 6;   // the head starts this far below the view's middle
inline constexpr int kHitableLayer = 8;
// The blocks' colour ramp, a band of ten values per colour.
std::vector<engine::Color> CellColors();
// The course's tuning in this scene: trigger blocks (value 25) and walls come within the first
// minute of play.
SpawnTuning CourseTuning();
}  // namespace look

class SnakeScene {
public:
    // The scenes "Snake" and "SnakeOlder" and the templates "Snake/Ball", "Snake/BallFx",
    // "Snake/Block", "Snake/Bar", "Snake/BallItem" (and the older variant's).
    static void Register(engine::Registry& r);
    static void Build();
    // The game's run-wide values as the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGames::Snake2
