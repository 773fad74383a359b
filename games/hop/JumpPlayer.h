#pragma once
// The hop game's piece: a body under a parent that carries its position. It squashes while the
// press is held, hops by a length proportional to the press, and at the end of the hop a ray
// straight down tells whether it stands on the stage it left, on the next one, or on neither.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
class Transform;
struct Collision;
namespace render {
class ParticleSystem;
class Renderer;
}  // namespace render
}  // namespace engine

namespace MiniGamesJump {

class JumpPlayer : public engine::Component {
public:
    // The parent's local position during the last press; the revive puts the piece back there.
    static inline engine::Vec3 beforePos{0, 0, 0};

    engine::Handle<engine::Transform> _transParent;
    engine::Handle<engine::Rigidbody> _rigidBody;
    float Factor = 1.6f;  // hop length per second of press
    engine::Handle<engine::GameObject> _particleJump;                 // "ParticleReadyJump"
    engine::Handle<engine::render::ParticleSystem> _particleArrive;  // "ParticleArrive"
    engine::Handle<engine::GameObject> _particlePiano;                // "ParticlePiano"
    engine::Handle<engine::Transform> _transArriveCenter;             // "AnimArriveCenter"
    engine::Handle<engine::render::Renderer> _renderArriveCenterTip;  // the ring's renderer
    engine::Vec3 _posOri{0, 0, 0};
    uint32_t _layerMask = 0;  // every layer but "Default"
    engine::tween::Sequence _sequenceArriveCenter;
    engine::Handle<engine::Transform> TrailTarget;  // "TrailTarget", what the release streak follows

    void Awake() override;

    void Init();
    void UseGravity(bool on);
    // One held frame of squash; false once fully squashed (nothing recorded then).
    bool DoDunXia();
    // Starts the hop for a press of `elapse` seconds; returns its length.
    float DoJump(float elapse);
    // The press ended without a release (the app paused while it was held): the piece springs
    // back to its rest shape on its stage, with no hop.
    void StandUp();
    void CheckStatus();

    void ShowArriveAtCenterAnim(bool show);
    void ShowJumpParticle(bool show);
    void ShowArriveParticle(bool show);
    void ShowPianoParticle(bool show);

    void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace MiniGamesJump
