// Rows, their number ranges and kinds, the slots' wrap and the pools.
#include <gtest/gtest.h>

#include <map>

#include "BallFixture.h"
#include "engine/log/Log.h"
#include "engine/runtime/Random.h"
#include "games/ball_shapes/RowSlot.h"

namespace {

using namespace ball_test;

class BallRows : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Open();
    }
};

TEST_F(BallRows, ANewGameShowsThreeRowsNumberedOneToFourAndOnePreparedBelow) {
    EXPECT_EQ(rows->moveCount, 1);
    for (int i = 0; i < 10; ++i) {
        SpawnPoint* sp = Slot(i);
        ASSERT_NE(sp, nullptr) << i;
        EXPECT_EQ(sp->gameObject()->activeSelf(), i != 0);
        EXPECT_EQ(sp->gameObject()->name, std::to_string(i));
        EXPECT_NEAR(sp->transform()->position().y, rows->startPosition.y + i, 1e-4f);
        EXPECT_EQ(!sp->Shapes.empty(), i <= 3) << i;
        for (auto& s : sp->Shapes)
            if (s->Type != ShapeType::Cross) {
                EXPECT_GE(s->Scores, 1);
                EXPECT_LE(s->Scores, 4);
            }
    }
}

TEST_F(BallRows, TheNumberRangeGrowsWithTheSteps) {
    rows->ReStart();
    std::map<int, std::pair<int, int>> seen;  // the range a row made in step m used
    for (int m = 2; m <= 13; ++m) {
        const auto range = std::pair{rows->currentMinCellCount, rows->currentMaxCellCount};
        rows->MoveNext(nullptr, true);
        ASSERT_EQ(rows->moveCount, m);
        seen[m] = range;
    }
    const std::map<int, std::pair<int, int>> want = {{2, {1, 6}},  {3, {1, 8}},  {4, {1, 10}},
                                                     {5, {2, 12}}, {6, {2, 14}}, {9, {3, 20}}, {13, {4, 28}}};
    for (auto& [m, range] : want) EXPECT_EQ(seen[m], range) << "m = " << m;
    // The rows made when the game starts all used 1 to 4.
    rows->ReStart();
    EXPECT_EQ(rows->currentMinCellCount, 1);
    EXPECT_EQ(rows->currentMaxCellCount, 6);
}

TEST_F(BallRows, ARowHoldsTwoToSixShapesAndAtMostOneCross) {
    engine::Random::InitState(7);
    std::map<size_t, int> lengths;
    int withCross = 0;
    for (int i = 0; i < 3000; ++i) {
        bool cross = false;
        auto types = rows->SpwanTypes(cross);
        ASSERT_GE(types.size(), 2u);
        ASSERT_LE(types.size(), 6u);
        ++lengths[types.size()];
        const auto crosses = std::count(types.begin(), types.end(), ShapeType::Cross);
        ASSERT_LE(crosses, 1);
        EXPECT_EQ(cross, crosses == 1);
        withCross += cross;
    }
    EXPECT_EQ(lengths.size(), 5u);
    EXPECT_GT(withCross, 1500);  // 1 - 0.7^n over n = 2..6 averages about 0.7
    EXPECT_LT(withCross, 2500);
}

TEST_F(BallRows, ShapesOfUpToFiveInARowNeitherOverlapNorLeaveTheRow) {
    for (int i = 0; i < 80; ++i) {
        rows->MoveNext(nullptr, true);
        SpawnPoint* sp = Slot(0);
        if (sp->Shapes.size() > 5) continue;  // six parts are narrower than the larger shapes
        float edge = 0;
        for (auto& s : sp->Shapes) {
            const float x = s->transform()->localPosition().x;
            EXPECT_GE(x - s->R, edge - 1e-4f);
            EXPECT_LE(x + s->R, SpawnPoint::kRowWidth + 1e-4f);
            edge = x + s->R;
        }
    }
}

TEST(BallRowPlacement, ACrowdedRowStillEndsAtTheRowsEnd) {
    // Six of the larger shapes, and the earlier version's wider spacing: the parts are narrower
    // than the shapes, which then push one another along, but not past the row's end (beyond it
    // a shape stood in the side channel the balls climb).
    for (float radius : {0.5f, 0.79f}) {
        SCOPED_TRACE(radius);
        engine::Random::InitState(5);
        for (int run = 0; run < 200; ++run) {
            RowPlacement across(RowSlot::kRowWidth, 6);
            for (int i = 0; i < 6; ++i) {
                const float x = across.Next(i, radius);
                ASSERT_LE(x + radius, RowSlot::kRowWidth + 1e-4f) << "shape " << i;
            }
        }
    }
}

TEST_F(BallRows, TheTopSlotWrapsBelowTheFieldIsSwitchedOffAndFilledAtOnce) {
    SpawnPoint* top = Slot(9);
    rows->MoveNext(nullptr, true);
    EXPECT_EQ(top->Index(), 0);
    EXPECT_FALSE(top->gameObject()->activeSelf());
    EXPECT_EQ(top->gameObject()->name, "0");
    EXPECT_NEAR(top->transform()->position().y, rows->startPosition.y, 1e-4f);
    EXPECT_FALSE(top->Shapes.empty());
    // Ten more steps bring it round again: whatever its old row held goes back to the pools, so
    // every shape that is out of its pool stands in a row.
    for (Shape* s : AllShapes()) s->SetScores(90);  // nothing leaves by itself
    for (int i = 0; i < 10; ++i) rows->MoveNext(nullptr, true);
    std::vector<Shape*> all = pools->gameObject()->GetComponentsInChildren<Shape>(true);
    auto more = rows->gameObject()->GetComponentsInChildren<Shape>(true);
    all.insert(all.end(), more.begin(), more.end());
    int out = 0, waiting = 0;
    for (Shape* s : all) (s->gameObject()->activeSelf() ? out : waiting) += 1;
    EXPECT_EQ(out, static_cast<int>(AllShapes().size()));
    int pooled = 0;
    for (auto* name : {"Circular", "Square", "Triangle", "Cross"}) pooled += pools->CountInactive(name);
    EXPECT_EQ(waiting, pooled);
}

TEST_F(BallRows, AnAnimatedStepTakesHalfASecondAndCallsBackBeforeTheShapesSettle) {
    const float y0 = rows->containerObject->transform()->position().y;
    int calledAt = -1, frame = 0;
    rows->MoveNext([&] { calledAt = frame; }, false);
    EXPECT_TRUE(rows->isMoving);
    for (frame = 1; frame <= 40 && calledAt < 0; ++frame) Frames(1);
    EXPECT_NEAR(calledAt, 30, 1);
    EXPECT_FALSE(rows->isMoving);
    EXPECT_FLOAT_EQ(rows->containerObject->transform()->position().y, y0 + 1);
}

TEST_F(BallRows, PoolsGrowWhenEmptyReportUnknownNamesAndKeepTheFirstOfTwoCreations) {
    const int waiting = pools->CountInactive("Square");
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < waiting + 3; ++i) taken.push_back(pools->Get("Square"));
    for (auto* go : taken) ASSERT_NE(go, nullptr);
    EXPECT_EQ(pools->CountInactive("Square"), 0);
    for (auto* go : taken) pools->ReturnItem("Square", go);
    EXPECT_EQ(pools->CountInactive("Square"), waiting + 3);
    // Returned twice, queued once: it is never handed out to two takers.
    pools->ReturnItem("Square", taken[0]);
    EXPECT_EQ(pools->CountInactive("Square"), waiting + 3);

    pools->CreatePool("Square", 1, 1, "Ball/Ball", pools->transform());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Has Exist pool: Square"));
    EXPECT_NE(pools->Get("Square")->GetComponent<SquareShape>(), nullptr);
    EXPECT_EQ(pools->Get("Nothing"), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "pool is not existed: Nothing"));
    pools->ClearPool("Square");
    EXPECT_EQ(pools->Get("Square"), nullptr);
}

}  // namespace
