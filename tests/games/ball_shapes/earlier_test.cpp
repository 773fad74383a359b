// The earlier version in its own scene: shared number budgets, rows of one to six, collected balls
// back in their pool, a ball climbing a side channel, wrapping rows giving their shapes back, and
// its pools.
#include <gtest/gtest.h>

#include <set>

#include "BallFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "games/ball_shapes/QuibEarlier.h"

namespace {

using namespace ball_test;

// The members and Slot hide those of the base class under the same names but with this version's
// types. Open is not used here, so the base's own pointers stay null, and helpers that read them,
// such as AllShapes, Numbered or State, must not be called from these tests.
class BallEarlier : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        engine::Registry r;
        Quib::RegisterScene(r);
        ASSERT_TRUE(world().LoadScene("BallQuibEarlier"));
        gm = Quib::QuibGameManager::Instance();
        ASSERT_NE(gm, nullptr);
        Frames(8);
        rows = engine::GameObject::Find("SpwanManager")->GetComponent<Quib::SpwanManager>();
        pools = engine::GameObject::Find("ObjectPoolManager")->GetComponent<Quib::ObjectPoolManager>();
    }
    // Finds a row by the index it reports, not by its place in Spwans, because the index changes
    // as the rows move. Gives null when no row has it.
    Quib::SpwanPoint* Slot(int index) const {
        for (auto& h : rows->Spwans)
            if (h->Index() == index) return h.get();
        return nullptr;
    }
    Quib::QuibGameManager* gm = nullptr;
    Quib::SpwanManager* rows = nullptr;
    Quib::ObjectPoolManager* pools = nullptr;
};

TEST_F(BallEarlier, ARowSharesABudgetOfStepsTimesShapesAndEveryShapeGetsAtLeastOne) {
    using T = MiniGamesBall::ShapeType;
    struct Case {
        // The budget is moveCount times the number of shapes. With 1 and three shapes it is 3, and
        // as each needs at least 1 the sum must be exactly 3. With 10 and two shapes the sum may
        // reach 20.
        int moveCount;
        std::vector<T> types;
    };
    for (Case c : {Case{1, {T::Square, T::Circular, T::Triangle}}, Case{10, {T::Square, T::Circular}},
                   Case{4, {T::Cross, T::Square, T::Square, T::Circular}}}) {
        // The split is random, so each case is repeated to catch a bad share that one try could
        // miss.
        for (int run = 0; run < 20; ++run) {
            rows->moveCount = c.moveCount;
            Quib::SpwanPoint* sp = Slot(5);
            sp->Spwan(c.types, *rows);
            int sum = 0;
            for (auto& s : sp->Shapes) {
                ASSERT_GE(s->Scores, 1);
                // A cross takes part in sizing the budget but its own number stays at 1.
                if (s->Type == T::Cross) { EXPECT_EQ(s->Scores, 1); }
                sum += s->Scores;
            }
            EXPECT_LE(sum, c.moveCount * static_cast<int>(c.types.size()));
            if (c.moveCount == 1) { EXPECT_EQ(sum, 3); }
        }
    }
}

TEST_F(BallEarlier, RowsHoldOneToSixShapesAndAtMostOneCross) {
    // The fixed seed makes the 2000 rows the same on each run, so the check that all six lengths
    // turn up cannot fail by chance.
    engine::Random::InitState(3);
    std::set<size_t> lengths;
    for (int i = 0; i < 2000; ++i) {
        bool cross = false;
        auto t = rows->SpwanTypes(cross);
        lengths.insert(t.size());
        ASSERT_LE(std::count(t.begin(), t.end(), MiniGamesBall::ShapeType::Cross), 1);
    }
    EXPECT_EQ(lengths, (std::set<size_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(BallEarlier, ACollectedBallGoesBackToItsPoolOnce) {
    Quib::ObjectStackPool* balls = pools->GetPool("Ball");
    ASSERT_NE(balls, nullptr);
    // Counted before the ball is taken, so the same number afterwards shows that it came back
    // exactly once.
    const int waiting = balls->Count();
    engine::GameObject* go = pools->Get("Ball");
    auto* ball = go->GetComponent<Quib::Ball_Quib>();
    // Stands for a volley of one ball still on its way: collecting it has to bring the counter to
    // 0.
    gm->needReleaseBalls = 1;
    ball->SetDir({1.0f, -4.4f, 0}, {0, -1});
    ASSERT_GT(FramesUntil([&] { return !go->activeSelf(); }, 400), 0);
    EXPECT_EQ(gm->needReleaseBalls, 0);
    EXPECT_EQ(balls->Count(), waiting);
    // A second report of the collector counts for nothing.
    ball->OnTriggerEnter2D(engine::GameObject::Find("Collect")->GetComponent<engine::Collider2D>());
    EXPECT_EQ(gm->needReleaseBalls, 0);
    EXPECT_EQ(balls->Count(), waiting);
}

TEST_F(BallEarlier, ABallOnItsWayUpASideChannelKeepsGoingWhateverItBrushes) {
    engine::GameObject* go = pools->Get("Ball");
    auto* ball = go->GetComponent<Quib::Ball_Quib>();
    auto* body = go->GetComponent<engine::Rigidbody2D>();
    gm->needReleaseBalls = 1;
    // Rolling home along the floor into the right channel's foot, against its outer wall.
    ball->SetDir({3.2f, -4.86f, 0}, {1, 0});
    // Entering the channel starts the climb: gravity off and a fixed upward speed. The contact
    // with the wall that follows must leave both as they are, or the ball would not reach the
    // collector.
    ball->OnTriggerEnter2D(engine::GameObject::Find("ChannelR")->GetComponent<engine::Collider2D>());
    engine::Collision2D brush;
    brush.gameObject = engine::GameObject::Find("SideRight");
    brush.transform = brush.gameObject->transform();
    brush.collider = brush.gameObject->GetComponent<engine::Collider2D>();
    ball->OnCollisionEnter2D(brush);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_FLOAT_EQ(body->velocity().y, Quib::Ball_Quib::kClimbSpeed);
    // 120 frames are two seconds, the time the climb is allowed.
    ASSERT_GT(FramesUntil([&] { return !go->activeSelf(); }, 120), 0);  // up at the collector
    EXPECT_EQ(gm->needReleaseBalls, 0);
}

TEST_F(BallEarlier, ABallAtRestIsPushedUpAndTowardsTheMiddle) {
    // Still by either wall (wedged there by a shape, say): 1.5 s later it is sent on its way.
    for (float x : {-2.7f, 2.7f}) {
        SCOPED_TRACE(x);
        engine::GameObject* go = pools->Get("Ball");
        auto* body = go->GetComponent<engine::Rigidbody2D>();
        // SetDir with no direction only puts the ball in place. Gravity and speed are then cleared
        // as well, so that it is truly at rest and nothing but the push can move it.
        go->GetComponent<Quib::Ball_Quib>()->SetDir({x, 0, 0}, {0, 0});
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        // 1.5 s are 90 frames. The upper limit of 120 shows that the push comes, and the lower one
        // of 80 that it does not come early to a ball that has only just stopped.
        ASSERT_GT(FramesUntil([&] { return body->velocity().y > 0; }, 120), 80);
        // Multiplying by -x covers both walls: at -2.7 the speed must be positive, at 2.7
        // negative.
        EXPECT_GT(body->velocity().x * -x, 0);  // towards the middle
        pools->Release("Ball", go);
    }
}

TEST_F(BallEarlier, AHitShapeSwingsItsPictureAndLeavesItsColliderWhereItRests) {
    Quib::SpwanPoint* sp = Slot(5);
    sp->Spwan({MiniGamesBall::ShapeType::Square}, *rows);
    Quib::Shape* s = sp->Shapes.front().get();
    Frames(1);
    auto* spring = s->GetComponent<MiniGamesBall::Spring>();
    ASSERT_NE(spring, nullptr);
    spring->RestPosition();
    const engine::Vec3 placed = s->transform()->position();
    engine::GameObject* ball = pools->Get("Ball");
    // The ball stands straight above the shape, so the push goes straight down and the picture
    // must drop by exactly the spring's force.
    ball->transform()->setPosition(placed + engine::Vec3(0, 1, 0));
    engine::Collision2D c;
    c.gameObject = ball;
    c.transform = ball->transform();
    spring->OnCollisionEnter2D(c);
    EXPECT_NEAR(spring->Swung()->position().y, placed.y - spring->force, 1e-3f);
    // The shape's own transform must not move with the swing, since balls would otherwise bounce
    // off a place where the shape does not rest.
    EXPECT_EQ(s->transform()->position(), placed);
    Frames(12);
    EXPECT_FALSE(spring->canSpring);
    EXPECT_NEAR(glm::length(spring->Swung()->position() - s->transform()->position()), 0, 1e-4f);  // back on its shape
}

TEST_F(BallEarlier, AWrappingRowGivesItsShapesBackAndAShapeAtZeroLeavesItsRow) {
    Quib::SpwanPoint* sp = Slot(3);
    ASSERT_FALSE(sp->Shapes.empty());
    Quib::Shape* first = sp->Shapes.front().get();
    // With 1 left, a single hit takes the shape to zero and adds one point to the score.
    first->SetScores(1);
    engine::GameObject* ball = pools->Get("Ball");
    engine::Collision2D c;
    c.gameObject = ball;
    c.transform = ball->transform();
    const int score = gm->Sources();
    first->OnCollisionEnter2D(c);
    EXPECT_EQ(gm->Sources(), score + 1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(sp->Shapes.front());  // its place is emptied, so nothing gives it back twice
    // Round the cycle: every shape out of the pools stands in a row.
    for (int i = 0; i < 12; ++i) {
        rows->MoveNext(nullptr);
        Frames(31);
    }
    int inRows = 0;
    // A place whose shape was used up is empty, so the pointer is tested before its object is
    // asked.
    for (auto& h : rows->Spwans)
        for (auto& s : h->Shapes) inRows += s && s->gameObject()->activeSelf();
    int out = 0;
    // Passing true includes inactive shapes in the search, and only the active ones are added up.
    // A shape that a wrapping row forgot to give back would be active without standing in a row
    // and make this sum the larger one.
    for (auto* s : rows->gameObject()->GetComponentsInChildren<Quib::Shape>(true)) out += s->gameObject()->activeSelf();
    EXPECT_EQ(out, inRows);
    // Slots come back on when they leave 0.
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(Slot(i)->gameObject()->activeSelf()) << i;
}

TEST_F(BallEarlier, PoolsWarnWhenTheyMustGrowAndRefuseWrongNamesAndDoubleReturns) {
    Quib::ObjectStackPool* squares = pools->GetPool("Square");
    std::vector<engine::GameObject*> taken;
    const int waiting = squares->Count();
    // Takes one more than the pool holds. The last request finds it empty, which logs the warning,
    // yet it still has to hand out an object.
    for (int i = 0; i <= waiting; ++i) taken.push_back(pools->Get("Square"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No object available & cannot grow pool: Square"));
    ASSERT_NE(taken.back(), nullptr);
    squares->ReturnObjectToPool("Circular", taken[0]);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Trying to add object to incorrect pool Square "));
    pools->Release("Square", taken[0]);
    pools->Release("Square", taken[0]);
    // The pool was emptied above, so 1 means that just one of the three returns counted: the one
    // under the wrong name and the repeated one were both refused.
    EXPECT_EQ(squares->Count(), 1);
    EXPECT_EQ(pools->Get("Nope"), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Invalid pool name specified: Nope"));
    pools->Release("Nope", taken[1]);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No pool available with name: Nope"));

    // The general pool is tried with plain numbers, where an empty pool gives a default int, 0.
    // The second Get returning 0 and not 4 confirms that the double release stored the value only
    // once.
    Quib::ObjectPool<int> plain;
    int gets = 0;
    plain.onGet = [&](int&) { ++gets; };
    plain.Release(4);
    plain.Release(4);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(plain.countInactive(), 1);
    EXPECT_EQ(plain.Get(), 4);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(plain.Get(), 0);  // empty: a default and an error, never a crash
}

}  // namespace
