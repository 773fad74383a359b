#pragma once
// The main scene's catalogue: the templates of a tile, a hint cell, the ball and a star, and the
// pictures of tiles and hint cells with the kind, openings and directions each stands for.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Sprite.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

class MonoUtils : public engine::Component {
public:
    static inline engine::Handle<MonoUtils> instance;

    std::string tileTemplate = "PuzzleBall/Tile";
    std::string hintTemplate = "PuzzleBall/TileHint";
    std::string hintTemplate2 = "PuzzleBall/TileHint";  // the level editor's hand-made hint cells
    std::vector<engine::ui::Sprite> tileSprites;        // tileSprites[i] pictures tilePs[i]
    std::vector<TileLook> tilePs;
    std::vector<engine::ui::Sprite> hintSprites;        // hintSprites[i] pictures hintPaths[i]
    std::vector<std::vector<Cell>> hintPaths;
    std::string ballTemplate = "PuzzleBall/Ball";
    std::string starTemplate = "PuzzleBall/Star";

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }
    // Fills the pictures and what they stand for from the game's art.
    void FillFromArt();
};

}  // namespace MiniGames::PuzzleBall
