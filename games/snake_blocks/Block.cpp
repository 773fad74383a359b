/*
 * Turns physics contacts into damage. Entering and lasting contacts go through one filter,
 * UpdateCollision, and what passes either costs the ball and the block a point or, in no-limit
 * mode, scores the block's value and destroys it. Both paths end in Kill once the block is spent.
 */
#include "games/snake_blocks/Block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/BlockColorManager.h"
#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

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

void Block::OnEnable() {
    live_.push_back(this);
    // Needed because setValue skips an unchanged value: a block enabled again with the same number
    // still gets its label and colour set.
    OnValueChange();
}

void Block::OnDisable() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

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
        // Cleared before the instance goes back, so its next use doesn't start as a trigger block
        // with the mark showing.
        setIsNoLimitMode(false);
        if (GameController* gc = GameController::Instance()) gc->setIsNoLimitMode(true);
    }
    DestroyPoolInstance();
}

void Block::UpdateCollision(const engine::Collision& collision) {
    if (collision.contacts.empty() || !collision.gameObject) return;
    // Only the first contact is judged: a normal of (0.6, 0.8) passes, (0.8, 0.6) counts as a side
    // touch.
    const engine::Vec3 n = collision.contacts.front().normal;
    // Only the head climbing into the block's underside counts, not a slide along its side.
    if (!(n.y > 0 && std::fabs(n.x) < std::fabs(n.y))) return;
    if (!collision.gameObject->CompareTag("Ball")) return;
    Ball* ball = collision.gameObject->GetComponent<Ball>();
    if (!ball || !ball->CanHit()) return;
    GameController* gc = GameController::Instance();
    if (gc && gc->IsNoLimitMode()) {
        // Scored before Kill, while value_ still holds the points left.
        if (ScoreManager* s = ScoreManager::Instance()) s->AddScore(value_);
        Kill();
        return;
    }
    if (BallMovementManager* m = BallMovementManager::Instance()) m->NotifyBallHitBlock(this);
    ball->Hit(this);
    Hit();
}

}  // namespace MiniGames::Snake2
