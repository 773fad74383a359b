#pragma once
// The scene "BallQuib" and the game's object templates.
#include <cstdint>
#include <string>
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

namespace engine {
class GameObject;
class Transform;
namespace render {
class TextRenderer;
}
}  // namespace engine

namespace MiniGamesBall {
enum class ShapeType : int32_t;

// Pieces both versions of the game build their scenes and templates from.
namespace parts {
void Camera();
// The floor "buttom", walls, side channels "ChannelL"/"ChannelR", the collector "Collect" above the
// ceiling and, when asked, the game-over line's dashes and two scoring bumpers under the ceiling.
void BuildField(bool bumpers);
// "launch" with "LaunchPos", its count label and, when asked, the aim line "line".
engine::GameObject* BuildLauncher(bool withLine);
// "Guide" with "line" and "Hand" and its tip, hidden.
engine::GameObject* BuildGuide();
// A ball's body, collider, picture and audio source; the caller adds its behaviour.
engine::GameObject* BallBody(const char* name, float bounciness);
// A shape's collider, picture and number label "Text"; the caller adds its behaviour.
engine::GameObject* ShapeBody(ShapeType type);
}  // namespace parts

}  // namespace MiniGamesBall
