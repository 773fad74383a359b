#pragma once
// The star scene "Star" and the game's object templates (score numbers, pop effects, the
// windows' effects).
namespace engine {
class Registry;
}

namespace MiniGamesStar {

class StarScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    // The game's run-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGamesStar
