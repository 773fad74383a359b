#pragma once
// The scene "SnakeOlder" of the older 2D variant (no hall item opens it: --scene SnakeOlder) and
// its templates "SnakeOlder/Segment", "SnakeOlder/Block", "SnakeOlder/Food", "SnakeOlder/Wall".
namespace engine {
class Registry;
}

namespace MiniGames::Snake {

class OlderScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
};

}  // namespace MiniGames::Snake
