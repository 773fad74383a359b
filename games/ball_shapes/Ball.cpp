#include "games/ball_shapes/Ball.h"

#include <algorithm>

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"

namespace MiniGamesBall {

namespace {
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool EndsWithSide(const std::string& s) { return !s.empty() && (s.back() == 'L' || s.back() == 'R'); }
}  // namespace

void Ball::Awake() {
    rg = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponentInChildren<engine::render::Renderer>(true);
    if (GameMgrBall* gm = GameMgrBall::Instance()) {
        _ballFireSpeed = gm->BallFireSpeed;
        _ballCrossSpeed = gm->BallCrossSpeed;
    }
}

void Ball::OnEnable() {
    if (spriteRenderer) spriteRenderer->setColor(engine::Color::White());
}

void Ball::SetDir(const engine::Vec3& position, engine::Vec2 dir, bool isCross) {
    if (TolvaneFrameWork::SoundMgr::Sound() && source && hitPickable) source->PlayOneShot(hitPickable);
    _isBack = false;
    _backSpeedX = 0;
    transform()->setPosition(position);
    if (engine::Rigidbody2D* body = rg.get()) {
        body->setSimulated(true);
        body->setPosition({position.x, position.y});
        body->setGravityScale(1);
        const float len = glm::length(dir);
        const engine::Vec2 unit = len > 0 ? dir / len : engine::Vec2(0, -1);
        body->setVelocity(unit * (isCross ? _ballCrossSpeed : _ballFireSpeed));
    }
    mLastCheckTime = engine::Time::time();
    mLastCheckPos = transform()->position();
}

void Ball::FixedUpdate() {
    engine::Rigidbody2D* body = rg.get();
    if (!body || !body->simulated()) return;
    if (_isBack) {
        // Rolling home along the floor: the return speed holds whatever the ball brushes.
        if (_backSpeedX != 0 && body->gravityScale() != 0) {
            engine::Vec2 v = body->velocity();
            v.x = _backSpeedX;
            body->setVelocity(v);
        }
        return;
    }
    const float now = engine::Time::time();
    if (now - mLastCheckTime > 1.5f) {
        const engine::Vec3 pos = transform()->position();
        if (glm::length(engine::Vec2(pos - mLastCheckPos)) < 0.05f)
            body->AddForce({static_cast<float>(engine::Random::Range(-1, 1)), 2}, engine::ForceMode2D::Impulse);
        mLastCheckTime = now;
        mLastCheckPos = pos;
    }
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (_isBack || !c.gameObject || !StartsWith(c.gameObject->name, "buttom")) return;
    if (spriteRenderer) spriteRenderer->setColor(_changeColor);
    _backSpeedX = transform()->position().x < 0 ? -kBackSpeed : kBackSpeed;
    if (rg) rg->setVelocity({_backSpeedX, 0});
    _isBack = true;
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !rg) return;
    if (EndsWithSide(other->gameObject()->name)) {
        rg->setGravityScale(0);
        rg->setVelocity({0, kChannelSpeed});
        _isBack = true;
        _backSpeedX = 0;
        return;
    }
    if (TolvaneFrameWork::SoundMgr::Sound() && source && hitBrick) source->PlayOneShot(hitBrick);
    rg->setVelocity({0, 0});
    rg->setGravityScale(0);
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm) return;
    if (PoolMgr* pool = gm->ObjectPoolManager.get()) pool->ReturnItem("Ball", gameObject());
    gm->ReleaseBall(gameObject());
}

}  // namespace MiniGamesBall
