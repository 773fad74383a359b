// Hits, removal, the cross split, the spring, the bumper and the colour ramp.
#include <gtest/gtest.h>

#include <cmath>

#include "BallFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace ball_test;
using engine::Color;

class BallShapes : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Open();
        ball = pools->Get("Ball");
        ASSERT_NE(ball, nullptr);
    }
    // The rows emptied but for one circle in slot 3, at rest.
    Shape* OneCircle() {
        rows->ReleaseSpawnPoint();
        SpawnPoint* sp = Slot(3);
        sp->Spwan({ShapeType::Circular}, *rows);
        Shape* s = sp->Shapes.front().get();
        Frames(1);
        s->GetComponent<Spring>()->RestPosition();
        return s;
    }
    // `b` launched from `at` and left there, still, as a ball in flight.
    void Still(engine::GameObject* b, engine::Vec3 at) {
        b->GetComponent<Ball>()->SetDir(at, {0, -1});
        auto* body = b->GetComponent<engine::Rigidbody2D>();
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        gm->AddUsingBall(b);
    }
    engine::GameObject* ball = nullptr;
};

TEST_F(BallShapes, AShapeTakesAsManyHitsAsItsNumberAndEachHitScoresOne) {
    for (int number : {1, 5}) {
        SCOPED_TRACE(number);
        Shape* s = Numbered();
        ASSERT_NE(s, nullptr);
        SpawnPoint* row = s->_sp.get();
        ASSERT_NE(row, nullptr);
        s->SetScores(number);
        const int before = gm->Sources();
        const int waiting = pools->CountInactive(PoolName(s->Type));
        for (int i = 1; i < number; ++i) Hit(s, ball);
        EXPECT_TRUE(s->gameObject()->activeSelf());
        EXPECT_EQ(s->Scores, 1);
        EXPECT_EQ(s->Text->text, "1");
        Hit(s, ball);
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_EQ(gm->Sources(), before + number);
        EXPECT_EQ(pools->CountInactive(PoolName(s->Type)), waiting + 1);
        EXPECT_FALSE(s->_sp);
        for (auto& h : row->Shapes) EXPECT_NE(h.get(), s);
    }
}

TEST_F(BallShapes, ACrossSplitsTheBallIntoTwoAt45DegreesAndAddsOneToTheStock) {
    engine::GameObject* crossObj = pools->Get("Cross");
    auto* cross = crossObj->GetComponent<CrossShape>();
    gm->AddUsingBall(ball);
    gm->needReleaseBalls = 1;
    ball->GetComponent<Ball>()->SetDir({0.5f, 0, 0}, {0, -1});
    const int inPool = pools->CountInactive("Ball");
    Hit(cross, ball);
    EXPECT_EQ(gm->Sources(), 1);
    EXPECT_EQ(gm->Balls(), 2);
    EXPECT_EQ(gm->needReleaseBalls, 2);
    ASSERT_EQ(gm->InFlight(), 2);
    EXPECT_FALSE(crossObj->activeSelf());
    EXPECT_EQ(pools->CountInactive("Ball"), inPool - 1);
    engine::GameObject* other = gm->_listBallUsing[1].get();
    for (auto [go, sx] : {std::pair{ball, 1.0f}, std::pair{other, -1.0f}}) {
        auto* rb = go->GetComponent<engine::Rigidbody2D>();
        EXPECT_NEAR(rb->velocity().x, sx * 5 / std::sqrt(2.0f), 1e-3f);
        EXPECT_NEAR(rb->velocity().y, 5 / std::sqrt(2.0f), 1e-3f);
        EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
    }
    // A second report of the same contact in that step finds the cross gone.
    const int cross0 = pools->CountInactive("Cross");
    Frames(1);
    EXPECT_EQ(pools->CountInactive("Cross"), cross0);
}

TEST_F(BallShapes, AHitFromABallAlreadyBackInItsPoolCountsForNothing) {
    Shape* s = Numbered();
    s->SetScores(3);
    pools->ReturnItem("Ball", ball);
    Hit(s, ball);
    EXPECT_EQ(s->Scores, 3);
    EXPECT_EQ(gm->Sources(), 0);
}

TEST_F(BallShapes, AHitShapeWobblesBackToItsPlaceInAFewFrames) {
    Frames(2);  // the springs have started and taken their places
    Shape* s = Numbered();
    ASSERT_NE(s, nullptr);
    auto* spring = s->GetComponent<Spring>();
    ASSERT_NE(spring, nullptr);
    const engine::Vec3 rest = s->transform()->position();
    ASSERT_TRUE(spring->isActiveAndEnabled());
    EXPECT_EQ(spring->mOriginPosition, rest);
    ball->transform()->setPosition(rest + engine::Vec3(0, 1, 0));
    spring->OnCollisionEnter2D([&] {
        engine::Collision2D c;
        c.gameObject = ball;
        c.transform = ball->transform();
        return c;
    }());
    EXPECT_NEAR(s->transform()->position().y, rest.y - 0.08f, 1e-4f);
    EXPECT_TRUE(spring->canSpring);
    Frames(1);
    EXPECT_GT(s->transform()->position().y, rest.y);  // swung past its place
    Frames(5);
    EXPECT_FALSE(spring->canSpring);
    EXPECT_EQ(s->transform()->position(), rest);
}

TEST_F(BallShapes, AWobbleHitAgainWhileItSwingsGoesNoFurtherThanOnePush) {
    Frames(2);
    Shape* s = Numbered();
    ASSERT_NE(s, nullptr);
    auto* spring = s->GetComponent<Spring>();
    const engine::Vec3 rest = s->transform()->position();
    auto hit = [&](float side) {
        ball->transform()->setPosition(rest + engine::Vec3(0, side, 0));
        engine::Collision2D c;
        c.gameObject = ball;
        c.transform = ball->transform();
        spring->OnCollisionEnter2D(c);
    };
    // Balls below and above in turn, each meeting the shape as its swing brings it their way.
    for (int i = 0; i < 6; ++i) {
        hit(s->transform()->position().y > rest.y ? -1.0f : 1.0f);
        EXPECT_LE(glm::length(s->transform()->position() - rest), spring->force + 1e-4f) << "push " << i;
        Frames(1);
        EXPECT_LE(glm::length(s->transform()->position() - rest), spring->force + 1e-4f) << "swing " << i;
    }
    // Put away while it swings and taken out again elsewhere (as its pool does), it stays where
    // it is put instead of swinging back to its old place.
    hit(1);
    s->gameObject()->SetActive(false);
    const engine::Vec3 elsewhere = rest + engine::Vec3(1, 0, 0);
    s->transform()->setPosition(elsewhere);
    s->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(s->transform()->position(), elsewhere);
}

TEST_F(BallShapes, ABallAShapeCameOverIsPutBackOutTouchingIt) {
    // A circle swung onto a ball, whose centre is then well inside its near side.
    Shape* s = OneCircle();
    Still(ball, s->transform()->position() + engine::Vec3(0.25f, 0.1f, 0));
    auto* circle = s->GetComponent<engine::Collider2D>();
    const engine::Vec3 at = ball->transform()->position();
    ASSERT_TRUE(circle->OverlapPoint({at.x, at.y}));
    Frames(2);  // a physics step at least
    const engine::Vec3 p = ball->transform()->position();
    EXPECT_FALSE(circle->OverlapPoint({p.x, p.y}));
    EXPECT_LT(glm::length(p - at), 0.3f);  // out at its near side, not across the field
}

TEST_F(BallShapes, AHitDoesNotPushAShapeOntoAnotherBall) {
    Shape* s = OneCircle();
    auto* spring = s->GetComponent<Spring>();
    const engine::Vec3 rest = s->transform()->position();
    // A ball in flight just below the circle, another hitting it from above: the push would carry
    // the circle onto the first.
    engine::GameObject* below = pools->Get("Ball");
    Still(below, rest + engine::Vec3(0, -0.47f, 0));
    ball->transform()->setPosition(rest + engine::Vec3(0, 1, 0));
    engine::Collision2D c;
    c.gameObject = ball;
    c.transform = ball->transform();
    spring->OnCollisionEnter2D(c);
    const engine::Vec3 b = below->transform()->position();
    EXPECT_FALSE(s->GetComponent<engine::Collider2D>()->OverlapPoint({b.x, b.y}));
    EXPECT_TRUE(spring->canSpring);  // it still swings, from where it was
    // With no ball there, the same hit pushes it down.
    gm->ReleaseBall(below);
    pools->ReturnItem("Ball", below);
    Frames(10);
    spring->OnCollisionEnter2D(c);
    EXPECT_NEAR(s->transform()->position().y, rest.y - spring->force, 1e-4f);
}

TEST_F(BallShapes, ABumperScoresOnEveryContact) {
    engine::GameObject* bumper = engine::GameObject::Find("Bumper");
    ASSERT_NE(bumper, nullptr);
    auto* add = bumper->GetComponent<AddScore>();
    Hit(add, ball);
    Hit(add, ball);
    EXPECT_EQ(gm->Sources(), 2);
    EXPECT_NE(bumper->GetComponent<Spring>(), nullptr);
}

TEST(BallColours, OnlyTheFirstBandBlendsAndLaterBandsTakeTheNextColourWhole) {
    const std::vector<Color> c = {Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
    struct Case {
        int count;
        Color want;
    };
    for (Case k : {Case{0, c[0]}, Case{5, Color(0.5f, 0, 0)}, Case{9, Color(0.9f, 0, 0)}, Case{10, c[2]}, Case{19, c[2]},
                   Case{20, c[3]}, Case{29, c[3]}, Case{30, c[4]}, Case{500, c[4]}}) {
        SCOPED_TRACE(k.count);
        Color got = ColorFromCount(c, 10, k.count);
        EXPECT_NEAR(got.r, k.want.r, 1e-5f);
        EXPECT_NEAR(got.g, k.want.g, 1e-5f);
        EXPECT_NEAR(got.b, k.want.b, 1e-5f);
    }
    EXPECT_EQ(ColorFromCount({}, 10, 3), Color::White());
}

TEST_F(BallShapes, ShapesTakeTheirNumbersColourButACrossKeepsItsOwn) {
    engine::GameObject* crossObj = pools->Get("Cross");
    auto* cross = crossObj->GetComponent<CrossShape>();
    const Color own = cross->Color();
    cross->SetColors(gm->cellColors, gm->colorStep);
    cross->SetScores(25);
    EXPECT_EQ(cross->Color(), own);
    Shape* s = Numbered();
    s->SetScores(25);
    EXPECT_EQ(s->Color(), gm->cellColors[3]);
}

}  // namespace
