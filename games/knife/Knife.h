#pragma once
// A knife, thrown straight up by an impulse: it sticks in the wood, or strikes a knife already
// there and ends the run; and the apple on a target's rim, collected by a knife passing through.
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
namespace render {
class SpriteRenderer;
}
namespace tween {
class Tween;
}
}  // namespace engine

namespace Knife {

class Knife : public engine::Component {
public:
    float speed = 1;        // the throw's impulse
    bool isFire = false;    // thrown, or placed in a target by its layout
    bool isHitted = false;  // stuck, or struck a knife
    engine::Handle<engine::Rigidbody2D> rb;
    std::shared_ptr<engine::AudioClip> knifeHitsfx, ThrowKnifeSfx;
    engine::Handle<engine::render::SpriteRenderer> sprite;
    engine::Handle<engine::BoxCollider2D> blade, handle;  // switched together

    void ThrowKnife();
    // Fades out in 2 s, then the knife is gone.
    engine::tween::Tween DestroyMe();
    void SetColliders(bool on);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    void Strike();
};

class Apple : public engine::Component {
public:
    std::string splatApple;  // particle template
    engine::Handle<engine::render::SpriteRenderer> Sprite;
    std::shared_ptr<engine::AudioClip> appleHitSfx;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::CircleCollider2D> collider;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Knife
