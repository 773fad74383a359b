/*
 * Steers the head, manages the tail and drains blocks. Update turns drag and keys into movement,
 * then takes points from the block that the collision callbacks have marked as pressed. AddBody
 * and SubBody borrow segments from PoolMgr and give them back, always at the tail end, and keep
 * the number on the label in step. Score, game over and the return of items go through
 * GameMgrSnake, and without it, or once the game is over, Update and the contact callbacks that
 * start something do nothing.
 */
#include "games/snake_blocks/older/Player.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/older/GameMgrSnake.h"
#include "games/snake_blocks/older/Items.h"
#include "games/snake_blocks/older/PoolMgr.h"

namespace MiniGames::Snake {

using engine::Vec3;

void Player::Awake() {
    // Each lookup runs only if the scene builder left the handle empty.
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_firstBody)
        if (engine::Transform* t = transform()->Find("Circle")) _firstBody = t;
    if (!_labelNum)
        if (engine::Transform* t = transform()->Find("Num"))
            _labelNum = t->gameObject()->GetComponent<engine::render::TextRenderer>();
    if (!_bodyRoot)
        if (engine::GameObject* body = engine::GameObject::Find("Body")) _bodyRoot = body->transform();
}

void Player::SetNum(int n) {
    _num = n < 0 ? 0 : n;
    if (_labelNum) _labelNum->text = std::to_string(_num);
}

// `scale` sizes everything together: at 0.8 the segments sit 24 apart instead of 30, and the drag
// threshold shrinks by the same factor.
void Player::Init(float scale, float interval) {
    _stepX = scale;
    _size = scale * 30;
    _blockDecreaseInterval = interval;
    transform()->setLocalScale(Vec3(scale, scale, 1));
    _canMoveDistance *= _stepX;
}

void Player::StartGame() {
    // Zeroed before AddBody, which counts up from the current number, so the game starts at 4. The
    // head is placed first as well, since new segments take their position from it.
    SetNum(0);
    transform()->setLocalPosition({0, 0, 0});
    _blockCollidering.reset();
    _isInCollider = false;
    _lastInputPos = Vec3(0);
    _xMove = 0;
    AddBody(4);
}

void Player::AddBody(int n) {
    PoolMgr* pool = PoolMgr::Instance();
    if (!pool) return;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = pool->Get(E_GoType::Snake);
        if (!go) return;
        // Parenting comes before Follow: SetParent with false keeps local values and can shift the
        // world position, which Follow then sets.
        if (_bodyRoot) go->transform()->SetParent(_bodyRoot.get(), false);
        go->transform()->setLocalScale(Vec3(_stepX, _stepX, 1));
        auto* item = go->GetOrAddComponent<PlayerItem>();
        // Each segment follows the one added before it; the first follows "Circle", or the head
        // itself if that is missing.
        engine::Transform* ahead = _listBodyGo.empty() || !_listBodyGo.back() ? _firstBody.get()
                                                                               : _listBodyGo.back()->transform();
        item->Follow(ahead ? ahead : transform(), _size);
        _listBodyGo.emplace_back(item);
        SetNum(_num + 1);
    }
}

// One hit. The last segment goes, so no remaining one loses its target, and the score rises by
// one. A hit with no segment left ends the game and scores nothing.
void Player::SubBody() {
    GameMgrSnake* gm = GameMgrSnake::Instance();
    if (_listBodyGo.empty()) {
        if (gm) gm->GameOver();
        return;
    }
    PlayerItem* last = _listBodyGo.back().get();
    _listBodyGo.pop_back();
    if (last) {
        // A parked copy must not keep chasing its old target.
        last->Target.reset();
        if (PoolMgr* pool = PoolMgr::Instance()) pool->Return(E_GoType::Snake, last->gameObject());
    }
    SetNum(_num - 1);
    if (gm) gm->SetScore(gm->Score() + 1);
}

void Player::Update() {
    GameMgrSnake* gm = GameMgrSnake::Instance();
    if (!gm || gm->IsGameOver()) return;
    Velocity = {0, MoveYSpeed, 0};
    if (engine::Input::GetMouseButton(0)) {
        engine::render::Camera* cam = engine::render::Camera::main();
        const Vec3 screen = engine::Input::mousePosition();
        const Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
        // The first frame of a press only records the position; otherwise the head would jump by
        // the distance from the origin to the finger.
        if (_lastInputPos != Vec3(0)) {
            _xMove += world.x - _lastInputPos.x;
            // Small moves add up until they pass the threshold. At scale 1, three moves of 8 make
            // 24, above 20, so the sideways speed is 24 * 30 = 720 for this frame; the next starts
            // from 0 again.
            if (std::fabs(_xMove) > _canMoveDistance) {
                Velocity.x = _xMove * MoveXSpeed;
                _xMove = 0;
            }
        }
        _lastInputPos = world;
    } else {
        _lastInputPos = Vec3(0);
        _xMove = 0;
    }
    Vec3 p = transform()->position();
    if (engine::Input::GetKey(engine::KeyCode::D)) p.x += MoveXSpeed * engine::Time::deltaTime();
    if (engine::Input::GetKey(engine::KeyCode::A)) p.x -= MoveXSpeed * engine::Time::deltaTime();
    if (p != transform()->position()) transform()->setPosition(p);
    // Rewritten every frame, so the climb resumes once a block that stopped the head is gone.
    if (engine::Rigidbody* rb = _rigidbody.get()) rb->setVelocity(Velocity);

    // Draining the block pressed against: one point and one segment per interval.
    if (!_isInCollider || !_blockCollidering) return;
    _collideTimer += engine::Time::deltaTime();
    if (_collideTimer < _blockDecreaseInterval) return;
    // Subtracting keeps the remainder: at an interval of 0.3, a timer of 0.31 carries 0.01 over. A
    // long frame still takes only one point.
    _collideTimer -= _blockDecreaseInterval;
    Block* block = _blockCollidering.get();
    block->SetNum(block->Num() - 1);
    if (block->Num() == 0) {
        // The contact is cleared before the block goes back, so no later frame drains a parked
        // copy. SubBody comes last because it may end the game.
        _isInCollider = false;
        _blockCollidering.reset();
        gm->ReturnItem(E_GoType::Block, block->gameObject());
    }
    SubBody();
}

void Player::OnCollisionEnter(const engine::Collision& c) {
    GameMgrSnake* gm = GameMgrSnake::Instance();
    if (!gm || gm->IsGameOver() || !c.gameObject) return;
    if (c.gameObject->name.rfind("Block", 0) != 0) return;
    Block* block = c.gameObject->GetComponent<Block>();
    // A repeated contact with the same block must not refill the timer, which would grant an extra
    // point.
    if (!block || block == _blockCollidering.get()) return;
    _blockCollidering = block;
    _isInCollider = true;
    _collideTimer = _blockDecreaseInterval;  // the first point goes on the next frame
}

void Player::OnCollisionExit(const engine::Collision& c) {
    // Sliding onto a neighbour can report its enter before the old block's exit; only the exit of
    // the current block stops the drain.
    if (!c.gameObject || c.gameObject != (_blockCollidering ? _blockCollidering->gameObject() : nullptr)) return;
    _isInCollider = false;
    _blockCollidering.reset();
}

void Player::OnTriggerEnter(engine::Collider* other) {
    GameMgrSnake* gm = GameMgrSnake::Instance();
    if (!gm || gm->IsGameOver() || !other) return;
    Food* food = other->gameObject()->GetComponent<Food>();
    if (!food || food->GoType != E_GoType::Food) return;
    // The number is read before the food returns to the pool.
    AddBody(food->Num());
    gm->ReturnItem(E_GoType::Food, food->gameObject());
}

}  // namespace MiniGames::Snake
