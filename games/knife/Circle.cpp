/*
 * Runs one target from its appearance to its burst. Start picks the wood, begins the endless chain
 * of rotation steps and places the apples and knives of one randomly drawn layout. Each knife that
 * sticks goes through OnKnifeHit, which makes it a child of the target, so it turns along, and
 * counts it. The knife that reaches totalKnife starts RelaseAllKnife, which throws the pieces
 * apart and then asks GamePlayManager for the next level.
 */
#include "games/knife/Circle.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "games/knife/GameManager.h"
#include "games/knife/GamePlayManager.h"
#include "games/knife/Knife.h"
#include "games/knife/SoundManager.h"

namespace Knife {

namespace tween = engine::tween;
using engine::Vec2;
using engine::Vec3;

// A rotation step shorter than a frame would call the next one at once, for ever.
constexpr float kShortestStep = 1.0f / 60.0f;

void Circle::Awake() {
    // A reference that is already set is kept; the search only fills an empty one.
    if (!sprite) sprite = GetComponentInChildren<engine::render::SpriteRenderer>(true);
    if (!collider) collider = GetComponent<engine::CircleCollider2D>();
}

void Circle::Start() {
    // Stages 5 to 9, 15 to 19 and so on get the blue wood. A boss keeps the picture of its own
    // template.
    if (!isBoss && sprite) sprite->sprite = BlueStage(GameManager::Stage()) ? blueWoodSprite : woodSprite;
    if (!RandomRotation.empty()) ApplyRotation();
    if (RandomLevels.empty()) return;
    currentLevelndex = engine::Random::Range(0, static_cast<int>(RandomLevels.size()));
    // One draw decides for all the apples of the layout: either each angle gets one or none does.
    // The stuck knives do not depend on it.
    if (RandomLevels[static_cast<size_t>(currentLevelndex)].applePosibility > engine::Random::value()) SpawnApple();
    SpawnKnife();
}

float Circle::Radius() const { return collider ? collider->radius() : 0; }

void Circle::ApplyRotation() {
    if (RandomRotation.empty()) return;
    // The index moves on before it is used, so from 0 a list of three steps plays 1, 2, 0, 1 and
    // so on. A single step repeats itself.
    currentRoationIndex = (currentRoationIndex + 1) % static_cast<int>(RandomRotation.size());
    const RotationVariation& step = RandomRotation[static_cast<size_t>(currentRoationIndex)];
    engine::Transform* t = transform();
    // The tween runs from 0 to step.z and is added to this angle, so each step goes on from where
    // the last one ended.
    const float start = t->localEulerAngles().z;
    engine::Handle<engine::Transform> target(t);
    engine::Handle<Circle> self(this);
    tween::To([] { return 0.0f; },
              [target, start](float v) {
                  if (target) target->setLocalEulerAngles({0, 0, start + v});
              },
              step.z, std::max(step.time, kShortestStep))
        .SetEase(step.curve)
        .SetTarget(t)
        .SetLink(this)
        .OnComplete([self] {
            // The next step starts from the end of this one, which makes the rotation endless. The
            // handle is checked because the target may be gone by then.
            if (self) self->ApplyRotation();
        });
}

void Circle::setPosInCircle(engine::Transform* circle, engine::Transform* obj, float angle, float space, float offset) {
    // With the added 90 degrees, sine serves as x and cosine as y: angle 0 gives (1, 0), the right
    // side, and angle 90 gives (0, -1), the bottom.
    const float a = glm::radians(angle + 90);
    float radius = 0;
    if (auto* c = circle->gameObject()->GetComponent<engine::CircleCollider2D>()) radius = c->radius();
    const Vec2 dir(std::sin(a), std::cos(a));
    const Vec3 base = circle->localPosition();
    obj->setLocalPosition({dir.x * (radius + space) + base.x, dir.y * (radius + space) + base.y, 0});
    // Turns the object along with its place on the rim. A knife with offset 90 stands at 0 degrees
    // when it sits at the bottom (angle 90) and at 90 degrees on the right (angle 0).
    obj->setLocalEulerAngles({0, 0, offset - angle});
}

void Circle::SpawnApple() {
    GamePlayManager* g = GamePlayManager::instance();
    if (!g || RandomLevels.empty()) return;
    for (float angle : RandomLevels[static_cast<size_t>(currentLevelndex)].AppleAngles) {
        engine::GameObject* apple = engine::World::Get().Instantiate(g->ApplePrefab, transform());
        if (!apple) return;
        setPosInCircle(transform(), apple->transform(), angle, 0.28f, -90);
        apple->transform()->setLocalScale({1, 1, 1});
    }
}

void Circle::SpawnKnife() {
    GamePlayManager* g = GamePlayManager::instance();
    if (!g || RandomLevels.empty()) return;
    for (float angle : RandomLevels[static_cast<size_t>(currentLevelndex)].KnifeAngles) {
        engine::GameObject* go = engine::World::Get().Instantiate(g->knifePrefab, transform());
        if (!go) return;
        // Marks the knife as already thrown and stuck. It is not added to hitedKnife, so it does
        // not count towards totalKnife; the burst finds it among the children by its tag.
        if (auto* k = go->GetComponent<Knife>()) {
            k->isHitted = true;
            k->isFire = true;
            k->SetColliders(true);
        }
        setPosInCircle(transform(), go->transform(), angle, 0.12f, 90);
        go->transform()->setLocalScale({0.65f, 0.65f, 0.65f});
    }
}

void Circle::playParticle(Vec3 pos, const std::string& particle) {
    if (particle.empty()) return;
    engine::GameObject* go = engine::World::Get().Instantiate(particle, pos, engine::Quat(1, 0, 0, 0));
    if (!go) return;
    // Each copy plays once and goes when its last particle has died.
    for (auto* ps : go->GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        ps->loop = false;
        ps->stopAction = engine::render::ParticleSystem::StopAction::Destroy;
        ps->Play();
    }
}

void Circle::OnKnifeHit(Knife* knife) {
    if (!knife) return;
    // The knife's own motion must end here, as from now on only its parent moves it.
    if (knife->rb) {
        knife->rb->setBodyType(engine::RigidbodyType2D::Kinematic);
        knife->rb->setVelocity({0, 0});
        knife->rb->setAngularVelocity(0);
    }
    // Keeps the knife's place in the world while the parent changes. A knife that hung under the
    // spawn point frees it this way, which GenerateKnife waits for.
    knife->transform()->SetParent(transform(), true);
    knife->isHitted = true;
    hitedKnife.emplace_back(knife);
    playParticle(knife->transform()->position(), hitParticle);
    // Two yoyo loops of 0.05 seconds: a short bump up and back.
    tween::LocalMoveYTo(transform(), 0.1f, 0.05f).SetLoops(2, tween::LoopType::Yoyo);
    GamePlayManager* g = GamePlayManager::instance();
    // With totalKnife at 5, hits one to four only splash and the fifth starts the burst, unless
    // the game is already over.
    if (static_cast<int>(hitedKnife.size()) < totalKnife) {
        if (g && g->circleSpawnPoint) playParticle(g->circleSpawnPoint->position(), splashParticle);
        SoundManager::PlaySingle(woodHitSfx, 1);
    } else if (!GameManager::isGameOver) {
        StartCoroutine(RelaseAllKnife());
        SoundManager::PlaySingle(LasthitSfx, 1);
    }
    // The point is added for the last knife too, and the sum stops at the largest value instead of
    // wrapping round.
    GameManager::setScore(engine::SaturatingAdd(GameManager::score(), 1));
}

engine::Routine Circle::RelaseAllKnife() {
    // The rotation must stop before the pieces fly off. It is found here because ApplyRotation
    // sets this transform as the tween's target.
    tween::Kill(transform());
    const bool blue = !isBoss && BlueStage(GameManager::Stage());
    playParticle(transform()->position(), blue ? BlueWoodSplatParticle : WoodSplatParticle);
    if (sprite) sprite->setEnabled(false);
    co_await engine::WaitSeconds(0.02f);
    const int order = sprite ? sprite->sortingOrder + 1 : 1;
    // Works on a copy of the list, so a child that leaves during the loop does not disturb it.
    std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) {
        engine::GameObject* go = child->gameObject();
        const bool isKnife = go->CompareTag("Knife"), isApple = go->CompareTag("Apple");
        if (!isKnife && !isApple) continue;
        if (auto* body = go->GetComponentInChildren<engine::Rigidbody2D>(true)) {
            body->setBodyType(engine::RigidbodyType2D::Dynamic);
            body->setGravityScale(2.5f);
            body->setFreezeRotation(false);
            body->setAngularVelocity(engine::Random::Range(-20.0f, 20.0f) * 35);
            const float x = isKnife ? engine::Random::Range(-10.0f, 10.0f) : engine::Random::Range(-6.0f, 6.0f);
            body->AddForce({x, engine::Random::Range(3.0f, 10.0f)}, engine::ForceMode2D::Impulse);
        }
        if (auto* r = go->GetComponentInChildren<engine::render::SpriteRenderer>(true)) r->sortingOrder = order;
        if (isKnife) {
            if (auto* k = go->GetComponent<Knife>()) {
                // Without colliders the flying pieces touch nothing on their way.
                k->SetColliders(false);
                k->DestroyMe();
            }
        } else if (auto* c = go->GetComponent<engine::CircleCollider2D>()) {
            c->setEnabled(false);
        }
    }
    if (collider) collider->setEnabled(false);
    co_await engine::WaitSeconds(1.5f);
    // Must stay the last step: NextLevel destroys this target.
    if (GamePlayManager* g = GamePlayManager::instance()) g->NextLevel();
}

void Circle::destroyMeAndAllKnives() {
    for (auto& k : hitedKnife)
        if (k) engine::Destroy(k->gameObject());
    engine::Destroy(gameObject());
}

}  // namespace Knife
