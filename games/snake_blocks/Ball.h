#pragma once
// One ball of the chain, a pooled instance: its tint, and what happens when a block consumes it.
// Only the head steers and has its collider on (BallMovement.h); the chain lays out the rest.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/Pool.h"

namespace engine {
class SphereCollider;
namespace render {
class ShapeRenderer;
}
}  // namespace engine

namespace MiniGames::Snake2 {

class BallSnake;
class BallMovement;
class Block;

class Ball : public PoolInstance {
public:
    static constexpr engine::Color kNoLimitTint{1, 0, 0, 1};

    engine::Handle<BallMovement> movementController;
    engine::Handle<engine::SphereCollider> sphereCollider;

    BallSnake* GetBallSnake() const;
    void SetBallSnake(BallSnake* s);

    // The cool-down is not running and this ball leads its chain.
    bool CanHit() const;
    // Consumed by a block: a point, the hit effect here, the chain moves on, back to the pool.
    void Hit(Block* block);
    // Red in no-limit mode, the game's normal tint otherwise.
    void ChangeMode(bool isNoLimitMode);
    float Radius() const;
    bool IfBallCanHit() const { return true; }
    engine::Color Tint() const;
    // Whether its pieces are drawn (and drawn between the physics steps). The chain turns off the
    // balls far outside the view: each drawn piece costs every frame wherever it is.
    void SetDrawn(bool on);
    bool Drawn() const { return drawn_; }

    void Awake() override;

private:
    engine::render::ShapeRenderer* Image();
    engine::Handle<BallSnake> ballSnake_;
    engine::Handle<engine::render::ShapeRenderer> _imageBall;  // "Image", found on first use
    bool drawn_ = true;
};

}  // namespace MiniGames::Snake2
