#pragma once
// Draws the arena for the camera: the field, the food, the snakes with their heads and horns,
// and the eat effects, as procedural shapes read straight from the match's records.
#include "engine/render/Renderer.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace Brevan::Kesmiro {

class GameManager;

class ArenaView : public engine::render::Renderer {
public:
    // A screen that hides the whole field while it shows (the skin shop): the field is not
    // drawn meanwhile, so the moving snakes behind it cost no drawing.
    engine::Handle<engine::GameObject> cover;
    void Collect(engine::render::RenderQueue& q, const engine::render::Camera& cam) override;
};

}  // namespace Brevan::Kesmiro
