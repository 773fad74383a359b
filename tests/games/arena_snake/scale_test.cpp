// What keeps a large arena's frame cheap must not change the match: the bots' search of the
// nearest head by square finds what a walk of the list finds, the grid's summaries answer as its
// entries do, a bot made in a dead one's object starts afresh, and the parts' quick angle is the
// arctangent's.
#include <cmath>
#include <random>
#include <vector>

#include "ArenaFixture.h"
#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/HeadIndex.h"

namespace arena_test {
namespace {

TEST_F(ArenaTest, TheHeadIndexFindsWhatAWalkOfTheListFinds) {
    Make({60, 0, 0, true});
    std::mt19937 g(7);
    std::uniform_real_distribution<float> at(0, 60);
    // Crowded heads, some on one point (equal distances: the first in the list wins), some on the
    // field's edges, some just inside and outside the look-out of 10.
    for (int i = 0; i < 150; ++i) Add({at(g), at(g), 0}, 80);
    for (int i = 0; i < 3; ++i) Add({30, 30, 0}, 80);
    Add({0, 0, 0}, 80);
    Add({60, 60, 0}, 80);
    Add({40, 30, 0}, 80);
    Add({29.99f, 20, 0}, 80);
    HeadIndex index;
    for (int round = 0; round < 3; ++round) {
        index.Place(gm->allPlayers, gm->fieldSize(), 1.0f / 60);
        // Heads moved within a step after the placing still count where they are.
        for (auto& p : gm->allPlayers) p->MyUpdate(1.0f / 60);
        HeadIndex walk;
        std::vector<Vec2> probes = {{30, 30}, {30, 20}, {0, 0}, {60, 60}, {50, 30}, {-3, 70}};
        for (int i = 0; i < 300; ++i) probes.push_back({at(g) * 1.2f - 6, at(g) * 1.2f - 6});
        for (const auto& self : gm->allPlayers)
            for (Vec2 p : probes)
                for (float range : {10.0f, 3.0f}) {
                    const Player* a = index.Nearest(gm->allPlayers, *self, p, range);
                    const Player* b = walk.Nearest(gm->allPlayers, *self, p, range);
                    ASSERT_EQ(a, b) << "probe " << p.x << "," << p.y << " range " << range;
                }
    }
}

TEST_F(ArenaTest, TheGridAnswersAsItsEntriesDoThroughAddsCutsAndMeals) {
    MakeSeeded(11, {40, 30, 60, true});
    auto& g = gm->grid;
    // What castCheck answers by definition: the newest entry's id, but the caller's own and food
    // read as none.
    auto expected = [&](int i, int j, int id) {
        if (i < 0 || j < 0 || i >= g.resolution || j >= g.resolution) return 0;
        const auto& c = g.map[static_cast<size_t>(i + g.resolution * j)];
        if (c.empty()) return -1;
        return c.back().playerID == id ? -1 : c.back().playerID;
    };
    for (int f = 0; f < 900; ++f) {
        if (f % 97 == 0) gm->allPlayers[static_cast<size_t>(f % 30)]->Loose(2, false);  // dead bodies, replacements
        if (f % 41 == 0) gm->allPlayers[static_cast<size_t>(f % 30)]->Loose(5, false);  // cuts
        Frames(1);
        if (f % 50 != 0) continue;
        for (int i = -1; i <= g.resolution; ++i)
            for (int j = -1; j <= g.resolution; ++j)
                for (int id : {-1, 2, gm->allPlayers[0]->playerID})
                    ASSERT_EQ(g.castCheck(i, j, id), expected(i, j, id)) << i << "," << j << " frame " << f;
    }
}

TEST_F(ArenaTest, ACellKeepsItsEntriesInOrderAsItGrowsPastItsRoomAndEmpties) {
    Make();
    auto& g = gm->grid;
    // What the cell must hold: a model of its entries beside it, through growth past the first room
    // of a snake cell (16) and of a food cell (4), clearings of one id, and meals.
    std::vector<std::pair<int, bool>> model;  // id or food object, food
    auto expectSame = [&](const char* when) {
        const auto c = g.cell(20, 20);
        ASSERT_EQ(c.size(), model.size()) << when;
        for (size_t e = 0; e < model.size(); ++e) {
            EXPECT_EQ(c[e].isStatic, model[e].second) << when << " entry " << e;
            EXPECT_EQ(model[e].second ? c[e].go : c[e].playerID, model[e].first) << when << " entry " << e;
        }
        const int top = model.empty() || model.back().second ? -1 : model.back().first;
        EXPECT_EQ(g.castCheck(20, 20, 99), top == 99 ? -1 : top) << when;
    };
    for (int k = 0; k < 7; ++k) {  // a food cell first: it grows from its room of 4
        const int egg = gm->pool.MakeEgg({20.5f, 20.5f, 0}, Sprite::Egg1);
        g.cell(20, 20).emplace_back(0.5f, egg, false);
        model.push_back({egg, true});
    }
    for (int k = 0; k < 40; ++k) {
        const int id = 2 + k % 3;
        g.AddBodyPart(id, 1, 0, 20.5f, 20.5f);
        model.push_back({id, false});
    }
    expectSame("grown");
    g.RemoveBodyPart(3, 20.9f, 20.1f);
    std::erase_if(model, [](const auto& e) { return !e.second && e.first == 3; });
    expectSame("one id cleared");
    auto* S = Add({20.3f, 20.5f, 0}, 80, {1, 0, 0});  // eats the eggs, leaves the snakes' entries
    gm->EatPass();
    EXPECT_GT(S->length, 80);
    std::erase_if(model, [](const auto& e) { return e.second; });
    expectSame("eaten");
    for (int id : {2, 4}) g.RemoveBodyPart(id, 20.5f, 20.5f);
    model.clear();
    expectSame("emptied");
    g.AddBodyPart(5, 1, 0, 20.5f, 20.5f);  // an emptied cell takes entries again
    model.push_back({5, false});
    expectSame("used again");
}

TEST_F(ArenaTest, ABotMadeInADeadOnesPlaceStartsAfresh) {
    MakeSeeded(5);
    for (int round = 0; round < 12; ++round) {
        EnemyControl* b = static_cast<EnemyControl*>(gm->allPlayers[0].get());
        b->UseGhostBooster();
        b->StartFireJoystick();
        b->aistate = EnemyAIState::KafaKafayaGeliyor;
        const int id = b->playerID;
        b->Loose(0, false);
        Frames(1);
        EXPECT_EQ(gm->GetPlayerWithID(id), nullptr);
        const auto* n = static_cast<const EnemyControl*>(gm->allPlayers.back().get());
        EXPECT_EQ(n->playerID, Items::IDs);
        EXPECT_FALSE(n->isDead);
        EXPECT_FALSE(n->isUsingGhostBooster);
        EXPECT_FALSE(n->isOnAttack);  // nor the dead one's dash
        EXPECT_EQ(n->attackTime, 0);
        EXPECT_EQ(n->speedScale, 1);
        EXPECT_EQ(n->aistate, EnemyAIState::Bos);
        EXPECT_EQ(n->boynuzPlays, 0);
        EXPECT_EQ(n->name, gm->labels[static_cast<size_t>(n->nameTxt)].text);
        EXPECT_EQ(n->bodyParts.size(), static_cast<size_t>(n->length / 10) + 1);
        EXPECT_EQ(n->currentPath.Count(), 1);  // its start point: it steps from the next frame
        for (const GameObj& part : n->bodyParts) EXPECT_FLOAT_EQ(gm->pool.obj(part.Transform).alpha, 1);
    }
    EXPECT_EQ(gm->allPlayers.size(), 20u);
}

TEST(ArenaMath, TheQuickAngleIsTheArctangentsToAHairInEveryOctant) {
    std::mt19937 g(3);
    std::uniform_real_distribution<float> d(-50, 50);
    float worst = 0;
    for (int i = 0; i < 200000; ++i) {
        const Vec2 v{d(g), d(g)};
        worst = std::max(worst, std::fabs(QuickAngleFromX(v) - AngleFromX(v)));
    }
    EXPECT_LT(worst, 1e-4f);
    for (Vec2 v : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}, Vec2{1, 1}, Vec2{-1, -1}, Vec2{0, 0}})
        EXPECT_NEAR(QuickAngleFromX(v), AngleFromX(v), 1e-4f) << v.x << "," << v.y;
    EXPECT_EQ(QuickAngleFromX({NAN, 1}), 0);
}

// The cells' rounding without a call gives what nearbyint gives (but a zero's sign): halves,
// their neighbours, negatives, near and past 2^23, infinities.
TEST(ArenaMath, TheNearestWholeIsNearbyints) {
    std::vector<float> xs;
    for (int i = -4000; i <= 4000; ++i) {
        const float x = static_cast<float>(i) * 0.25f;
        xs.insert(xs.end(), {x, std::nextafter(x, -INFINITY), std::nextafter(x, INFINITY)});
    }
    for (float k : {8388608.0f, 16777216.0f, 1e30f})
        for (float x : {k, -k, std::nextafter(k, 0.0f), -std::nextafter(k, 0.0f), k + 0.5f * k})
            xs.push_back(x);
    std::mt19937 g(5);
    std::uniform_real_distribution<float> d(-200, 200);
    for (int i = 0; i < 100000; ++i) xs.push_back(d(g));
    xs.insert(xs.end(), {INFINITY, -INFINITY, 0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -2.5f});
    for (float x : xs) {
        const float want = std::nearbyint(x), got = NearestWhole(x);
        EXPECT_TRUE(got == want) << x << " gives " << got << ", not " << want;
    }
}

// A large arena keeps its grid's entries and its snakes' lists on large pages, a small one does
// not; a large one plays on through deaths, meals that grow the snakes (and the table of scene
// objects) and bots made in the dead ones' objects, the same way each time from the same seed.
TEST_F(ArenaTest, ALargeArenaPlaysOnWithItsListsOnLargePages) {
    EXPECT_FALSE(GameManager::LargeArena({100, 20, 300, true}));
    EXPECT_TRUE(GameManager::LargeArena({316, 200, 3000, true}));
    uint64_t hash[2] = {};
    for (uint64_t& h : hash) {
        Items::IDs = 1;  // the ids count on from the last match: each run starts them afresh
        MakeSeeded(11, {316, 200, 3000, true});
        EXPECT_TRUE(gm->snakePages.large());
        const size_t objects = gm->pool.objects().size();
        for (int f = 0; f < 900; ++f) gm->Frame(1.0f / 60);
        EXPECT_GT(gm->bornBots, 200);
        EXPECT_GT(gm->pool.objects().size(), objects);
        for (const auto& p : gm->allPlayers) EXPECT_TRUE(p->isDead || p->bodyParts.size() >= 2) << p->playerID;
        EXPECT_GE(gm->grid.EntryCount(), gm->grid.SnakeEntryCount());
        h = gm->StateHash();
    }
    EXPECT_EQ(hash[0], hash[1]);
}

}  // namespace
}  // namespace arena_test
