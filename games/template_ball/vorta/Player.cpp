/*
 * Aims the turret and feeds it balls from a pool. Awake fills _queueUnusedBall, Fire takes balls
 * from the front and switches them on, and OnFinishedUse brings a ball back to the end through
 * OnBallBack. While shooting_ is set, Update fires at the interval and only then turns to the
 * pointer, so a shot leaves along the aim set before this frame's turn.
 */
#include "games/template_ball/vorta/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/vorta/Ball.h"
#include "games/template_ball/vorta/Constants.h"
#include "games/template_ball/utils/CameraTools.h"
#include "games/template_ball/utils/TrajectoryDots.h"

namespace Brevan::Vorta {

using engine::Vec3;

void Player::Awake() {
    if (!gfx)
        if (engine::Transform* g = transform()->Find("gfx")) gfx = g;
    for (int i = 0; i < kQueueSize; ++i)
        if (Ball* b = MakeBall(i)) _queueUnusedBall.emplace_back(b);
}

Ball* Player::MakeBall(int index) {
    engine::GameObject* go = engine::World::Get().Instantiate(ballPrefab);
    Ball* ball = go ? go->GetComponent<Ball>() : nullptr;
    if (!ball) return nullptr;
    ++made_;
    go->name = "ball_" + std::to_string(index);
    go->transform()->setPosition({0, 0, 0});
    ball->Direction = gfx ? gfx->right() : Vec3(1, 0, 0);
    ball->Speed = Speed;
    engine::Handle<Player> self(this);
    ball->OnFinishedUse = [self](Ball* b) {
        if (self) self->OnBallBack(b);
    };
    go->SetActive(false);
    return ball;
}

void Player::OnBallBack(Ball* ball) {
    if (!ball) return;
    ball->gameObject()->SetActive(false);
    // Queued twice, a ball could be handed out again by Fire while it is still in flight.
    if (std::find(_queueUnusedBall.begin(), _queueUnusedBall.end(), ball) == _queueUnusedBall.end())
        _queueUnusedBall.emplace_back(ball);
}

void Player::SetUpTrajectoryDots() {
    ::Brevan::Utils::TrajectoryDots::Make(trajectoryDots, transform(), dotPrefab, numberOfDots, BallScale);
}

void Player::SetLevel(int n) {
    if (level) level->text = "Lv. " + std::to_string(n);
}

Ball* Player::Fire() {
    Ball* ball = nullptr;
    // A ball destroyed while it waited comes out as null; it is dropped and the next one is tried.
    while (!ball && !_queueUnusedBall.empty()) {
        ball = _queueUnusedBall.front().get();
        _queueUnusedBall.pop_front();
    }
    // With no ball waiting a new one is made, and it joins the queue when it comes back, so the
    // pool grows with the number of balls in flight.
    if (!ball) ball = MakeBall(101);
    if (!ball) return nullptr;
    engine::Transform* t = ball->transform();
    t->setPosition({0, 0, 0});
    t->setLocalScale(Vec3(BallScale * 0.25f));
    ball->Direction = gfx ? gfx->right() : Vec3(1, 0, 0);
    ball->Speed = Speed;
    ball->checkCollision = true;
    ball->timer = 0;
    // Switched on last, so the ball never flies with the direction or the collision flag of its
    // previous use.
    ball->gameObject()->SetActive(true);
    return ball;
}

void Player::TurnTo(Vec3 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // no angle to turn to: it keeps its aim
    // The angle is measured from the world's origin, where StartGame puts the turret and Fire
    // starts the balls: a pointer at (1, 1) gives 45 degrees.
    if (gfx) gfx->setEulerAngles({0, 0, std::atan2(p.y, p.x) * engine::kRad2Deg});
    ::Brevan::Utils::TrajectoryDots::Lay(trajectoryDots, transform()->position(), p - transform()->position());
}

void Player::Update() {
    if (!shooting_) return;
    timer += engine::Time::deltaTime();
    if (timer >= SpawnFrequency) {
        timer = 0;
        Fire();
    }
    TurnTo(::Brevan::Utils::CameraTools::PointerWorld());
}

void Player::FixedUpdate() {
    // A body at rest can fall asleep, so it is woken again to stay active for the trigger below.
    if (auto* body = GetComponent<engine::Rigidbody2D>(); body && !body->IsAwake()) body->WakeUp();
}

void Player::OnTriggerEnter2D(engine::Collider2D* other) {
    // Whatever enters without the Pickable tag counts as a brick and is reported, so another kind
    // of object that can touch the turret needs that tag.
    if (!other || other->gameObject()->CompareTag(Constants::Pickable)) return;
    if (CollisionWithCell) CollisionWithCell();
}

}  // namespace Brevan::Vorta
