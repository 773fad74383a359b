#pragma once
// The older variant's head: it climbs at a constant speed, is nudged sideways by dragging (or
// the keys A and D), grows by the food it eats and drains a block it presses against one point
// and one segment at a time; with no segment left the game is over.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class Rigidbody;
class Transform;
namespace render {
class TextRenderer;
}
}  // namespace engine

namespace MiniGames::Snake {

class Block;
class PlayerItem;

class Player : public engine::Component {
public:
    engine::Vec3 Velocity{0, 0, 0};
    float MoveYSpeed = 60, MoveXSpeed = 30;
    float _canMoveDistance = 20;
    engine::Handle<engine::Transform> _bodyRoot;              // "Body"
    engine::Handle<engine::render::TextRenderer> _labelNum;  // "Num"
    std::vector<engine::Handle<PlayerItem>> _listBodyGo;      // head side first
    float _stepX = 1, _size = 30, _blockDecreaseInterval = 0.3f;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::Transform> _firstBody;  // "Circle"
    engine::Vec3 _lastInputPos{0, 0, 0};           // the origin: no drag in progress
    float _xMove = 0;
    engine::Handle<Block> _blockCollidering;
    bool _isInCollider = false;
    float _collideTimer = 0;

    int Num() const { return _num; }
    void SetNum(int n);
    void Init(float scale, float interval);
    void StartGame();
    void AddBody(int n);
    void SubBody();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    int _num = 0;
};

}  // namespace MiniGames::Snake
