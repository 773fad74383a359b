#pragma once
// A numbered block of the course: each point costs the head one ball when it climbs into the
// block's underside (one every 0.15 s while it presses on), and in no-limit mode the head smashes
// it at once for its whole value. A trigger block starts the no-limit mode when destroyed.
#include <vector>

#include "engine/runtime/Object.h"
#include "games/snake_blocks/SpawnItems.h"

namespace engine {
class BoxCollider;
struct Collision;
class GameObject;
namespace render {
class ShapeRenderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace MiniGames::Snake2 {

class Block : public SpawnItem {
public:
    engine::Handle<engine::BoxCollider> boxCollider;
    engine::Handle<engine::render::ShapeRenderer> colorImage;
    engine::Handle<engine::render::TextRenderer> valueTextComponent;
    engine::Handle<engine::GameObject> _goTextNoLimitMode;  // the trigger block's mark

    int Value() const { return value_; }
    void setValue(int v);
    // A trigger block: destroying it starts the no-limit mode.
    bool IsNoLimitMode() const { return _isNoLimitMode; }
    void setIsNoLimitMode(bool v);
    float Extent() const override;

    // A point off; destroyed at 0.
    void Hit();
    // Destroyed: a trigger block starts the no-limit mode first.
    void Kill();
    void OnValueChange();
    // A contact on the block's underside by the head, when it may hit.
    void UpdateCollision(const engine::Collision& collision);
    // The blocks on the course now (active ones).
    static const std::vector<Block*>& Live() { return live_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override { UpdateCollision(c); }
    void OnCollisionStay(const engine::Collision& c) override { UpdateCollision(c); }

private:
    static inline std::vector<Block*> live_;
    int value_ = 0;
    bool _isNoLimitMode = false;
};

}  // namespace MiniGames::Snake2
