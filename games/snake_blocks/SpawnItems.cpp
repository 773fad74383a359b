/*
 * Carries pooled items from placement back to their pool. Each physics step a placed item compares
 * its top, position plus Extent(), with the Spawner's window bottom, and a pickup also goes back
 * when a ball touches it. The setters pass a changed size or value on to picture, collider or
 * label, and the hit effect returns itself from LateUpdate.
 */
#include "games/snake_blocks/SpawnItems.h"

#include <string>

#include "core/helpers/DebugUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/Spawner.h"

namespace MiniGames::Snake2 {

// ---------------------------------------------------------------- SpawnItem
float SpawnItem::Top() const { return transform()->position().y + Extent(); }

void SpawnItem::FixedUpdate() {
    if (GameController::IsPauseGame) return;
    const Spawner* spawner = Spawner::Instance();
    if (!spawner) {
        DebugUtil::Info("1");
        return;
    }
    // The top decides, not the centre: a wall of height 4 stays until its position is more than 2
    // below the window's bottom.
    if (Top() < spawner->Bottom()) DestroyPoolInstance();
}

// ---------------------------------------------------------------- Bar
void Bar::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    OnSizeChange();
}

void Bar::setWidth(float w) {
    if (w == width_) return;
    width_ = w;
    OnSizeChange();
}

void Bar::OnSizeChange() {
    if (engine::render::ShapeRenderer* image = imageRectTransform.get()) {
        const engine::Vec3 scale = image->transform()->localScale();
        // Size times local scale must give the wanted measure: width 0.16 at scale 0.5 needs size
        // 0.32. A zero scale takes the measure undivided.
        image->size = {scale.x != 0 ? width_ / scale.x : width_, scale.y != 0 ? height_ / scale.y : height_};
    }
    if (boxCollider) boxCollider->setSize({width_, height_, 0});
}

// ---------------------------------------------------------------- BallItem
void BallItem::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    if (valueTextComponent) valueTextComponent->text = std::to_string(v);
}

float BallItem::Extent() const { return top ? top->localPosition().y : 0; }

void BallItem::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    Ball* ball = other->gameObject()->GetComponent<Ball>();
    if (!ball) return;
    // A ball without a chain adds nothing but still uses up the pickup.
    if (BallSnake* chain = ball->GetBallSnake()) chain->CreateBalls(value_);
    Hit();
}

// ---------------------------------------------------------------- BallFx
void BallFx::PlayAt(const engine::Vec3& position) {
    transform()->setPosition(position);
    if (engine::render::ParticleSystem* ps = particleSystemComponent.get()) {
        ps->Stop(true);
        ps->Play();
    }
}

void BallFx::LateUpdate() {
    engine::render::ParticleSystem* ps = particleSystemComponent.get();
    // An effect with no particle system goes back at its first LateUpdate instead of staying out
    // of the pool.
    if (!ps || !ps->IsAlive()) DestroyPoolInstance();
}

}  // namespace MiniGames::Snake2
