/*
 * Keeps the balls of the chain in order and lays them out along the trail the head leaves. Each
 * frame this object moves to the head, the trail is extended to the head's position, the balls
 * behind are placed on it, and distance climbed is turned into points. When the head is consumed,
 * the trail is trimmed and the next ball is promoted. The order of `balls` is the order in the
 * chain, and mainBall_ should be its front except while a hit is being handled.
 */
#include "games/snake_blocks/BallSnake.h"

#include <cmath>
#include <string>

#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/ChainTrail.h"
#include "games/snake_blocks/Factories.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/Spawner.h"

namespace MiniGames::Snake2 {

using engine::Vec3;

void BallSnake::Awake() { ClaimInstance(this); }

void BallSnake::OnDestroy() { ReleaseInstance(this); }

void BallSnake::Start() {
    LaunchSnake(transform()->position());
    _posY = transform()->position().y;
    const Spawner* spawner = Spawner::Instance();
    // A point is due every seven cell heights: 14 units with the fallback height of 2.
    _distPerScore = (spawner ? spawner->cellSize.y : 2.0f) * 7;
}

void BallSnake::CreateBalls(int n) {
    BallFactory* factory = BallFactory::Instance();
    if (!factory) return;
    for (int i = 0; i < n; ++i) {
        Ball* ball = factory->CreateBall();
        if (!ball) return;
        ball->SetBallSnake(this);
        ball->SetDrawn(true);  // a pooled ball may come back undrawn
        // Steering and collider stay off until SetMainBall picks the ball as head.
        if (BallMovement* m = ball->movementController.get()) m->setActive(false);
        balls.emplace_back(ball);
    }
}

bool BallSnake::CanHit(const Ball* ball) const { return ball && mainBall_.get() == ball; }

void BallSnake::LaunchSnake(const Vec3& position) {
    points.clear();
    balls.clear();
    CreateBalls(startBallCount);
    SetMainBall();
    if (Ball* head = mainBall_.get())
        if (BallMovement* m = head->movementController.get()) {
            // SetMainBall has already made the head active at its old place, so it is moved and
            // then activated again to reset its drag reference.
            m->setPosition_Physical(position);
            m->setActive(true);  // measures from the launch position
        }
    points.assign(2, position);
    // The balls behind wait at the launch position, and the label shows, before play starts.
    UpdateSnake();
    UpdateText();
}

void BallSnake::SetMainBall() {
    if (balls.empty()) return;
    mainBall_ = balls.front();
    Ball* head = mainBall_.get();
    // UpdateSnake skips the front ball when it sets visibility, so a ball promoted while undrawn
    // has to be turned on here.
    if (head) head->SetDrawn(true);
    if (BallManager* bm = BallManager::Instance()) bm->SetMainBall(head);
    if (head && head->movementController) head->movementController->setActive(true);
}

// UpdateText goes before UpdateScoreByDis, because it moves this object to the head and the score
// is measured from this object's height.
void BallSnake::LateUpdate() {
    if (GameController::IsPauseGame) return;
    UpdateText();
    UpdateSnake();
    UpdateScoreByDis();
}

void BallSnake::UpdateText() {
    if (engine::render::TextRenderer* label = valueTextComponent.get()) {
        label->setEnabled(BallCount() > 0);
        // The number counts the balls behind the head: a chain of 10 shows 9.
        label->text = std::to_string(BallCount() - 1);
    }
    if (Ball* head = mainBall_.get()) transform()->setPosition(head->transform()->position());
}

void BallSnake::UpdateSnake() {
    if (points.empty()) return;
    Ball* head = mainBall_.get();
    if (!head) return;
    chain::FollowHead(points, head->transform()->position(), trailResolution);
    const int count = BallCount();
    // The buffer only grows, so it can be longer than the chain; only the first `count` entries
    // are used.
    if (static_cast<int>(layout_.size()) < count) layout_.resize(static_cast<size_t>(count));
    chain::LayOut(points, spacing, count, layout_);
    // A long chain hangs far below the view: the balls well outside it are not drawn.
    const engine::render::Camera* cam = engine::render::Camera::main();
    // The bounds test holds only for an orthographic camera without rotation; with any other, or
    // none, every ball is drawn.
    const bool view = cam && cam->orthographic && cam->transform()->rotation() == engine::Quat(1, 0, 0, 0);
    Vec3 centre{0};
    engine::Vec2 reach{0};
    if (view) {
        constexpr float kMargin = 2;  // a ball and its shadow, and more than a step's move
        centre = cam->transform()->position();
        // An orthographic size of 5 and an aspect of 0.5 reach 4.5 units sideways and 7 up and
        // down from the centre.
        reach = {cam->orthographicSize * cam->aspect() + kMargin, cam->orthographicSize + kMargin};
    }
    // Starts at 1 because the head moves by its own body.
    for (int b = 1; b < count; ++b)
        if (Ball* ball = balls[static_cast<size_t>(b)].get()) {
            const Vec3& at = layout_[static_cast<size_t>(b)];
            ball->transform()->setPosition(at);
            ball->SetDrawn(!view || (std::fabs(at.x - centre.x) < reach.x && std::fabs(at.y - centre.y) < reach.y));
        }
}

void BallSnake::UpdateScoreByDis() {
    if (transform()->position().y - _posY > _distPerScore) {
        // The mark advances by the fixed distance, not to the current height, so the remainder
        // counts towards the next point: from 0, passing 14 at 14.3 sets it to 14. At most one
        // point is given per call.
        _posY += _distPerScore;
        if (ScoreManager* s = ScoreManager::Instance()) s->AddScore(1);
    }
}

// Refuses any ball but the head. The layout is refreshed first so that the next ball's position,
// read below, is up to date.
bool BallSnake::Hit(Ball* ball, Block* /*block*/) {
    if (!CanHit(ball)) return false;
    UpdateSnake();
    const Vec3 consumed = balls.empty() || !balls.front() ? Vec3(0) : balls.front()->transform()->position();
    if (!balls.empty()) balls.erase(balls.begin());
    if (balls.empty()) {
        if (GameController* gc = GameController::Instance())
            gc->GameOver(ScoreManager::Instance() ? ScoreManager::Instance()->Score() : 0);
    } else {
        const Vec3 next = balls.front() ? balls.front()->transform()->position() : consumed;
        const Vec3 first = chain::TrimForNewHead(points, consumed, next);
        // mainBall_ still refers to the consumed ball here, so moving it to the trimmed trail's
        // start makes the following UpdateSnake lay the rest out from there. Promoting the new
        // head before that call would change which ball the trail follows.
        ball->transform()->setPosition(first);
        UpdateSnake();
        SetMainBall();
    }
    if (TolvaneFrameWork::SoundMgr::Sound() && source && hitBrick) source->PlayOneShot(hitBrick);
    return true;
}

void BallSnake::ChangeMode(bool isNoLimitMode) {
    for (auto& h : balls)
        if (Ball* b = h.get()) b->ChangeMode(isNoLimitMode);
}

}  // namespace MiniGames::Snake2
