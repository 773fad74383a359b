#include "games/snake_blocks/SpawnItems.h"

#include <cmath>
#include <string>

#include "core/helpers/DebugUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/BlockColorManager.h"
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
    if (Top() < spawner->Bottom()) DestroyPoolInstance();
}

// ---------------------------------------------------------------- Block
void Block::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    OnValueChange();
}

void Block::setIsNoLimitMode(bool v) {
    _isNoLimitMode = v;
    if (_goTextNoLimitMode) _goTextNoLimitMode->SetActive(v);
}

float Block::Extent() const { return boxCollider ? boxCollider->size().y / 2 : 0; }

void Block::OnEnable() { OnValueChange(); }

void Block::OnValueChange() {
    if (valueTextComponent) valueTextComponent->text = std::to_string(value_);
    if (colorImage)
        colorImage->setColor(BlockColorManager::Instance() ? BlockColorManager::Instance()->GetBlockColor(value_)
                                                           : BlockColorManager::RampColor({}, 10, value_));
}

void Block::Hit() {
    --value_;
    if (value_ > 0) OnValueChange();
    else Kill();
}

void Block::Kill() {
    if (_isNoLimitMode) {
        setIsNoLimitMode(false);
        if (GameController* gc = GameController::Instance()) gc->setIsNoLimitMode(true);
    }
    DestroyPoolInstance();
}

void Block::UpdateCollision(const engine::Collision& collision) {
    if (collision.contacts.empty() || !collision.gameObject) return;
    const engine::Vec3 n = collision.contacts.front().normal;
    // Only the head climbing into the block's underside counts, not a slide along its side.
    if (!(n.y > 0 && std::fabs(n.x) < std::fabs(n.y))) return;
    if (!collision.gameObject->CompareTag("Ball")) return;
    Ball* ball = collision.gameObject->GetComponent<Ball>();
    if (!ball || !ball->CanHit()) return;
    GameController* gc = GameController::Instance();
    if (gc && gc->IsNoLimitMode()) {
        if (ScoreManager* s = ScoreManager::Instance()) s->AddScore(value_);
        Kill();
        return;
    }
    if (BallMovementManager* m = BallMovementManager::Instance()) m->NotifyBallHitBlock(this);
    ball->Hit(this);
    Hit();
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
    if (!ps || !ps->IsAlive()) DestroyPoolInstance();
}

}  // namespace MiniGames::Snake2
