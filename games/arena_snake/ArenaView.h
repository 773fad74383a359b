#pragma once
// Draws the arena for the camera: the field, the food, the snakes with their heads and horns,
// and the eat effects, as procedural shapes read straight from the match's records.
#include "engine/render/Renderer.h"

namespace Brevan::Kesmiro {

class GameManager;

class ArenaView : public engine::render::Renderer {
public:
    void Collect(engine::render::RenderQueue& q, const engine::render::Camera& cam) override;
};

}  // namespace Brevan::Kesmiro
