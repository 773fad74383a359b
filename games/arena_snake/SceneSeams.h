#pragma once
// The match's seams as the arena scene fills them: the skin shop's skins, the XP levels, the menu
// manager's labels and panels, the design events and the reward-video glue. Each reaches its
// manager through the manager's instance and does nothing once that is gone.
#include <memory>

#include "engine/runtime/Object.h"
#include "games/arena_snake/Seams.h"

namespace engine {
class GameObject;
}

namespace Brevan::Kesmiro {

class GameManager;

struct SceneWidgets {
    // The revive offer and its refuse button.
    engine::Handle<engine::GameObject> resurgencePopUp, no_But;
};

// Puts the scene's seams into the match.
void FillSceneSeams(GameManager& gm, std::shared_ptr<SceneWidgets> widgets);

}  // namespace Brevan::Kesmiro
