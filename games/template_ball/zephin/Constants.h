#pragma once
// The ball-and-bricks game's object tags and the physics layers its ray casts tell apart.
namespace Brevan::Zephin {

struct Constants {
    static constexpr const char* Ball = "Ball";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* Hitable = "Hitable";
    static constexpr const char* Pickable = "Pickable";

    // Balls: a ball's look-ahead ray ignores the other balls.
    static constexpr int kBallLayer = 11;
    // Pickups, and the launcher with its aiming dots: the loss test's ray looks through both.
    static constexpr int kPickableLayer = 12;
    static constexpr int kPlayerLayer = 13;
};

}  // namespace Brevan::Zephin
