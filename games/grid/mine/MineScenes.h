#pragma once
// The minesweeper scenes "MineMenu" (the menu of boards) and "MineMap" (the board), and the
// board's templates "Mine/Cell", "Mine/Number", "Mine/Bomb" and "Mine/Explosion".
namespace engine {
class Registry;
}

namespace MiniGamesMine {

class MineScenes {
public:
    static void Register(engine::Registry& r);
    static void BuildMenu();
    static void BuildMap();
    // The run-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGamesMine
