// Snake bodies: start, laying along the trail, growth, cuts, the dash and the boosters.
#include "ArenaFixture.h"

namespace arena_test {
namespace {

TEST_F(ArenaTest, StartLengthFollowsTheLevelAndTheRewardedStart) {
    struct Case { int level; bool rewarded; int length; size_t parts; };
    for (Case c : {Case{1, false, 80, 9}, Case{4, false, 80, 9}, Case{5, false, 90, 10}, Case{12, false, 100, 11},
                   Case{1, true, 160, 17}, Case{5, true, 170, 18}}) {
        Make();
        engine::Prefs::SetInt("currentXpLevel", c.level);
        gm->StartGame(c.rewarded);
        ASSERT_NE(gm->myPlayer, nullptr);
        EXPECT_EQ(gm->myPlayer->length, c.length) << c.level;
        EXPECT_EQ(gm->myPlayer->bodyParts.size(), c.parts) << c.level;
        EXPECT_EQ(gm->myPlayer->score, 0);  // the human's score waits for its first meal
        EXPECT_EQ(gm->gameState, GameState::InGame);
        EXPECT_EQ(gm->myPlayer->playerID, 1);
    }
}

TEST_F(ArenaTest, NewSnakeStacksOnItsStartAndStreamsOutAtGapsOfItsScale) {
    Make();
    auto* s = Add({50, 50, 0}, 80);
    ASSERT_EQ(s->bodyParts.size(), 9u);
    EXPECT_EQ(s->bodySize, 1);
    EXPECT_EQ(s->score, 80);  // a bot's score from the start
    for (auto& p : s->bodyParts) EXPECT_EQ(p.Position(), Vec3(50, 50, 0));
    EXPECT_EQ(s->bodyParts.front().sprite(gm->pool), Sprite::Kafa);
    EXPECT_EQ(s->bodyParts.back().sprite(gm->pool), Sprite::Kuyruk);
    // The head is on top: sorting orders fall from head to tail (bots from base 5).
    EXPECT_EQ(s->bodyParts.front().order(gm->pool), 5 + 8);
    EXPECT_EQ(s->bodyParts.back().order(gm->pool), 5);
    // Long enough along +x for the whole body to leave the start point.
    s->randomPoint = {1, 0, 0};
    s->randomPointTime = 100;
    s->attackDecisionTime = 100;
    Run(*s, 180);
    for (size_t i = 1; i < s->bodyParts.size(); ++i) {
        float gap = s->bodyParts[i - 1].Position().x - s->bodyParts[i].Position().x;
        // The head took its extra step (0.01 x size) after the body was laid.
        float extra = i == 1 ? 0.01f : 0;
        EXPECT_NEAR(gap, 0.53f * s->bodyParts[i].Scale() + extra, 1e-3f) << i;
        EXPECT_NEAR(s->bodyParts[i].Position().y, 50, 1e-4f);
    }
    // Scales fall evenly from the head's size toward the tail's 0.95.
    EXPECT_FLOAT_EQ(s->bodyParts[0].Scale(), 1);
    EXPECT_FLOAT_EQ(s->bodyParts[8].Scale(), 1 - 8 * 0.05f / 9);
}

TEST_F(ArenaTest, ShortTrailStacksTheLastPartsOnTheLastPlaced) {
    Make();
    auto* s = Add({50, 50, 0}, 80);
    s->randomPoint = {1, 0, 0};
    s->randomPointTime = s->attackDecisionTime = 100;
    Run(*s, 10);  // about one unit: two parts' worth of trail
    const Vec3 last = s->bodyParts[3].Position();
    for (size_t i = 4; i < s->bodyParts.size(); ++i) EXPECT_EQ(s->bodyParts[i].Position(), last) << i;
}

// The trail's ring wraps and grows while its oldest points are dropped as the body moves on: the
// points must stay newest first, and room handed to a new snake must start it with no trail.
TEST(ArenaTrail, KeepsItsPointsInOrderAcrossWrapsAndGrowth) {
    PathGorvish path;
    std::vector<float> kept;  // the x of each point, newest first
    auto check = [&](int step) {
        ASSERT_EQ(path.Count(), static_cast<int>(kept.size())) << step;
        for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(path.at(static_cast<int>(i)).x, kept[i]) << step << " " << i;
    };
    float x = 0;
    for (int step = 0; step < 300; ++step) {
        x += 1;
        path.addPointToHead({x, 0, 0});
        kept.insert(kept.begin(), x);
        path.addPointToHead({x + 0.1f, 0, 0});  // closer than the least distance: not added
        // Drop old points now and then, keeping more each time so that the ring must also grow.
        if (step % 7 == 6) {
            const int age = 20 + step / 5;
            path.deleteOlderThan(age);
            if (static_cast<int>(kept.size()) > age + 1) kept.resize(static_cast<size_t>(age) + 1);
        }
        check(step);
    }
    path.deleteOlderThan(-1);  // no place on the trail: nothing dropped
    path.deleteOlderThan(path.Count() + 5);
    check(300);

    PathGorvish next;
    next.GiveStorage(path.TakeStorage());
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(next.empty());
    next.addPointToHead({3, 4, 0});
    next.addPointToHead({5, 4, 0});
    ASSERT_EQ(next.Count(), 2);
    EXPECT_EQ(next.at(0), Vec3(5, 4, 0));
    EXPECT_EQ(next.at(1), Vec3(3, 4, 0));
}

TEST_F(ArenaTest, EarnAddsAtMostOnePartPerCallAndGrowsByTheFactor) {
    Make();
    auto* bot = Add({30, 30, 0}, 90);  // 10 parts
    bot->Earn(8);                        // 1.5 x 8 = 12: 102 > 100 adds one
    EXPECT_FLOAT_EQ(bot->length, 102);
    EXPECT_EQ(bot->bodyParts.size(), 11u);
    EXPECT_FLOAT_EQ(bot->bodySize, 102.0f / 800 + 1);
    bot->length = 150;                   // far ahead of the parts: still one part per call
    bot->Earn(0);
    EXPECT_EQ(bot->bodyParts.size(), 12u);
    bot->Earn(0);
    EXPECT_EQ(bot->bodyParts.size(), 13u);

    auto* h = Human({60, 60, 0}, 80);
    h->MyStart();
    h->Earn(3);  // factor 1 at body size 1
    EXPECT_FLOAT_EQ(h->length, 83);
    EXPECT_EQ(rec.score, 83);
    EXPECT_EQ(rec.maxScore, 83);
    h->bodySize = 1.8f;  // factor clamps at 0.4
    h->UseDoubleGrowBooster();
    h->Earn(4);
    EXPECT_FLOAT_EQ(h->length, 83 + 0.4f * 4 * 2);
}

TEST_F(ArenaTest, LooseCutsAtAPartAndKillsAtThreeOrBelow) {
    Make();
    auto* s = Add({50, 50, 0}, 80);  // 9 parts
    const size_t before = gm->grid.EntryCount();
    s->Loose(8, false);
    EXPECT_EQ(s->bodyParts.size(), 8u);
    EXPECT_FLOAT_EQ(s->length, 70);
    EXPECT_EQ(s->score, 70);
    EXPECT_EQ(s->bodyParts.back().sprite(gm->pool), Sprite::Kuyruk);
    EXPECT_EQ(gm->grid.EntryCount(), before + 1);  // the cut part lies as food
    s->Loose(20, false);                           // past the end: nothing
    EXPECT_EQ(s->bodyParts.size(), 8u);
    s->Loose(5, false);  // 4 or 5 parts left keep their body sprite
    EXPECT_EQ(s->bodyParts.back().sprite(gm->pool), Sprite::Govde);
    s->Loose(3, true);
    EXPECT_TRUE(s->isDead);
    EXPECT_TRUE(s->bodyParts.empty());
    EXPECT_EQ(rec.kills, 1);
    EXPECT_EQ(gm->grid.EntryCount(), before + 1 + 3 + 5);  // every part, head included, is food
    EXPECT_EQ(s->head().Position(), Vec3(50, 50, 0));         // the head it had stays readable
}

TEST_F(ArenaTest, DashRules) {
    Make();
    auto* h = Human({50, 50, 0}, 30);  // head + 3 parts
    h->StartFireJoystick();
    EXPECT_FALSE(h->isOnAttack) << "refused with 4 parts";
    h->length = 41;
    h->Earn(0);
    ASSERT_EQ(h->bodyParts.size(), 5u);
    h->StartFireJoystick();
    EXPECT_TRUE(h->isOnAttack);
    EXPECT_EQ(h->speedScale, 35);
    EXPECT_EQ(h->bodyParts.size(), 4u);  // the human pays with its last part
    EXPECT_EQ(h->bodyParts.back().sprite(gm->pool), Sprite::Govde);
    const float timeLeft = h->attackTime;
    h->StartFireJoystick();  // during the dash
    EXPECT_EQ(h->attackTime, timeLeft);
    int steps = 0;
    while (!h->isNearEndOfAttack && steps < 100) {
        h->CommonUpdate(1.0f / 60);
        ++steps;
    }
    EXPECT_EQ(steps, 21);  // 35 x 0.95^21 < 12
    EXPECT_FLOAT_EQ(h->attackTime, 0.25f);
    h->StartFireJoystick();  // during the end phase
    EXPECT_TRUE(h->isNearEndOfAttack);
    while (h->isOnAttack) h->CommonUpdate(1.0f / 60);
    EXPECT_EQ(h->speedScale, 1);
    EXPECT_EQ(h->attackTime, 0);
    h->StartFireJoystick();  // 4 parts: no new dash until it grows
    EXPECT_FALSE(h->isOnAttack);
}

TEST_F(ArenaTest, BotsPayForADashOneTimeInFive) {
    Make();
    auto* a = Add({30, 30, 0}, 80);
    rnd->ints = {20};
    a->StartFireJoystick();
    EXPECT_EQ(a->bodyParts.size(), 9u);
    auto* b = Add({60, 60, 0}, 80);
    rnd->ints = {19};
    b->StartFireJoystick();
    EXPECT_EQ(b->bodyParts.size(), 8u);
    EXPECT_FLOAT_EQ(b->length, 70);
}

TEST_F(ArenaTest, GhostBoosterFadesEveryPartForItsTime) {
    Make();
    auto* h = Human({50, 50, 0}, 80);
    h->UseGhostBooster();
    EXPECT_FLOAT_EQ(h->timeForGhostBooster, 30);
    h->length = 200;
    h->Earn(0);  // a part added meanwhile is faded too
    for (auto& p : h->bodyParts) EXPECT_FLOAT_EQ(gm->pool.obj(p.Transform).alpha, 0.35f);
    for (int i = 0; i < 30 * 60 + 1; ++i) h->CommonUpdate(1.0f / 60);
    EXPECT_FALSE(h->isUsingGhostBooster);
    for (auto& p : h->bodyParts) EXPECT_FLOAT_EQ(gm->pool.obj(p.Transform).alpha, 1);
    auto* bot = Add({20, 20, 0}, 80);
    bot->UseGhostBooster();
    EXPECT_FLOAT_EQ(bot->timeForGhostBooster, 15);
}

TEST_F(ArenaTest, HumanSteersByTheStickAndTurnsAtMostItsRate) {
    Make();
    auto* h = Human({50, 50, 0}, 80, {1, 0, 0});
    MoveJoystick::direction = {0, 1};
    h->MyUpdate(1.0f / 60);
    EXPECT_FLOAT_EQ(h->TargetForward, 0);  // facing +y
    EXPECT_GT(h->direction().y, 0);
    h->Face({1, 0, 0});
    MoveJoystick::direction = {-1, 0};  // exactly against the heading
    h->MyUpdate(1.0f / 60);
    EXPECT_FLOAT_EQ(h->direction().x, 1);  // the heading does not move
    EXPECT_FLOAT_EQ(h->direction().y, 0);
    EXPECT_FLOAT_EQ(h->TargetForward, 90);
    EXPECT_NEAR(h->ForwardAngle, 12.5f, 1e-3f);  // the sprite turns 750 degrees a second
}

}  // namespace
}  // namespace arena_test
