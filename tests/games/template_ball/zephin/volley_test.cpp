// The launcher, the balls, the bricks and the pickups: which swipes fire, the aiming dots, the
// volley and the count label, the launcher moving to the first ball back, each ball counted
// once, bounces, pickups passed through, corners, and the nudge after 15 s of walls only.
#include <gtest/gtest.h>

#include <cmath>

#include "MoruFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace moru_test;
using engine::Vec3;

TEST_F(MoruTest, WhichSwipesFire) {
    Open();
    struct Case {
        float x;  // where the launcher stands
        Vec3 pull;
        bool fires;
    };
    const float left = gm->screenRect.xMin() + player->transform()->localScale().x;  // as far left as it goes
    const Case cases[] = {
        {0, {0, 1, 0}, true},      {0, {0, -1, 0}, false},    // up, down
        {0, {1, 0, 0}, false},     {0, {1, 0.2f, 0}, true},    // sideways beyond the cone (80 degrees), just inside
        {0, {0, 0, 0}, false},                                 // a press without a drag
        {left, {-1, 1, 0}, false}, {left, {1, 1, 0}, true},    // at the left edge: not further left
        {left + 0.1f, {-1, 1, 0}, true},
        // A pointer beyond the float range: no angle to fire along.
        {0, {std::nanf(""), std::nanf(""), 0}, false},         {0, {INFINITY, 1, 0}, false},
        {0, {0, INFINITY, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.pull.x << "," << c.pull.y);
        player->transform()->setPosition({c.x, gm->bottomLimit.y, 0});
        EXPECT_EQ(player->Fires(c.pull), c.fires);
    }
    // A refused swipe keeps the player aiming.
    player->transform()->setPosition(gm->bottomLimit);
    EXPECT_FALSE(player->Fire({0, -1, 0}));
    EXPECT_TRUE(player->aiming());
    // Nor does such a pull move the dots anywhere.
    player->StartAiming({0, 0, 0});
    player->Aim({std::nanf(""), std::nanf(""), 0});
    for (auto& d : player->trajectoryDots) EXPECT_TRUE(std::isfinite(d->position().x));
}

TEST_F(MoruTest, PullBackToAimDotsFollowAndAPressWithoutDragFiresNothing) {
    Open();
    engine::render::Camera* cam = engine::render::Camera::main();
    auto screen = [cam](Vec3 world) {
        Vec3 p = cam->WorldToScreenPoint(world);
        return engine::Vec2(p.x, p.y);
    };
    engine::input::InjectPointerDown(0, screen({0, 0, 0}));
    Frames(1);
    for (auto& d : player->trajectoryDots) {
        EXPECT_TRUE(d->gameObject()->activeSelf());
        EXPECT_NEAR(glm::length(d->position() - player->transform()->position()), 0, 1e-4f);
    }
    engine::input::InjectPointerMove(0, screen({-1, -2, 0}));  // pulled down and left: aims up and right
    Frames(1);
    const Vec3 last = player->trajectoryDots.back()->position() - player->transform()->position();
    EXPECT_NEAR(last.x, 1, 1e-3f);
    EXPECT_NEAR(last.y, 2, 1e-3f);
    const Vec3 first = player->trajectoryDots.front()->position() - player->transform()->position();
    EXPECT_NEAR(first.y, 0.2f, 1e-3f);  // 10 % of the pull
    engine::input::InjectPointerMove(0, screen({0, 0, 0}));
    Frames(1);
    engine::input::InjectPointerUp(0, screen({0, 0, 0}));
    Frames(1);
    EXPECT_TRUE(player->aiming());  // nothing fired: aim again at once
    for (auto& d : player->trajectoryDots) EXPECT_FALSE(d->gameObject()->activeSelf());

    engine::input::InjectPointerDown(0, screen({0, 0, 0}));
    Frames(1);
    engine::input::InjectPointerUp(0, screen({0.2f, -1, 0}));
    Frames(1);
    EXPECT_FALSE(player->aiming());
    EXPECT_TRUE(player->balls.front()->gameObject()->activeSelf());
}

TEST_F(MoruTest, APressOnAWidgetNeitherAimsNorFiresOneOnTheCountersDoes) {
    Open();
    auto ballOut = [this] { return player->balls.front()->gameObject()->activeSelf(); };
    // The sound switch (top right), pulled far down and let go off it: the switch's press only.
    engine::input::InjectPointerDown(0, {654, 1214});
    Frames(1);
    engine::input::InjectPointerMove(0, {600, 700});
    Frames(1);
    for (auto& d : player->trajectoryDots) EXPECT_FALSE(d->gameObject()->activeSelf());
    engine::input::InjectPointerUp(0, {600, 700});
    Frames(1);
    EXPECT_TRUE(player->aiming());
    EXPECT_FALSE(ballOut());
    // The best-score pill only shows: a pull from it fires.
    engine::input::InjectPointerDown(0, {260, 1104});
    Frames(1);
    engine::input::InjectPointerUp(0, {250, 700});
    Frames(1);
    EXPECT_FALSE(player->aiming());
    EXPECT_TRUE(ballOut());
}

TEST_F(MoruTest, APressThePauseTookBackFiresNothingAndHidesTheDots) {
    Open();
    engine::input::InjectPointerDown(0, {360, 900});
    Frames(1);
    engine::input::InjectPointerMove(0, {330, 500});
    Frames(1);
    ASSERT_TRUE(player->trajectoryDots.front()->gameObject()->activeSelf());
    engine::input::InjectPointerCancel(0);
    Frames(1);
    EXPECT_TRUE(player->aiming());
    EXPECT_FALSE(player->balls.front()->gameObject()->activeSelf());
    for (auto& d : player->trajectoryDots) EXPECT_FALSE(d->gameObject()->activeSelf());
    Frames(5);
    EXPECT_TRUE(player->aiming());
}

TEST_F(MoruTest, VolleyCountsDownAndHidesTheLabelAfterTwoIntervals) {
    Open();
    engine::render::TextRenderer* label = player->nRemainingBalls.get();
    EXPECT_EQ(label->text, "1");
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // Sideways, so the ball stays out a while.
    ASSERT_TRUE(player->Fire({1, 0.3f, 0}));
    EXPECT_EQ(label->text, "0");
    EXPECT_FALSE(player->spriteRenderer->gameObject()->activeSelf());
    bool fired = false;
    player->FireEnded = [&fired] { fired = true; };
    Frames(15);  // 0.25 s
    EXPECT_TRUE(fired);
    Frames(29);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    Frames(2);  // 2 x 0.25 s after the last ball left
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(MoruTest, LauncherGoesToTheFirstBallBackAndEachBallCountsOnce) {
    Open();
    player->AddBall();
    player->AddBall();
    int ended = 0;
    player->TurnEnded = [&ended] { ++ended; };
    ASSERT_TRUE(player->Fire({0, 1, 0}));
    Frames(40);  // all three left
    engine::Collider2D* floor = gm->bottomWall.get();
    Ball* a = player->balls[0].get();
    Ball* b = player->balls[1].get();
    Ball* c = player->balls[2].get();
    b->transform()->setPosition({1.5f, 0, 0});
    b->OnTriggerEnter2D(floor);
    EXPECT_NEAR(player->transform()->position().x, 1.5f, 1e-5f);
    EXPECT_TRUE(player->spriteRenderer->gameObject()->activeSelf());
    // The same ball again (two floor contacts at once, or a late one): not counted twice.
    b->HitFloor(b);
    EXPECT_EQ(player->stopedBallsCount, 1);
    a->transform()->setPosition({-1, 0, 0});
    a->OnTriggerEnter2D(floor);
    EXPECT_NEAR(player->transform()->position().x, 1.5f, 1e-5f);  // the first one back decides
    EXPECT_EQ(ended, 0);
    c->OnTriggerEnter2D(floor);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(MoruTest, ABallWearsABrickDownAndRunsThroughAPickup) {
    Open();
    // Straight above the launcher: a pickup, then a brick of 5.
    player->transform()->setPosition({gm->GridPosition(3, 0).x, gm->bottomLimit.y, 0});
    AddBall* pickup = Pickup(3, 6);
    engine::Handle<AddBall> pickupAlive(pickup);
    const float pickupY = pickup->transform()->position().y;
    Cell* brick = Brick(3, 2, 5);
    const engine::Color before = brick->Color();
    ASSERT_TRUE(player->Fire({0, 1, 0}));
    Ball* ball = player->balls.front().get();
    bool pastPickup = false;
    for (int i = 0; i < 240 && brick->Count() == 5; ++i) {
        Frames(1);
        if (ball->transform()->position().y > pickupY + 0.5f && !pastPickup) {
            pastPickup = true;
            EXPECT_NEAR(ball->Direction.x, 0, 1e-6f);  // neither turned nor slowed
            EXPECT_NEAR(ball->Direction.y, 1, 1e-6f);
        }
    }
    EXPECT_TRUE(pastPickup);
    EXPECT_EQ(brick->Count(), 4);
    EXPECT_NE(brick->Color(), before);
    EXPECT_LT(ball->Direction.y, 0);  // bounced back down
    EXPECT_FALSE(pickupAlive);
    EXPECT_EQ(gm->ballToAddCount, 1);
    ASSERT_GT(UntilAiming(), 0);
    EXPECT_EQ(player->balls.size(), 2u);
}

TEST_F(MoruTest, ABrickHitAtOneIsGoneAndItsPictureSqueezes) {
    Open();
    Cell* brick = Brick(1, 3, 2);
    engine::Handle<Cell> alive(brick);
    engine::Transform* picture = brick->spriteRenderer->transform();
    const Vec3 rest = picture->localScale();
    brick->BallHit(nullptr);
    Frames(3);  // half of the 0.1 s squeeze
    EXPECT_LT(picture->localScale().x, rest.x * 0.95f);
    Frames(4);
    EXPECT_FLOAT_EQ(picture->localScale().x, rest.x);
    int gone = 0;
    brick->AddOnDestroyedByBall([&gone](Cell*) { ++gone; });
    // Two balls hit it in one step: it is gone once, and its collider at once.
    struct TwoHits : engine::Component {
        engine::Handle<Cell> cell;
        bool colliderOff = false;
        void Update() override {
            if (!cell) return;
            cell->BallHit(nullptr);
            cell->BallHit(nullptr);
            colliderOff = !cell->GetComponent<engine::Collider2D>()->enabled();
            cell.reset();
        }
    };
    auto* hits = engine::GameObject::Create("Hits")->AddComponent<TwoHits>();
    hits->cell = brick;
    Frames(1);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(hits->colliderOff);
    EXPECT_FALSE(alive);
}

TEST_F(MoruTest, ABallIntoACornerComesBackOut) {
    Open();
    Ball* ball = player->balls.front().get();
    // Steeply up into the top wall just beside the left one: the bounce would carry it into the
    // left wall within one step.
    const float left = gm->leftWall->transform()->position().x + 0.05f, top = gm->topWall->transform()->position().y - 0.05f;
    ball->transform()->setPosition({left + 0.07f, top - 0.35f, 0});
    ball->Direction = glm::normalize(Vec3(-0.2f, 1, 0));
    ball->Speed = 10;
    ball->gameObject()->SetActive(true);
    Frames(12);
    const Vec3 p = ball->transform()->position();
    EXPECT_GT(p.x, left);
    EXPECT_LT(p.y, top);
    EXPECT_GT(ball->Direction.x, 0);
    EXPECT_LT(ball->Direction.y, 0);
}

TEST_F(MoruTest, OnlyWallsForFifteenSecondsNudgesTheBallDown) {
    Open();
    Ball* ball = player->balls.front().get();
    ball->transform()->setPosition({0, 0, 0});
    ball->Direction = {1, 0, 0};
    ball->Speed = 10;
    ball->gameObject()->SetActive(true);
    Frames(14 * 60);
    EXPECT_FLOAT_EQ(ball->Direction.y, 0);
    Frames(90);
    EXPECT_NEAR(ball->Direction.y, -0.1f, 1e-5f);
}

}  // namespace

namespace {

using namespace moru_test;

TEST_F(MoruTest, ASteepBallLandsWhereverItsStepsFallAgainstTheFloor) {
    Open();
    // A step of 0.2 is longer than the floor and the ball's circle together: for some of these
    // starting heights no step ends with the two overlapping.
    const float floorTop = gm->bottomWall->transform()->position().y + 0.05f;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        Ball* ball = player->balls.front().get();
        int landed = 0;
        ball->HitFloor = [&landed](Ball* b) {
            ++landed;
            b->gameObject()->SetActive(false);
        };
        ball->transform()->setPosition({0.3f, floorTop + 1 + 0.021f * static_cast<float>(i), 0});
        ball->Direction = glm::normalize(engine::Vec3(0.05f, -1, 0));
        ball->Speed = 10;
        ball->gameObject()->SetActive(true);
        Frames(40);
        EXPECT_EQ(landed, 1);
        EXPECT_GT(ball->transform()->position().y, floorTop - 0.4f);
    }
}

}  // namespace
