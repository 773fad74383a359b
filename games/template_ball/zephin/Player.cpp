/*
 * Runs the launcher through one turn: aim, fire, collect. StartTurn subscribes to the swipe
 * events, Fire unsubscribes and starts the Volley coroutine, and each ball reports back through
 * HitFloor to OnBallBack, which calls TurnEnded when the last one is in. No new swipe is heard
 * until StartTurn is called again. The ball list should grow only between volleys, because the end
 * of a turn is found by comparing the returned balls with the list's size.
 */
#include "games/template_ball/zephin/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/zephin/Ball.h"
#include "games/template_ball/zephin/InputManager.h"
#include "games/template_ball/utils/TrajectoryDots.h"

namespace Brevan::Zephin {

using engine::Vec3;

void Player::SetUpTrajectoryDots() {
    ::Brevan::Utils::TrajectoryDots::Make(trajectoryDots, transform(), dotPrefab, numberOfDots, BallScale);
}

void Player::SetUpBalls() {
    for (auto& b : balls)
        if (b) engine::Destroy(b->gameObject());
    balls.clear();
    back_.clear();
    stopedBallsCount = 0;
    AddBall();
}

void Player::AddBall() {
    engine::GameObject* go = engine::World::Get().Instantiate(ballPrefab);
    Ball* ball = go ? go->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    go->transform()->setPosition(transform()->position());
    go->transform()->setLocalScale(Vec3(BallScale));
    // Kept inactive at the launcher until Volley switches it on.
    go->SetActive(false);
    engine::Handle<Player> self(this);
    ball->HitFloor = [self](Ball* b) {
        if (self) self->OnBallBack(b);
    };
    balls.emplace_back(ball);
}

void Player::StartTurn() {
    Attach();
    SetNRemainingBalls(static_cast<int>(balls.size()));
    DisplayNRemainingBalls(true);
    Vec3 p = transform()->position();
    const float half = transform()->localScale().x;
    // Keeps the launcher half a width inside: edges at -2.8 and 2.8 with half 0.5 allow -2.3 to
    // 2.3. The inner max keeps the upper bound from falling below the lower one on a very narrow
    // screen, which std::clamp does not allow.
    p.x = std::clamp(p.x, ScreenRect.xMin() + half, std::max(ScreenRect.xMin() + half, ScreenRect.xMax() - half));
    p.z = 0;
    transform()->setPosition(p);
}

void Player::DisplayPlayer(bool show) {
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(show);
}

void Player::DisplayNRemainingBalls(bool show) {
    if (nRemainingBalls) nRemainingBalls->gameObject()->SetActive(show);
}

void Player::SetNRemainingBalls(int n) {
    if (nRemainingBalls) nRemainingBalls->text = std::to_string(n);
}

void Player::Attach() {
    // A second subscription would overwrite the stored ids, and the first listeners could then
    // never be removed.
    if (attached_) return;
    attached_ = true;
    engine::Handle<Player> self(this);
    started_ = InputManager::OnSwipeStarted.AddListener([self](Vec3 at) {
        if (self) self->StartAiming(at);
    });
    swiped_ = InputManager::OnSwipe.AddListener([self](Vec3 pull) {
        if (self) self->Aim(pull);
    });
    ended_ = InputManager::OnSwipeEnded.AddListener([self](Vec3 pull) {
        if (self) self->Fire(pull);
    });
}

void Player::Detach() {
    if (!attached_) return;
    attached_ = false;
    InputManager::OnSwipeStarted.RemoveListener(started_);
    InputManager::OnSwipe.RemoveListener(swiped_);
    InputManager::OnSwipeEnded.RemoveListener(ended_);
}

void Player::OnDestroy() { Detach(); }

void Player::StartAiming(Vec3) {
    for (auto& d : trajectoryDots) {
        if (!d) continue;
        d->setPosition(transform()->position());
        d->gameObject()->SetActive(true);
    }
}

void Player::Aim(Vec3 pull) {
    if (!std::isfinite(pull.x) || !std::isfinite(pull.y)) return;  // no way to show
    ::Brevan::Utils::TrajectoryDots::Lay(trajectoryDots, transform()->position(), pull);
}

bool Player::Fires(Vec3 pull) const {
    pull.z = 0;
    const float length = std::hypot(pull.x, pull.y);
    // A pull that is no number (a pointer beyond the float range) has no angle to fire along.
    if (!std::isfinite(length) || length <= 0) return false;
    // Angle from straight up: a pull of (1, 1) gives 45 degrees. With offsetRotation 10 the limit
    // is 80, so (1, 0.1), about 84, is refused, as is every downward pull.
    const float fromUp = std::acos(std::clamp(pull.y / length, -1.0f, 1.0f)) * engine::kRad2Deg;
    if (fromUp > 90 - offsetRotation) return false;
    const Vec3 p = transform()->position();
    // StartTurn may park the launcher exactly one scale width from the edge; the threshold makes
    // that spot count as being at the wall despite rounding.
    const float reach = transform()->localScale().x + threshold;
    if (pull.x < 0 && std::fabs(p.x - ScreenRect.xMin()) < reach) return false;
    if (pull.x > 0 && std::fabs(ScreenRect.xMax() - p.x) < reach) return false;
    return true;
}

// The dots go even when the swipe is refused, but the listeners stay, so the next press aims
// again.
bool Player::Fire(Vec3 pull) {
    for (auto& d : trajectoryDots)
        if (d) d->gameObject()->SetActive(false);
    if (!Fires(pull)) return false;
    Detach();
    DisplayPlayer(false);
    stopedBallsCount = 0;
    back_.clear();
    pull.z = 0;
    ++volleys_;
    // Fires has already refused zero and non-finite lengths, so this division gives a unit vector.
    StartCoroutine(Volley(pull / std::hypot(pull.x, pull.y)));
    return true;
}

engine::Routine Player::Volley(Vec3 direction) {
    // Taken once, because the first ball to land moves the launcher while later balls may still be
    // waiting to leave from the old place.
    const Vec3 from = transform()->position();
    // A copy, so changes to the list during the waits cannot upset the loop.
    const std::vector<engine::Handle<Ball>> volley = balls;
    const int64_t number = volleys_;
    for (size_t i = 0; i < volley.size(); ++i) {
        if (Ball* b = volley[i].get()) {
            b->transform()->setPosition(from);
            b->gameObject()->SetActive(true);
            b->Direction = direction;
            b->Speed = Speed;
        }
        // Balls still to leave: a volley of three shows 2, 1, 0.
        SetNRemainingBalls(static_cast<int>(volley.size() - 1 - i));
        co_await engine::WaitSeconds(SpawnFrequency);
    }
    // With every ball back already (one fell straight back) the turn is over: the speed-up's
    // count would run into the next aim. Once the next turn shows its count, this volley leaves
    // the label alone.
    const auto nextTurn = [this, number] { return number != volleys_ || attached_; };
    if (FireEnded && !nextTurn() && !AllBallsStoped()) FireEnded();
    co_await engine::WaitSeconds(2 * SpawnFrequency);
    if (!nextTurn()) DisplayNRemainingBalls(false);
}

void Player::OnBallBack(Ball* ball) {
    // Each ball of the list counts once per volley, so the turn ends exactly once.
    if (!ball || std::find(balls.begin(), balls.end(), ball) == balls.end()) return;
    if (std::find(back_.begin(), back_.end(), ball) != back_.end()) return;
    back_.emplace_back(ball);
    ball->gameObject()->SetActive(false);
    // The first ball back sets the launcher's new place; the later ones are moved onto it below.
    if (stopedBallsCount == 0) {
        transform()->setPosition({ball->transform()->position().x, transform()->position().y, 0});
        DisplayPlayer(true);
    }
    ball->transform()->setPosition(transform()->position());
    ++stopedBallsCount;
    // Called last, when ball and count are settled, since the handler may begin the next turn.
    if (AllBallsStoped() && TurnEnded) TurnEnded();
}

}  // namespace Brevan::Zephin
