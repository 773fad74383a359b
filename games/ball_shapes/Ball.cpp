/*
 * Carries a ball from launch, through its bounces, to the floor, a side channel and collection.
 * SetDir starts a flight; touching an object whose name begins with "buttom", or a side trigger,
 * sets `_isBack`, and from then on FixedUpdate holds the rolling speed instead of freeing stuck
 * balls. A trigger that is not a side one collects the ball into the pool. LeaveSolids runs in
 * each physics step and on contacts while the body is simulated.
 */
#include "games/ball_shapes/Ball.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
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

bool LeaveSolids(engine::Rigidbody2D& body, float radius) {
    engine::Transform* t = body.transform();
    const engine::Vec3 p3 = t->position();
    const engine::Vec2 p{p3.x, p3.y};
    // Leaves out the ball's own layer, so neither the ball itself nor others on that layer count
    // as solid.
    const uint32_t mask = ~(1u << body.gameObject()->layer);
    std::optional<engine::Collider2D::OutlineExit> out;
    // The tiny ray serves as a point test: a hit at distance 0 means the centre is already inside
    // that collider.
    for (const engine::RaycastHit2D& h : engine::Physics2D::RaycastAll(p, {0, 1}, 1e-4f, mask)) {
        if (h.distance > 0 || h.collider->isTrigger()) continue;
        // Of several overlaps the shallowest exit wins: 0.1 deep in one and 0.3 in another leaves
        // by the first.
        if (auto e = h.collider->NearestExit(p); e && (!out || e->depth < out->depth)) out = e;
    }
    if (!out) return false;
    const engine::Vec2 at = out->point + out->normal * radius;
    // Not out of one into another (a ball between a shape and a wall): then it stays for the
    // physics step to part them.
    for (const engine::RaycastHit2D& h : engine::Physics2D::RaycastAll(at, {0, 1}, 1e-4f, mask))
        if (h.distance <= 0 && !h.collider->isTrigger()) return false;
    // Transform and body are moved together so that the two do not disagree about where the ball
    // is.
    t->setPosition({at.x, at.y, p3.z});
    body.setPosition(at);
    return true;
}

void Ball::Awake() {
    rg = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponentInChildren<engine::render::Renderer>(true);
    if (GameMgrBall* gm = GameMgrBall::Instance()) {
        _ballFireSpeed = gm->BallFireSpeed;
        _ballCrossSpeed = gm->BallCrossSpeed;
    }
}

float Ball::Radius() const {
    const auto* c = GetComponent<engine::CircleCollider2D>();
    if (!c) return 0;
    const engine::Vec3 s = transform()->lossyScale();
    // The larger axis decides and mirroring is ignored: radius 0.25 at scale (-2, 1) gives 0.5.
    return c->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Ball::OnEnable() {
    // Takes off the floor colour left from an earlier flight when the object is used again.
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
        // Side channels and collection both leave gravity at 0, so a reused ball needs it back.
        body->setGravityScale(1);
        const float len = glm::length(dir);
        // A zero direction cannot be normalised, so such a ball drops straight down.
        const engine::Vec2 unit = len > 0 ? dir / len : engine::Vec2(0, -1);
        body->setVelocity(unit * (isCross ? _ballCrossSpeed : _ballFireSpeed));
    }
    // Restarts the stuck check from the launch point, so that a look from an earlier flight cannot
    // trigger a push.
    mLastCheckTime = engine::Time::time();
    mLastCheckPos = transform()->position();
}

void Ball::FixedUpdate() {
    engine::Rigidbody2D* body = rg.get();
    if (!body || !body->simulated()) return;
    LeaveSolids(*body, Radius());
    if (_isBack) {
        // Rolling home along the floor: the return speed holds whatever the ball brushes.
        if (_backSpeedX != 0 && body->gravityScale() != 0) {
            // Only x is forced, which leaves falling and bouncing to the physics. In a side
            // channel `_backSpeedX` is 0, so the upward speed is left alone.
            engine::Vec2 v = body->velocity();
            v.x = _backSpeedX;
            body->setVelocity(v);
        }
        return;
    }
    PushIfStuck(*body, mLastCheckTime, mLastCheckPos);
}

void PushIfStuck(engine::Rigidbody2D& body, float& lastTime, engine::Vec3& lastPos, float towardsMiddle) {
    const float now = engine::Time::time();
    if (now - lastTime <= 1.5f) return;
    const engine::Vec3 pos = body.transform()->position();
    if (glm::length(engine::Vec2(pos - lastPos)) < 0.05f) {
        // With `towardsMiddle` at 2, a ball at x = -3 is pushed by +2 and one at x = 3 by -2.
        const float x = towardsMiddle > 0 ? (pos.x < 0 ? towardsMiddle : -towardsMiddle)
                                          : static_cast<float>(engine::Random::Range(-1, 1));
        body.AddForce({x, 2}, engine::ForceMode2D::Impulse);
    }
    // The look is renewed whether or not a push was given, so pushes come more than 1.5 seconds
    // apart.
    lastTime = now;
    lastPos = pos;
}

void Ball::OnCollisionStay2D(const engine::Collision2D&) {
    if (rg && rg->simulated()) LeaveSolids(*rg, Radius());
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (rg && rg->simulated()) LeaveSolids(*rg, Radius());
    // Once the ball is returning, further floor contacts must not choose its side again.
    if (_isBack || !c.gameObject || !StartsWith(c.gameObject->name, "buttom")) return;
    if (spriteRenderer) spriteRenderer->setColor(_changeColor);
    // The ball rolls to the nearer side: x = -0.5 gives -4, and x = 0 counts as right.
    _backSpeedX = transform()->position().x < 0 ? -kBackSpeed : kBackSpeed;
    if (rg) rg->setVelocity({_backSpeedX, 0});
    _isBack = true;
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !rg) return;
    if (EndsWithSide(other->gameObject()->name)) {
        // Without gravity the climb keeps its full speed.
        rg->setGravityScale(0);
        rg->setVelocity({0, kChannelSpeed});
        _isBack = true;
        // Clearing this stops FixedUpdate from pushing the climbing ball sideways.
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
