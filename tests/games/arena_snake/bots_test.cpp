// Bot decisions on constructed positions.
#include <cmath>

#include "ArenaFixture.h"

namespace arena_test {
namespace {

TEST_F(ArenaTest, AttackDecisionTable) {
    const float r = engine::kDeg2Rad;
    struct Case {
        const char* what;
        Vec3 other, heading;
        EnemyAIState state;
        bool dash;
        float turn;  // degrees the steering target turns from the bot's heading (NAN: no target)
    };
    const Case cases[] = {
        {"following", {53, 50, 0}, {1, 0, 0}, EnemyAIState::ArkadanTakipEdiyor, false, NAN},
        {"followed", {47, 50, 0}, {1, 0, 0}, EnemyAIState::ArkadanTakipEdiliyor, true, NAN},
        {"head on, other a little below", {55, 49.5f, 0}, {-1, 0, 0}, EnemyAIState::KafaKafayaGeliyor, true, 45},
        {"head on, other a little above", {55, 50.5f, 0}, {-1, 0, 0}, EnemyAIState::KafaKafayaGeliyor, true, -45},
        {"oncoming but going away", {45, 50, 0}, {-1, 0, 0}, EnemyAIState::Bos, false, NAN},
        {"right angle", {53, 50, 0}, {0, 1, 0}, EnemyAIState::DikAciIleGeliyor, true, 0},
        {"fifty degrees", {53, 50, 0}, {std::cos(50 * r), std::sin(50 * r), 0}, EnemyAIState::Bos, false, NAN},
        {"beyond ten units", {61, 50, 0}, {0, 1, 0}, EnemyAIState::Bos, false, NAN},
    };
    for (const Case& c : cases) {
        Make();
        auto* bot = Add({50, 50, 0}, 80, {1, 0, 0});
        Add(c.other, 80, c.heading);
        rnd->ints = {50};  // the bot's dash costs nothing
        bot->attackDecisionTime = 0;
        bot->inputVectorForMove = {0, 0, 0};
        bot->MakeAttackDecision(1.0f / 60);
        EXPECT_EQ(bot->aistate, c.state) << c.what;
        EXPECT_EQ(bot->speedScale == 35, c.dash) << c.what;
        if (std::isnan(c.turn)) {
            EXPECT_EQ(bot->inputVectorForMove, Vec3(0, 0, 0)) << c.what;
        } else {
            Vec3 want{std::cos(c.turn * r), std::sin(c.turn * r), 0};
            EXPECT_NEAR(bot->inputVectorForMove.x, want.x, 1e-4f) << c.what;
            EXPECT_NEAR(bot->inputVectorForMove.y, want.y, 1e-4f) << c.what;
            EXPECT_TRUE(bot->isOnAttack) << c.what;
        }
    }
}

TEST_F(ArenaTest, AShortBotIsMarkedAttackingThoughItsDashIsRefused) {
    Make();
    auto* bot = Add({50, 50, 0}, 30, {1, 0, 0});  // 4 parts
    Add({53, 50, 0}, 80, {0, 1, 0});
    bot->attackDecisionTime = 0;
    bot->MakeAttackDecision(1.0f / 60);
    EXPECT_TRUE(bot->isOnAttack);
    EXPECT_EQ(bot->speedScale, 1);
    bot->MakeMoveDecision(1.0f / 60);  // skipped while marked
    EXPECT_EQ(bot->inputVectorForMove, Vec3(1, 0, 0));
}

TEST_F(ArenaTest, WanderPicksADirectionAndTheBorderForcesANewOne) {
    Make();
    auto* bot = Add({99.95f, 50, 0}, 80, {1, 0, 0});
    bot->attackDecisionTime = 100;
    rnd->reals = {2.0f, -0.5f, 0.5f};  // wait, x, y
    bot->MakeMoveDecision(1.0f / 60);
    EXPECT_FLOAT_EQ(bot->randomPointTime, 2);
    EXPECT_NEAR(bot->TargetForward, 45, 1e-4f);  // x < 0: counter-clockwise from +y
    bot->randomPoint = {1, 0, 0};
    bot->TargetForward = 270;
    bot->MyUpdate(1.0f / 60);
    EXPECT_LE(bot->randomPointTime, 0) << "ran past the border";
    EXPECT_FLOAT_EQ(bot->head().Position().x, 100);
}

}  // namespace
}  // namespace arena_test

namespace arena_test {
namespace {

// Kept as the game has it: a decision that clears the mark while the bot's dash runs freezes the
// dash where it is until a later decision with a target marks the bot again.
TEST_F(ArenaTest, ADecisionDuringADashStallsItsTimers) {
    Make();
    auto* bot = Add({50, 50, 0}, 80, {1, 0, 0});
    rnd->ints = {50};
    bot->StartFireJoystick();
    for (int i = 0; i < 5; ++i) bot->CommonUpdate(1.0f / 60);
    const float speed = bot->speedScale, left = bot->attackTime;
    bot->attackDecisionTime = 0;
    bot->MakeAttackDecision(1.0f / 60);  // nobody near: the mark is cleared, no target
    EXPECT_FALSE(bot->isOnAttack);
    for (int i = 0; i < 120; ++i) bot->CommonUpdate(1.0f / 60);
    EXPECT_EQ(bot->speedScale, speed);
    EXPECT_EQ(bot->attackTime, left);
    bot->StartFireJoystick();  // refused while dash time is left
    EXPECT_FALSE(bot->isOnAttack);
    Add({53, 50, 0}, 80, {0, 1, 0});  // a snake at a right angle: a decision with a target
    bot->attackDecisionTime = 0;
    bot->MakeAttackDecision(1.0f / 60);
    EXPECT_TRUE(bot->isOnAttack);
    bot->CommonUpdate(1.0f / 60);
    EXPECT_LT(bot->speedScale, speed);  // the timers go on
}

}  // namespace
}  // namespace arena_test
