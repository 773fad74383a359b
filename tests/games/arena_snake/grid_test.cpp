// The collision grid: what a cell shows to the cut ray, the ray, cuts and eating.
#include <cmath>
#include <limits>

#include "ArenaFixture.h"

namespace arena_test {
namespace {

int CountEntriesOf(GameManager& gm, int id) {
    int n = 0;
    for (auto& c : gm.grid.map)
        for (auto& e : c) n += !e.isStatic && e.playerID == id;
    return n;
}

TEST_F(ArenaTest, CastCheckShowsOnlyTheNewestEntryOfACell) {
    Make();
    auto& g = gm->grid;
    g.cell(5, 5).emplace_back(7, 1.0f, 0);
    g.cell(6, 5).emplace_back(7, 1.0f, 0);
    g.cell(6, 5).emplace_back(3, 1.0f, 0);
    g.cell(7, 5).emplace_back(7, 1.0f, 0);
    g.cell(7, 5).emplace_back(0.5f, -1, false);  // food on top hides the snake below
    struct Case { int i, j, id, answer; };
    for (Case c : {Case{-1, 5, 9, 0}, Case{5, 100, 9, 0}, Case{100, 0, 9, 0}, Case{0, 0, 9, -1}, Case{5, 5, 9, 7},
                   Case{5, 5, 7, -1}, Case{6, 5, 7, 3}, Case{6, 5, 3, -1}, Case{7, 5, 9, -1}})
        EXPECT_EQ(g.castCheck(c.i, c.j, c.id), c.answer) << c.i << "," << c.j << " as " << c.id;
}

TEST_F(ArenaTest, CutRaySamplesHalfUnitsRoundingHalvesToEven) {
    Make();
    auto* s = Add({10, 10, 0}, 80);
    auto& g = gm->grid;
    g.cell(11, 10).emplace_back(7, 1.0f, 0);
    EXPECT_EQ(g.RayCastForPlayers({10, 10, 0}, {1, 0, 0}, 4, *s), std::make_pair(7, 1.0f));  // 10.5 -> 10, 11 -> 11
    EXPECT_EQ(g.RayCastForPlayers({11, 10, 0}, {1, 0, 0}, 4, *s).first, -1);  // 11.5 -> 12: the cell behind is never seen
    g.cell(14, 30).emplace_back(7, 1.0f, 0);
    g.cell(15, 31).emplace_back(7, 1.0f, 0);
    EXPECT_EQ(g.RayCastForPlayers({10, 30, 0}, {1, 0, 0}, 4, *s).first, 7);                          // 4 units on
    EXPECT_EQ(g.RayCastForPlayers({10, 31, 0}, {1, 0, 0}, 4, *s), std::make_pair(-1, 4.0f));          // 5 is beyond
    const int horns = s->boynuzPlays;
    EXPECT_EQ(g.RayCastForPlayers({99.4f, 50, 0}, {1, 0, 0}, 4, *s).first, 0);  // off the grid: id 0
    EXPECT_EQ(s->boynuzPlays, horns + 1);
    // A zero or NaN heading never advances the sample: no hit and no hang.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(g.RayCastForPlayers({10, 10, 0}, {0, 0, 0}, 4, *s), std::make_pair(-1, 4.0f));
    EXPECT_EQ(g.RayCastForPlayers({10, 10, 0}, {nan, nan, 0}, 4, *s), std::make_pair(-1, 4.0f));
    EXPECT_EQ(g.RayCastForPlayers({nan, 10, 0}, {1, 0, 0}, 4, *s), std::make_pair(-1, 4.0f));
    EXPECT_EQ(s->boynuzPlays, horns + 1);
}

// T crosses in front of S's mouth with part `at` (the rest far away).
struct Crossing {
    EnemyControl* S;
    EnemyControl* T;
};

TEST_F(ArenaTest, CutTakesTheFirstPartWithinReachNoThickerThanTheHead) {
    Make();
    auto cross = [&](float tSize) {
        auto* S = Add({50, 50, 0}, 80, {1, 0, 0});
        auto* T = Add({51, 60, 0}, 80, {0, 1, 0});
        T->bodySize = tSize;
        T->ReSizeBodyParts();
        for (size_t k = 0; k < T->bodyParts.size(); ++k) T->bodyParts[k].Position({51, 60.0f + k, 0});
        T->bodyParts[5].Position({50.9f, 50, 0});
        gm->grid.AddBodyPart(S->playerID, 1, 0, 50, 50);
        gm->grid.AddBodyPart(T->playerID, 1, 0, 51, 50);
        return Crossing{S, T};
    };
    auto c = cross(1);
    gm->CutPass();
    EXPECT_EQ(c.T->bodyParts.size(), 5u);
    EXPECT_FLOAT_EQ(c.T->length, 40);

    while (!gm->allPlayers.empty()) gm->RemovePlayerAt(0);
    c = cross(2);  // every part of T is thicker than S's head
    gm->CutPass();
    EXPECT_EQ(c.T->bodyParts.size(), 9u);

    while (!gm->allPlayers.empty()) gm->RemovePlayerAt(0);
    c = cross(1);
    c.T->UseGhostBooster();
    const int horns = c.S->boynuzPlays;
    gm->CutPass();
    EXPECT_EQ(c.T->bodyParts.size(), 9u) << "a ghost is never cut";
    EXPECT_EQ(c.S->boynuzPlays, horns + 1) << "though the ray stops at it";
}

TEST_F(ArenaTest, ASnakeCutInTheCutPassEatsWithItsNewHeadSize) {
    Make();
    auto* S = Add({50, 50, 0}, 80, {1, 0, 0});
    auto* T = Add({51, 60, 0}, 80, {0, 1, 0});
    for (size_t k = 0; k < T->bodyParts.size(); ++k) T->bodyParts[k].Position({51, 60.0f + k, 0});
    T->bodyParts[5].Position({50.9f, 50, 0});
    gm->grid.AddBodyPart(S->playerID, 1, 0, 50, 50);
    gm->grid.AddBodyPart(T->playerID, 1, 0, 51, 50);
    // Remains at T's mouth a little thicker than its head now, and thinner than it after the cut.
    const int food = gm->pool.SpawnBodyPart({51, 60.2f, 0});
    gm->grid.cell(51, 60).emplace_back(1.03f, food, true);
    ASSERT_LT(T->head().Scale(), 1.03f);
    gm->SetPlayers();  // the frame's order: heads placed, then the two passes
    gm->CutPass();
    ASSERT_EQ(T->bodyParts.size(), 5u);
    ASSERT_GT(T->head().Scale(), 1.03f);
    gm->EatPass();
    EXPECT_FALSE(gm->pool.obj(food).active);
    EXPECT_FLOAT_EQ(T->length, 40 + 1.5f * 4);
}

TEST_F(ArenaTest, HeadOnMeetingKillsBoth) {
    Make();
    auto* S = Add({50, 50, 0}, 80, {1, 0, 0});
    auto* T = Add({51, 50, 0}, 80, {-1, 0, 0});
    gm->grid.AddBodyPart(S->playerID, 1, 0, 50, 50);
    gm->grid.AddBodyPart(T->playerID, 1, 0, 51, 50);
    gm->CutPass();
    EXPECT_TRUE(S->isDead);
    EXPECT_TRUE(T->isDead);
}

TEST_F(ArenaTest, EatingTakesEveryFoodInReachNoBiggerThanTheHead) {
    Make();
    auto* S = Add({49.8f, 50, 0}, 80, {1, 0, 0});
    auto& g = gm->grid;
    for (int k = 0; k < 3; ++k) g.cell(50, 50).emplace_back(0.5f, gm->pool.MakeEgg({50, 50, 0}, Sprite::Egg1), false);
    int big = gm->pool.SpawnBodyPart({50.1f, 50, 0});
    g.cell(50, 50).emplace_back(1.2f, big, true);  // a thicker snake's remains
    int body = gm->pool.SpawnBodyPart({50.5f, 50.2f, 0});
    g.cell(50, 50).emplace_back(0.9f, body, true);
    gm->EatPass();
    EXPECT_FLOAT_EQ(S->length, 80 + 3 * 1.5f * 3 + 1.5f * 4);
    ASSERT_EQ(g.cell(50, 50).size(), 1u);
    EXPECT_EQ(g.cell(50, 50)[0].go, big);
    EXPECT_TRUE(gm->pool.obj(big).active);
    EXPECT_FALSE(gm->pool.obj(body).active);
    // A bot's meals show an effect every other meal of anybody.
    EXPECT_EQ(gm->particles.effects.size(), 2u);
}

TEST_F(ArenaTest, FoodAtTheBorderIsEatenFromTheBorderCells) {
    Make();
    auto* h = Human({0, 0, 0}, 80, {-1, 0, 0});
    gm->grid.cell(0, 0).emplace_back(0.5f, gm->pool.MakeEgg({0, 0, 0}, Sprite::Egg4), false);
    gm->grid.cell(0, 0).emplace_back(0.5f, gm->pool.MakeEgg({0.3f, 0, 0}, Sprite::Egg4), false);
    gm->EatPass();
    EXPECT_TRUE(gm->grid.cell(0, 0).empty());
    EXPECT_FLOAT_EQ(h->length, 86);
    EXPECT_EQ(rec.masses, 2);
    EXPECT_EQ(gm->particles.effects.size(), 2u);  // the human's meals always show one
}

TEST_F(ArenaTest, ASnakeKilledInTheCutPassClearsFoodButDoesNotGrow) {
    Make();
    auto* h = Human({50, 50, 0}, 80, {1, 0, 0});
    h->Loose(0, false);  // dies where it lies: its head and parts become food at its mouth
    const size_t active = gm->pool.activeCount();
    gm->EatPass();
    EXPECT_TRUE(h->bodyParts.empty());
    EXPECT_FLOAT_EQ(h->length, 0);
    EXPECT_EQ(rec.masses, 0);
    EXPECT_LT(gm->pool.activeCount(), active);  // the food within reach went with an effect
    EXPECT_FALSE(gm->particles.effects.empty());
}

TEST_F(ArenaTest, ADeadSnakesEntriesLeaveTheGridWithIt) {
    for (bool clear : {true, false}) {
        Make({100, 0, 0, clear});
        gm->enemyCount = 0;
        auto* s = Add({30, 30, 0}, 120, {1, 0, 0});
        s->randomPoint = {1, 0.3f, 0};
        s->randomPointTime = s->attackDecisionTime = 100;
        Frames(240);
        const int id = s->playerID;
        ASSERT_GT(CountEntriesOf(*gm, id), 0);
        s->Loose(0, false);
        gm->DeathPass();
        EXPECT_EQ(CountEntriesOf(*gm, id) == 0, clear) << clear;
        EXPECT_EQ(gm->allPlayers.size(), 1u);  // the dead bot was replaced
    }
}

}  // namespace
}  // namespace arena_test
