#pragma once
// The two template ball games' scenes. `Register` puts a scene and its object templates in the
// registry; `ResetStatics` clears what a run of it leaves in statics (tests).
// - "BallMoru", the ball-and-bricks game, with "Moru/Ball", "Moru/Dot", "Moru/Brick",
//   "Moru/BrickRound" and "Moru/AddBall";
// - "BallVelk", the turret game (no hall item opens it, `--scene BallVelk` does), with
//   "Velk/Ball", "Velk/Dot", "Velk/Brick", "Velk/BrickRound" and "Velk/LevelUp".
namespace engine {
class Registry;
}

namespace Brevan::Zephin {
struct MoruScene {
    static void Register(engine::Registry& r);
    static void ResetStatics();
};
}  // namespace Brevan::Zephin

namespace Brevan::Vorta {
struct VelkScene {
    static void Register(engine::Registry& r);
    static void ResetStatics();
};
}  // namespace Brevan::Vorta
