#pragma once
// The 2048 scene "Game2048" and its tile template "Game2048/Tile".
namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class Game2048Scene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    static engine::GameObject* BuildTile();
    // The game's run-wide values back to how the program starts (tests).
};
