/*
 * Runs one hop of the piece from press to verdict. DoDunXia squashes the piece frame by frame and
 * records the take-off point, DoJump starts the tweens, and the end of its stretch sequence calls
 * CheckStatus, which casts a ray down and then ends the game, gives input back or moves GameMgr on
 * to its next stage. The parent carries the position of the hop, while squash, flip and gravity
 * act on the piece itself. Awake has to run before Init, which restores the position Awake stored.
 */
#include "games/hop/JumpPlayer.h"

#include <algorithm>

#include "core/sound/SoundMgr.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "games/hop/GameMgr.h"
#include "games/hop/Stages.h"

namespace MiniGamesJump {

namespace tw = engine::tween;
using engine::Vec3;

namespace {
engine::GameObject* Child(engine::Transform* t, const char* name) {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject() : nullptr;
}
}  // namespace

void JumpPlayer::Awake() {
    _rigidBody = GetComponent<engine::Rigidbody>();
    _posOri = transform()->localPosition();
    _layerMask = engine::LayerMask::kAll & ~1u;  // "Default" is layer 0
    _particleJump = Child(transform(), "ParticleReadyJump");
    if (engine::GameObject* go = Child(transform(), "ParticleArrive"))
        _particleArrive = go->GetComponent<engine::render::ParticleSystem>();
    _particlePiano = Child(transform(), "ParticlePiano");
    if (engine::GameObject* go = Child(transform(), "AnimArriveCenter")) {
        _transArriveCenter = go->transform();
        _renderArriveCenterTip = go->GetComponent<engine::render::Renderer>();
    }
    if (engine::GameObject* go = Child(transform(), "TrailTarget")) TrailTarget = go->transform();
    _transParent = transform()->parent();
}

void JumpPlayer::Init() {
    UseGravity(false);
    if (_rigidBody) {
        _rigidBody->setVelocity({0, 0, 0});
        _rigidBody->setAngularVelocity({0, 0, 0});
    }
    transform()->setLocalPosition(_posOri);
    transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
    ShowArriveAtCenterAnim(false);
    ShowJumpParticle(false);
    ShowArriveParticle(false);
    ShowPianoParticle(false);
}

// Gravity and the kinematic state are kept opposite: switched on, physics moves the body; switched
// off, it stays where setters and tweens put it, with no speed left from a fall.
void JumpPlayer::UseGravity(bool on) {
    if (!_rigidBody) return;
    _rigidBody->setUseGravity(on);
    _rigidBody->setIsKinematic(!on);
    if (!on) _rigidBody->setVelocity({0, 0, 0});
}

bool JumpPlayer::DoDunXia() {
    Vec3 s = transform()->localScale();
    // From scale 1 the height loses 0.3 a second and reaches its floor of 0.5 after about 1.67
    // seconds, just as the width reaches 1.5.
    if (s.y <= 0.5f) return false;
    const float dt = engine::Time::deltaTime();
    s.y = std::max(s.y - 0.3f * dt, 0.5f);
    s.x = std::min(s.x + 0.3f * dt, 1.5f);
    s.z = s.x;
    transform()->setLocalScale(s);
    if (_transParent) beforePos = _transParent->localPosition();
    return true;
}

void JumpPlayer::StandUp() {
    ShowJumpParticle(false);
    if (_transParent) {
        Vec3 p = _transParent->localPosition();
        p.y = 0.66f;  // standing on the stage, as after a landing
        _transParent->setLocalPosition(p);
        beforePos = p;
    }
    tw::ScaleTo(transform(), 1.0f, 0.22f);
    UseGravity(true);
}

// A press of 0.5 seconds with a Factor of 1.6 gives a length of 0.8. The length is returned even
// without a GameMgr or parent, but then no tween starts and CheckStatus is not scheduled.
float JumpPlayer::DoJump(float elapse) {
    TolvaneFrameWork::SoundMgr::StopBackgroundMusic();
    ShowPianoParticle(false);
    const float length = Factor * elapse;
    GameMgr* gm = GameMgr::Instance();
    if (!gm || !_transParent) return length;
    const Vec3 next = gm->NextStagePos;
    const bool alongX = gm->IsXDirection();
    engine::Transform* parent = _transParent.get();
    engine::Transform* self = transform();
    const Vec3 at = parent->localPosition();

    auto ease = tw::Ease::Linear;
    // Along the hop the parent travels by the pressed length; across it, it goes to the next
    // stage's own coordinate, which takes out any sideways offset left by an earlier landing.
    if (alongX) {
        tw::LocalMoveXTo(parent, at.x + length, 0.4f).SetEase(ease);
        tw::LocalMoveZTo(parent, next.z, 0.4f).SetEase(ease);
    } else {
        tw::LocalMoveZTo(parent, at.z + length, 0.4f).SetEase(ease);
        tw::LocalMoveXTo(parent, next.x, 0.4f).SetEase(ease);
    }
    auto height = tw::NewSequence();
    height.Append(tw::LocalMoveYTo(parent, 1.45f, 0.2f).SetEase(tw::Ease::OutQuad))
        .Append(tw::LocalMoveYTo(parent, 0.66f, 0.2f).SetEase(tw::Ease::InQuad));

    // One somersault forward in two half turns, about the axis across the hop.
    const Vec3 half = alongX ? Vec3(0, 0, -180) : Vec3(180, 0, 0);
    auto flip = tw::NewSequence();
    flip.Append(tw::LocalRotateTo(self, half, 0.2f, tw::RotateMode::LocalAxisAdd).SetEase(ease))
        .Append(tw::LocalRotateTo(self, half, 0.2f, tw::RotateMode::LocalAxisAdd).SetEase(ease));

    // The callback may run after the component is gone, so it tests a handle instead of using
    // this. The scale steps last 0.1 + 0.1 + 0.2 = 0.4 seconds, as long as the hop; a change to
    // one duration alone would make CheckStatus judge the landing too early or too late.
    engine::Handle<JumpPlayer> me(this);
    auto stretch = tw::NewSequence();
    stretch.Append(tw::ScaleTo(self, Vec3(0.8f, 1.2f, 0.8f), 0.1f))
        .Append(tw::ScaleTo(self, Vec3(1.3f, 0.85f, 1.3f), 0.1f))
        .Append(tw::ScaleTo(self, 1.0f, 0.2f))
        .OnComplete([me] {
            if (me) me->CheckStatus();
        });
    return length;
}

void JumpPlayer::CheckStatus() {
    GameMgr* gm = GameMgr::Instance();
    if (_transParent) {
        Vec3 p = _transParent->localPosition();
        p.y = 0.66f;
        _transParent->setLocalPosition(p);
    }
    transform()->setLocalPosition({0, -0.21f, 0});
    transform()->setLocalScale({1, 1, 1});
    transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
    UseGravity(true);
    if (!gm) return;

    // With an unscaled parent the piece sits at 0.66 - 0.21 = 0.45, the value of
    // look::kStageHeight, so the ray starts 0.2 higher to meet the stage top from above.
    const Vec3 from = transform()->position() + Vec3(0, 0.2f, 0);
    engine::RaycastHit hit = engine::Physics::Raycast(from, Vec3(0, -1, 0), 3, _layerMask);
    if (!hit) {
        gm->OnGameOver(0.3f);
        return;
    }
    if (!hit.gameObject->CompareTag("Jump_Stage")) {
        gm->OnGameOver(1);
        return;
    }
    // Back on the stage it left: nothing is scored, NextStage remains the goal, and input is given
    // back for another try.
    if (StageBase* current = gm->_currentStage.get(); current && hit.gameObject == current->gameObject()) {
        gm->EnableInput(true);
        return;
    }
    // NextStage becomes the current stage before SpawnNextStage is called, so the next landing is
    // compared with the stage the piece stands on now.
    gm->_currentStage = gm->NextStage;
    ShowArriveParticle(true);
    gm->AddScore(hit.point);
    gm->RandomDirection();
    gm->MoveCamera();
    gm->SpawnNextStage();
}

void JumpPlayer::ShowArriveAtCenterAnim(bool show) {
    engine::Transform* ring = _transArriveCenter.get();
    if (!ring) return;
    if (!show) {
        if (_sequenceArriveCenter) _sequenceArriveCenter.Kill();
        ring->gameObject()->SetActive(false);
        return;
    }
    ring->setLocalScale(Vec3(0.2f));
    ring->setLocalPosition({0, 0.01f, 0});
    ring->setLocalEulerAngles({90, 0, 0});
    ring->gameObject()->SetActive(true);
    engine::render::Renderer* r = _renderArriveCenterTip.get();
    if (r) r->setColor(engine::Color(1, 1, 1, 1));
    if (_sequenceArriveCenter) _sequenceArriveCenter.Kill();  // a paused one would never run again
    engine::Handle<JumpPlayer> me(this);
    engine::Handle<engine::render::Renderer> ringRenderer(r);
    _sequenceArriveCenter = tw::NewSequence();
    // Scale and alpha run together for 0.5 seconds. Halfway, the linear scale is at 0.8, but
    // InQuad has covered just a quarter of its way, so alpha is still 1 - 0.8 * 0.25 = 0.8.
    _sequenceArriveCenter.Append(tw::ScaleTo(ring, 1.4f, 0.5f).SetEase(tw::Ease::Linear))
        .Join(tw::To([ringRenderer] { return ringRenderer ? ringRenderer->color().a : 0.0f; },
                     [ringRenderer](float a) {
                         if (!ringRenderer) return;
                         engine::Color c = ringRenderer->color();
                         c.a = a;
                         ringRenderer->setColor(c);
                     },
                     0.2f, 0.5f)
                  .SetEase(tw::Ease::InQuad))
        .OnComplete([me] {
            if (!me) return;
            if (me->_transArriveCenter) me->_transArriveCenter->gameObject()->SetActive(false);
            me->_sequenceArriveCenter = {};
        });
    _sequenceArriveCenter.SetLink(this);
}

void JumpPlayer::ShowJumpParticle(bool show) {
    if (_particleJump) _particleJump->SetActive(show);
}

void JumpPlayer::ShowArriveParticle(bool show) {
    engine::render::ParticleSystem* p = _particleArrive.get();
    if (!p) return;
    p->gameObject()->SetActive(show);
    if (show) p->Play();
}

void JumpPlayer::ShowPianoParticle(bool show) {
    if (_particlePiano) _particlePiano->SetActive(show);
}

void JumpPlayer::OnCollisionEnter(const engine::Collision& c) {
    GameMgr* gm = GameMgr::Instance();
    // Once the game is over, further contacts with the ground are ignored, so OnGameOver is not
    // called again from here.
    if (!gm || gm->IsGameOver || !c.gameObject || !c.gameObject->CompareTag("Jump_Ground")) return;
    gm->OnGameOver(0.3f);
}

}  // namespace MiniGamesJump
