#pragma once
// What the course generator places (all pooled): the base of every placed item, thin walls that
// stop sideways motion and pickups that add balls (the numbered blocks are Block.h); and the hit
// effect shown where a ball is consumed. A placed item goes back to its pool once it has fallen
// below the generator's window.
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/Pool.h"

namespace engine {
class BoxCollider;
class Collider;
class Transform;
namespace render {
class ParticleSystem;
class ShapeRenderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace MiniGames::Snake2 {

class SpawnItem : public PoolInstance {
public:
    // How far the item's top lies above its position.
    virtual float Extent() const { return 0; }
    float Top() const;

    void FixedUpdate() override;
};

// A thin wall: `width` x `height`, centred on its object.
class Bar : public SpawnItem {
public:
    engine::Handle<engine::BoxCollider> boxCollider;
    engine::Handle<engine::render::ShapeRenderer> imageRectTransform;  // its picture

    float Height() const { return height_; }
    void setHeight(float h);
    float Width() const { return width_; }
    void setWidth(float w);
    float Extent() const override { return height_ / 2; }
    void OnSizeChange();

private:
    float height_ = 2.1f, width_ = 0.16f;
};

// A pickup of `value` balls.
class BallItem : public SpawnItem {
public:
    engine::Handle<engine::Transform> top;  // a marker at the pickup's top
    engine::Handle<engine::render::TextRenderer> valueTextComponent;

    int Value() const { return value_; }
    void setValue(int v);
    float Extent() const override;
    void Hit() { DestroyPoolInstance(); }

    void OnTriggerEnter(engine::Collider* other) override;

private:
    int value_ = 0;
};

// The burst where a ball was consumed; back to its pool when its particles are gone.
class BallFx : public PoolInstance {
public:
    engine::Handle<engine::render::ParticleSystem> particleSystemComponent;

    void PlayAt(const engine::Vec3& position);
    void LateUpdate() override;
};

}  // namespace MiniGames::Snake2
