/*
 * Carries one ball from its place in the chain to being consumed. CanHit asks the shared cool-down
 * and then the chain, and Hit passes the event on to the score, the effect, the chain and the pool
 * in that order. Tint and visibility changes go to the renderers below the ball's object.
 */
#include "games/snake_blocks/Ball.h"

#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/Factories.h"
#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

// Handles that are already set are kept; only missing ones are looked up.
void Ball::Awake() {
    if (!movementController) movementController = GetComponent<BallMovement>();
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
}

BallSnake* Ball::GetBallSnake() const { return ballSnake_.get(); }
void Ball::SetBallSnake(BallSnake* s) { ballSnake_ = s; }

bool Ball::CanHit() const {
    BallMovementManager* m = BallMovementManager::Instance();
    if (m && !m->CanHit()) return false;
    BallSnake* chain = ballSnake_.get();
    return chain && chain->CanHit(this);
}

// The order matters. The point comes first so that a game over raised by the chain reports a score
// that includes it. The effect is placed before the chain moves this ball's transform, and the
// ball goes back to the pool last because the chain still uses it.
void Ball::Hit(Block* block) {
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
    if (BallFxFactory* fxs = BallFxFactory::Instance())
        if (BallFx* fx = fxs->CreateBallFx()) fx->PlayAt(transform()->position());
    if (BallSnake* chain = ballSnake_.get()) chain->Hit(this, block);
    DestroyPoolInstance();
}

// A failed lookup is not remembered, so the next call tries again; callers must accept null.
engine::render::ShapeRenderer* Ball::Image() {
    if (!_imageBall)
        if (engine::Transform* t = transform()->Find("Image"))
            _imageBall = t->gameObject()->GetComponent<engine::render::ShapeRenderer>();
    return _imageBall.get();
}

void Ball::ChangeMode(bool isNoLimitMode) {
    engine::render::ShapeRenderer* image = Image();
    if (!image) return;
    if (isNoLimitMode) image->setColor(kNoLimitTint);
    else if (GameController* gc = GameController::Instance()) image->setColor(gc->ColorNormalBall);
}

engine::Color Ball::Tint() const {
    auto* self = const_cast<Ball*>(this);
    engine::render::ShapeRenderer* image = self->Image();
    return image ? image->color() : engine::Color::White();
}

// The early return keeps the walk over all child renderers to the calls where the state changes,
// since the chain calls this for its balls every frame.
void Ball::SetDrawn(bool on) {
    if (drawn_ == on) return;
    drawn_ = on;
    for (auto* r : gameObject()->GetComponentsInChildren<engine::render::Renderer>(true)) r->setEnabled(on);
    if (auto* between = GetComponent<engine::StepInterpolation>()) between->setEnabled(on);
}

float Ball::Radius() const { return sphereCollider ? sphereCollider->radius() : 0; }

}  // namespace MiniGames::Snake2
