/*
 * Moves a knife from waiting to thrown and settles what it meets. ThrowKnife turns the still body
 * dynamic and pushes it upward; the collision handler then passes a wood hit to the target's
 * Circle, or ends the run through Strike when the knife meets another that has isFire set.
 * GameManager::isGameOver is shared by all of this: Strike raises it at once, while
 * GamePlayManager::GameOver follows half a second later. Apples are collected separately, through
 * a trigger.
 */
#include "games/knife/Knife.h"

#include "engine/log/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "games/knife/Circle.h"
#include "games/knife/GameManager.h"
#include "games/knife/GamePlayManager.h"
#include "games/knife/SoundManager.h"

namespace Knife {

namespace tween = engine::tween;

void Knife::Awake() {
    if (!rb) rb = GetComponentInChildren<engine::Rigidbody2D>(true);
    if (!sprite) sprite = GetComponentInChildren<engine::render::SpriteRenderer>(true);
    // Found by component order: the first box becomes the blade and the second the handle, so
    // swapping them on the template swaps their roles.
    if (!blade || !handle) {
        auto boxes = gameObject()->GetComponents<engine::BoxCollider2D>();
        if (boxes.size() > 0) blade = boxes[0];
        if (boxes.size() > 1) handle = boxes[1];
    }
    RegisterMethod("gameOver", [] {
        if (GamePlayManager* g = GamePlayManager::instance()) g->GameOver();
    });
}

void Knife::Start() {
    // Layout knives are stuck from the start; the waiting knife waits still.
    if (rb) rb->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void Knife::SetColliders(bool on) {
    if (blade) blade->setEnabled(on);
    if (handle) handle->setEnabled(on);
}

void Knife::ThrowKnife() {
    // One throw per knife, and none in the half second between a strike and GameOver.
    if (isFire || GameManager::isGameOver) return;
    isFire = true;
    SetColliders(true);
    if (rb) {
        rb->setBodyType(engine::RigidbodyType2D::Dynamic);
        rb->AddForce({0, speed}, engine::ForceMode2D::Impulse);
    }
    SoundManager::PlaySingle(ThrowKnifeSfx, 1);
}

void Knife::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject;
    if (!other) return;
    // Tested before the wood, and both knives need isFire, so touching a knife that still waits
    // does not end the run.
    if (other->CompareTag("Knife") && !isHitted && !GameManager::isGameOver && isFire) {
        Knife* struck = other->GetComponent<Knife>();
        if (struck && struck->isFire) {
            Strike();
            return;
        }
    }
    if (other->CompareTag("Wood") && !isHitted && !GameManager::isGameOver)
        if (Circle* circle = other->GetComponent<Circle>()) circle->OnKnifeHit(this);
}

void Knife::Strike() {
    isHitted = true;
    GameManager::isGameOver = true;
    // With the boxes off, the falling knife makes no further contacts.
    SetColliders(false);
    SoundManager::PlaySingle(knifeHitsfx, 1);
    if (rb) {
        rb->setFreezeRotation(false);
        rb->setVelocity({0, 0});
        // Gives a spin between 500 and 1250, always in the same direction.
        rb->setAngularVelocity(engine::Random::Range(20.0f, 50.0f) * 25);
        rb->AddForce({engine::Random::Range(-5.0f, 5.0f), -30}, engine::ForceMode2D::Impulse);
    }
    DestroyMe();
    engine::trace::Event("knife_strike", {{"score", GameManager::score()}, {"stage", GameManager::Stage()}});
    // Comes due well before the 2 s fade ends, so the knife still exists to make the call.
    Invoke("gameOver", 0.5f);
}

tween::Tween Knife::DestroyMe() {
    engine::Handle<engine::GameObject> self(gameObject());
    // Without a sprite there is nothing to fade; the object still goes after 2 s, and the caller
    // gets an empty tween.
    if (!sprite) {
        engine::Destroy(gameObject(), 2);
        return {};
    }
    return tween::FadeTo(sprite.get(), 0, 2, this).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

void Apple::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!collider) collider = GetComponent<engine::CircleCollider2D>();
    if (!Sprite) Sprite = GetComponentInChildren<engine::render::SpriteRenderer>(true);
    if (rb) rb->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void Apple::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Knife")) return;
    // The disabled collider marks an apple as collected, so it counts once although the object
    // lives 3 s more.
    if (collider && !collider->enabled()) return;
    SoundManager::PlaySingle(appleHitSfx, 1);
    GameManager::setApple(engine::SaturatingAdd(GameManager::Apple(), 1));
    engine::trace::Event("knife_apple", {{"apples", GameManager::Apple()}});
    transform()->SetParent(nullptr, true);
    if (collider) collider->setEnabled(false);
    if (Sprite) Sprite->setEnabled(false);
    Circle::playParticle(transform()->position(), splatApple);
    engine::Destroy(gameObject(), 3);
}

}  // namespace Knife
