#pragma once
// The turret game's object tags and the physics layers that keep its balls apart from the
// turret.
namespace Brevan::Vorta {

struct Constants {
    static constexpr const char* Ball = "Ball";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* Hitable = "Hitable";
    static constexpr const char* Pickable = "Pickable";
    static constexpr const char* Player = "Player";

    // Balls: their look-ahead ray ignores one another, and they never touch the turret.
    static constexpr int kBallLayer = 11;
    // The turret and its aiming dots.
    static constexpr int kPlayerLayer = 13;
};

}  // namespace Brevan::Vorta
