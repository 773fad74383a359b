#pragma once
// The pipe puzzle's scenes ("PuzzleBall_SelectLevel", "PuzzleBall_Main" and the level editor's
// "PuzzleBall_LevelEditor") and object templates ("PuzzleBall/...").
namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace MiniGames::PuzzleBall {

class PuzzleScene {
public:
    static void Register(engine::Registry& r);
    static void BuildMain();
    static void BuildSelectLevel();
    static void BuildLevelEditor();
    // The dialog layer of a scene: the stack's controller with the game's dialog templates.
    static void BuildDialogLayer(engine::Transform* canvas);
    // Puts the game's process-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGames::PuzzleBall
