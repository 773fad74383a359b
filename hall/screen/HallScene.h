#pragma once
// The hall scene "Hall": a camera and one canvas carrying the hall controller, the game list,
// the top bar, the variant groups, the panels, the coin flights and the tip layer.
namespace engine {
class Registry;
}

namespace MiniGamesHall {

// Builds the hall's objects into the current scene.
void BuildHallScene();
// Registers the scene "Hall".
void RegisterHall(engine::Registry& r);

}  // namespace MiniGamesHall
