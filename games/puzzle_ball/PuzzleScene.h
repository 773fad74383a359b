#pragma once
// The pipe puzzle's scenes ("PuzzleBall_SelectLevel", "PuzzleBall_Main", the level editor's
// "PuzzleBall_LevelEditor" and "PuzzleBall_WidgetSamples", which shows the game's button widgets
// and its one-button dialog that neither scene of play uses) and object templates
// ("PuzzleBall/...").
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
    static void BuildWidgetSamples();
    // The dialog layer of a scene: the stack's controller with the game's dialog templates.
    static void BuildDialogLayer(engine::Transform* canvas);
    // Puts the game's process-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace MiniGames::PuzzleBall
