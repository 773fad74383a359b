#pragma once
// The hop scene "JumpNew" and the game's object templates: the 33 stages "Jump/Stage/Stage_1" ..
// "Jump/Stage/Stage_33", the five model shadows "Jump/Shadow/..." and the centre marker
// "Jump/JumpArriveCenter".
#include "engine/math/Math.h"
#include "games/hop/Stages.h"

namespace engine {
class Registry;
}

namespace MiniGamesJump {

namespace look {
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x4C8DFF);  // the game's accent, as its hall card
inline constexpr engine::Color kPiece = engine::Color::Rgb(0x3B3F6E);
inline constexpr float kStageWidth = 0.75f, kStageHeight = 0.45f;
inline constexpr int kStageLayer = 8, kGroundLayer = 9;
}  // namespace look

class HopScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    // The kind each stage template has.
    static E_StageType KindOf(int templateIndex);
    static void ResetStatics();
};

}  // namespace MiniGamesJump
