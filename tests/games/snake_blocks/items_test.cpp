// Blocks, triggers, pickups and walls against the head, the pools behind them and the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SnakeFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "games/snake_blocks/Cameras.h"

namespace {

using namespace snake_test;
using engine::Vec3;

class SnakeItems : public SnakeTest {
protected:
    void SetUp() override {
        SnakeTest::SetUp();
        Play();
        HoldCourse();
        ClearCourse();
        Frames(12);  // the cool-down that starts the game has run out
    }
    // A block out of the head's way: the test reports its contacts itself.
    Block* Above(int value, bool trigger = false) { return PutBlock(HeadAt() + Vec3(50, 3, 0), value, trigger); }
};

TEST_F(SnakeItems, OnlyTheHeadClimbingIntoTheUndersideHits) {
    struct Case {
        Vec3 normal;
        bool hits;
    };
    // Normals as the block sees them: from the ball towards the block.
    for (Case c : {Case{{0, 1, 0}, true}, Case{{0.6f, 0.8f, 0}, true}, Case{{-0.7f, 0.71f, 0}, true},
                   Case{{0.71f, 0.7f, 0}, false}, Case{{1, 0, 0}, false}, Case{{0, -1, 0}, false},
                   Case{{0.7071f, 0.7071f, 0}, false}}) {
        Block* b = Above(3);
        const int balls = chain->BallCount(), score = Score();
        Touch(b, c.normal);
        EXPECT_EQ(chain->BallCount(), c.hits ? balls - 1 : balls) << c.normal.x << "," << c.normal.y;
        EXPECT_EQ(b->Value(), c.hits ? 2 : 3);
        EXPECT_EQ(Score(), c.hits ? score + 1 : score);
        b->DestroyPoolInstance();
        Frames(12);
    }
}

TEST_F(SnakeItems, TheCoolDownLetsOneBallGoEveryPointOneFiveSeconds) {
    Block* b = Above(9);
    Touch(b, {0, 1, 0});
    EXPECT_EQ(b->Value(), 8);
    // The next head, within 0.15 s of physics steps: nothing.
    Touch(b, {0, 1, 0});
    Frames(8);  // 0.133 s: 6 steps of 0.02
    Touch(b, {0, 1, 0});
    EXPECT_EQ(b->Value(), 8);
    Frames(2);  // 0.167 s
    Touch(b, {0, 1, 0});
    EXPECT_EQ(b->Value(), 7);
    // A ball behind the head does not hit.
    Frames(12);
    engine::Collision c;
    Ball* tail = chain->balls.back().get();
    c.gameObject = tail->gameObject();
    c.contacts.push_back({tail->transform()->position(), {0, 1, 0}, 0});
    b->UpdateCollision(c);
    EXPECT_EQ(b->Value(), 7);
}

TEST_F(SnakeItems, AChainOfTwoAgainstABlockOfThreeEndsTheGameAndLeavesOne) {
    while (chain->BallCount() > 2) {
        Touch(Above(1), {0, 1, 0});
        Frames(12);
    }
    const int score = Score();
    EXPECT_EQ(chain->valueTextComponent->text, "1");
    Block* b = Above(3);
    Touch(b, {0, 1, 0});
    Frames(12);
    EXPECT_EQ(chain->valueTextComponent->text, "0");
    Touch(b, {0, 1, 0});
    EXPECT_EQ(chain->BallCount(), 0);
    EXPECT_EQ(b->Value(), 1);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(Score(), score + 2);
    Frames(2);
    EXPECT_FALSE(chain->valueTextComponent->enabled());
    EXPECT_EQ(BallManager::Instance()->MainBall(), nullptr);  // the camera stands still
}

TEST_F(SnakeItems, ATriggerBlockStartsNoLimitModeAndThenBlocksAreSmashed) {
    chain->CreateBalls(25);
    Frames(1);
    Block* trigger = Above(25, true);
    EXPECT_TRUE(trigger->_goTextNoLimitMode->activeSelf());
    for (int i = 0; i < 25; ++i) {
        ASSERT_FALSE(gc->IsNoLimitMode()) << i;
        Touch(trigger, {0, 1, 0});
        Frames(10);
    }
    EXPECT_TRUE(gc->IsNoLimitMode());
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(trigger->IsNoLimitMode());
    // A ball handed out now is red from the start.
    chain->CreateBalls(1);
    EXPECT_EQ(chain->balls.back()->Tint(), Ball::kNoLimitTint);

    const int balls = chain->BallCount(), score = Score();
    Block* b = Above(17);
    Touch(b, {0, 1, 0});
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(chain->BallCount(), balls);
    EXPECT_EQ(Score(), score + 17);
    // The head climbs at 12 units a second.
    const float y = HeadAt().y;
    Frames(30);
    EXPECT_NEAR(HeadAt().y - y, 6, 0.3f);
}

TEST_F(SnakeItems, APickupAddsBallsThatWaitAtTheTrailsEnd) {
    BallItem* p = BallItemFactory::Instance()->CreateBallItem();
    p->setValue(5);
    EXPECT_EQ(p->valueTextComponent->text, "5");
    p->transform()->setPosition(HeadAt() + Vec3(0, 2, 0));
    const int balls = chain->BallCount();
    Frames(30);  // the head climbs into it
    EXPECT_EQ(chain->BallCount(), balls + 5);
    EXPECT_TRUE(p->PoolInstanceIsDestroyed());
    const Vec3 tail = chain->points.back();
    EXPECT_EQ(chain->balls.back()->transform()->position(), tail);
    Frames(60);
    // Joined the line by now: the last ball is (count - 1) spacings below the head.
    EXPECT_NEAR(chain->balls.back()->transform()->position().y, HeadAt().y - 0.75f * (chain->BallCount() - 1), 0.12f);
}

// A long chain hangs far below the view: its balls there are not drawn (their pieces are not in
// the cameras' list and not drawn between the steps), and each ball the chain brings back into
// view is drawn again, where it is laid out.
TEST_F(SnakeItems, TheBallsOfALongChainFarBelowTheViewAreNotDrawnAndComeBackWhenInView) {
    const size_t listedShort = engine::render::Renderer::All().size();
    chain->CreateBalls(60);
    Frames(600);  // the new balls have left the launch point and hang behind the head
    const engine::render::Camera* cam = engine::render::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto check = [&](const char* when) {
        const Vec3 centre = cam->transform()->position();
        const float below = centre.y - cam->orthographicSize;
        int drawn = 0;
        for (size_t n = 0; n < chain->balls.size(); ++n) {
            Ball* ball = chain->balls[n].get();
            const float y = ball->transform()->position().y;
            // Drawn within the view and up to two units below it (a ball, its shadow, a step).
            if (y > below) EXPECT_TRUE(ball->Drawn()) << when << ": ball " << n << " in view";
            if (y < below - 2.5f) EXPECT_FALSE(ball->Drawn()) << when << ": ball " << n << " far below";
            for (auto* r : ball->gameObject()->GetComponentsInChildren<engine::render::Renderer>(true))
                EXPECT_EQ(r->enabled(), ball->Drawn()) << when << ": ball " << n << " " << r->gameObject()->name;
            drawn += ball->Drawn();
        }
        return drawn;
    };
    const int drawn = check("a chain of 65");
    EXPECT_LT(drawn, 25);
    // Three renderers a ball: only the drawn balls' are listed.
    EXPECT_LE(engine::render::Renderer::All().size(), listedShort + 3 * static_cast<size_t>(drawn));
    // Blocks take the head again and again: the chain moves up its trail, into the view.
    for (int i = 0; i < 30; ++i) {
        Touch(Above(1), {0, 1, 0});
        Frames(10);
        check("after the blocks");
    }
    EXPECT_EQ(chain->BallCount(), 35);
    // The chain's end laid out one spacing a ball below the head, drawn where it is.
    Frames(60);
    Ball* tail = chain->balls.back().get();
    EXPECT_NEAR(tail->transform()->position().y, HeadAt().y - 0.75f * 34, 0.12f);
    EXPECT_NEAR(check("a chain of 35"), drawn, 1);
}

TEST_F(SnakeItems, TheHeadLosesABallAboutEveryPointOneFiveSecondsUnderABlock) {
    chain->CreateBalls(10);
    Frames(40);
    Block* b = PutBlock(HeadAt() + Vec3(0, 1.5f, 0), 30);
    const int start = chain->BallCount();
    const int frames = FramesUntil([&] { return chain->BallCount() < start; }, 60);
    ASSERT_GT(frames, 0);
    Frames(60);  // one second later
    const int lost = start - 1 - chain->BallCount();
    EXPECT_GE(lost, 5);
    EXPECT_LE(lost, 7);
    EXPECT_EQ(b->Value(), 30 - (lost + 1));
}

TEST_F(SnakeItems, ASidewaysDragIsStoppedByAWallButTheClimbGoesOn) {
    Bar* wall = BarFactory::Instance()->CreateBar();
    wall->setHeight(6);
    wall->transform()->setPosition(HeadAt() + Vec3(1.2f, 1, 0));
    EXPECT_EQ(wall->boxCollider->size(), Vec3(0.16f, 6, 0));
    auto* cam = engine::render::Camera::main();
    const Vec3 start = HeadAt();
    Vec3 p = cam->WorldToScreenPoint(start);
    engine::input::InjectPointerDown(0, {p.x, p.y});
    Frames(2);
    for (int i = 1; i <= 30; ++i) {
        Vec3 q = cam->WorldToScreenPoint(start + Vec3(0.2f * i, 0, 0));
        engine::input::InjectPointerMove(0, {q.x, q.y});
        Frames(1);
    }
    engine::input::InjectPointerUp(0, {p.x, p.y});
    Frames(1);
    // Stopped at the wall's face, a ball's half width off it; still climbing.
    EXPECT_LE(HeadAt().x, wall->transform()->position().x - 0.08f - 0.39f + 0.02f);
    EXPECT_GT(HeadAt().x, start.x + 0.5f);
    EXPECT_NEAR(HeadAt().z, 0, 1e-5f);
    EXPECT_GT(HeadAt().y, start.y + 2);
}

TEST_F(SnakeItems, AtSixtyFramesASteadyDragCarriesTheHeadWithTheFinger) {
    // The physics steps 50 times a second under 60 frames: each step takes the drag since the
    // last one, so over a steady drag the head keeps up with the finger, at most a frame behind,
    // up to 15 units a second.
    auto* cam = engine::render::Camera::main();
    const float pixelsPerUnit = cam->WorldToScreenPoint({1, 0, 0}).x - cam->WorldToScreenPoint({0, 0, 0}).x;
    for (float speed : {6.0f, -4.8f, 7.2f, 24.0f}) {
        Head()->movementController->setPosition_Physical({speed > 0 ? -4.5f : 4.5f, HeadAt().y, 0});
        Frames(1);
        const Vec3 p = cam->WorldToScreenPoint({0, HeadAt().y, 0});
        engine::input::InjectPointerDown(0, {p.x, p.y});
        Frames(1);
        float from = 0;
        for (int i = 1; i <= 30; ++i) {
            engine::input::InjectPointerMove(0, {p.x + speed / 60 * pixelsPerUnit * static_cast<float>(i), p.y});
            Frames(1);
            if (i == 6) from = HeadAt().x;
        }
        const float expected = std::clamp(speed, -15.0f, 15.0f) * 24 / 60;
        EXPECT_NEAR(HeadAt().x - from, expected, std::fabs(speed) / 60 + 0.01f) << speed << " units a second";
        engine::input::InjectPointerUp(0, {p.x, p.y});
        Frames(2);
    }
}

TEST_F(SnakeItems, BlocksTakeTheirColourAndItemsLeaveBelowTheWindow) {
    Block* b = Above(15);
    EXPECT_EQ(b->colorImage->color(), look::CellColors()[2]);
    b->setValue(5);
    EXPECT_EQ(b->valueTextComponent->text, "5");
    // Far below the window's bottom: back to the pool on the next physics step.
    b->transform()->setPosition(HeadAt() - Vec3(0, 40, 0));
    Frames(2);
    EXPECT_TRUE(b->PoolInstanceIsDestroyed());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(SnakeItems, TheCameraShowsTenPointEightUnitsWithWallsJustOutside) {
    auto* cam = engine::render::Camera::main();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f);
    auto* adapt = cam->GetComponent<CameraAdaptSizeToKeepSameWidth>();
    for (auto* wall : {adapt->LeftBoxCollider.get(), adapt->RightBoxCollider.get()}) {
        EXPECT_EQ(wall->size(), Vec3(1, 19.2f, 0));
        EXPECT_NEAR(std::fabs(wall->transform()->position().x - cam->transform()->position().x), 5.9f, 1e-5f);
        EXPECT_NEAR(wall->transform()->position().z, 0, 1e-5f);
    }
    // It follows the head up, never sideways.
    const Vec3 before = cam->transform()->position();
    Frames(120);
    EXPECT_GT(cam->transform()->position().y, before.y + 5);
    EXPECT_EQ(cam->transform()->position().x, before.x);
}

TEST_F(SnakeItems, EachFactoryHandsOutUnderItsOwnRoot) {
    struct Case {
        const char* root;
        engine::Component* item;
    };
    for (Case c : {Case{"Balls", BallFactory::Instance()->CreateBall()}, Case{"BlockFxs", BallFxFactory::Instance()->CreateBallFx()},
                   Case{"BallItems", BallItemFactory::Instance()->CreateBallItem()}, Case{"Bars", BarFactory::Instance()->CreateBar()},
                   Case{"Blocks", BlockFactory::Instance()->CreateBlock()}}) {
        ASSERT_NE(c.item, nullptr) << c.root;
        const engine::Transform* parent = c.item->transform()->parent();
        ASSERT_NE(parent, nullptr) << c.root;
        EXPECT_EQ(parent->gameObject()->name, c.root);
        EXPECT_EQ(parent->parent(), nullptr) << c.root;
    }
    // What the course and the chain placed hangs there too.
    for (Ball* b : Live<Ball>()) EXPECT_EQ(b->transform()->parent()->gameObject()->name, "Balls");
}

TEST_F(SnakeItems, PoolsGrowByOneAndParkAnInstanceOnce) {
    auto* go = engine::GameObject::Create("TestPool");
    auto* pool = go->AddComponent<BallItemFactory>();  // a second factory: refused
    Frames(1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "A singleton can only be instantiated once!"));
    EXPECT_EQ(BallItemFactory::Instance()->gameObject()->name, "BallItemFactory");
    (void)pool;

    // A plain pool of size 0 makes its first copy on the first request.
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<Pool<BallItem>>();
    plain->modelPath = "Snake/BallItem";
    plain->size = 0;
    plain->CreatePoolStep();
    EXPECT_TRUE(plain->destroyed.empty());
    BallItem* a = plain->CreatePoolInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(plain->size, 1);
    int told = 0;
    a->AddDestroyListener([&] { ++told; });
    a->DestroyPoolInstance();
    a->DestroyPoolInstance();
    EXPECT_EQ(plain->destroyed.size(), 1u);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(a->transform()->localPosition(), Vec3(0));
    EXPECT_EQ(plain->CreatePoolInstance(), a);
    EXPECT_EQ(plain->size, 1);
    // The template never enters play.
    plain->model->DestroyPoolInstance();
    EXPECT_EQ(plain->destroyed.size(), 0u);
}

}  // namespace
