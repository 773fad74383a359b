#pragma once
// The rotating wooden target of a stage: it turns through its rotation steps, carries the apples
// and knives of one drawn layout, takes the thrown knives and bursts when the last one sticks.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class AudioClip;
class CircleCollider2D;
class Transform;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

namespace Knife {

class Knife;

// One rotation step: turn by `z` degrees (positive: counter-clockwise) in `time` seconds, eased
// by `curve` (progress over normalised time).
struct RotationVariation {
    float time = 1;
    float z = 0;
    engine::tween::AnimationCurve curve = engine::tween::AnimationCurve::Linear(0, 0, 1, 1);
};

// One layout of a target. Angles around the rim, clockwise from the right (90 below).
struct LevelVariation {
    float applePosibility = 0.5f;  // the chance that all the apples are placed
    std::vector<float> AppleAngles;
    std::vector<float> KnifeAngles;  // knives stuck in the target from the start
};

// A boss stage: its name (a term of "Kettrin") and its target's template.
struct Bosses {
    std::string Bossname;
    std::string BossPrefab;
};

class Circle : public engine::Component {
public:
    int totalKnife = 5;
    std::vector<RotationVariation> RandomRotation;
    std::vector<LevelVariation> RandomLevels;
    std::string hitParticle, splashParticle;  // particle templates
    bool isBoss = false;
    engine::render::Sprite woodSprite, blueWoodSprite;
    std::string WoodSplatParticle, BlueWoodSplatParticle;
    bool isRandomClockWise = false;
    std::vector<engine::Handle<Knife>> hitedKnife;
    std::shared_ptr<engine::AudioClip> woodHitSfx, LasthitSfx;
    int currentRoationIndex = 0;
    int currentLevelndex = 0;
    float valueZ = 0;

    engine::Handle<engine::render::SpriteRenderer> sprite;
    engine::Handle<engine::CircleCollider2D> collider;

    // A knife reached the wood.
    void OnKnifeHit(Knife* knife);
    engine::Routine RelaseAllKnife();
    void destroyMeAndAllKnives();
    // A copy of the particle template at `pos`, gone once it has played.
    static void playParticle(engine::Vec3 pos, const std::string& particle);
    static void setPosInCircle(engine::Transform* circle, engine::Transform* obj, float angle, float space, float offset);
    void ApplyRotation();
    void SpawnApple();
    void SpawnKnife();

    // Whether this stage shows the blue wood.
    static bool BlueStage(int stage) { return stage % 10 >= 5; }

    void Awake() override;
    void Start() override;

private:
    float Radius() const;
};

}  // namespace Knife
