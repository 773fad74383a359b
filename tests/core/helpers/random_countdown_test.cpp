/*
 * Covers the random helpers and the countdown timer. The random tests seed engine::Random and then
 * check ranges, variety and kept elements rather than fixed values. The countdown test drives the
 * world by hand in quarter-second steps and records what the timer's two callbacks report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "EngineFixture.h"
#include "core/helpers/RandomUtils.h"
#include "core/timers/TimerBehaviour.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

using namespace TolvaneFrameWork;
using testing_support::EngineTest;

TEST(RandomUtilsTest, DrawsDifferAndStayInRange) {
    engine::Random::InitState(42);
    std::set<std::string> strings;
    for (int i = 0; i < 20; ++i) strings.insert(RandomUtils::GetRandomString(5));
    // At least 16 of the 20 strings must differ, so up to four repeats are tolerated.
    EXPECT_GT(strings.size(), 15u);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: 3 to 6 may come out, 7 may not.
        int v = RandomUtils::GetRandomInt(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        double d = RandomUtils::GetRandomDouble(2.0, 4.0);
        EXPECT_GE(d, 2.0);
        EXPECT_LT(d, 4.0);
    }
    EXPECT_NE(RandomUtils::GetCheckCode(12), RandomUtils::GetCheckCode(12));
    RandomUtils r;
    std::string digits = r.GenerateCheckCodeNum(8);
    EXPECT_EQ(digits.size(), 8u);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit));
}

TEST(RandomUtilsTest, CodesNeverRepeatAPartAndOnePartDoesNotHang) {
    engine::Random::InitState(7);
    RandomUtils r;
    std::string code = r.GetRandomCode("a,b,c", 50);
    ASSERT_EQ(code.size(), 50u);
    // Each part is a single letter, so comparing neighbouring characters compares neighbouring
    // parts.
    for (size_t i = 1; i < code.size(); ++i) EXPECT_NE(code[i], code[i - 1]);
    // With one part there is no different neighbour to pick, so the no-repeat rule has to give way
    // instead of looping forever.
    EXPECT_EQ(r.GetRandomCode("x", 4), "xxxx");
}

TEST(RandomUtilsTest, ShuffleShufflesAndKeepsElements) {
    engine::Random::InitState(3);
    std::vector<int> v(20);
    for (int i = 0; i < 20; ++i) v[i] = i;
    auto orig = v;
    RandomUtils().GetRandomArray(v);
    EXPECT_NE(v, orig);
    std::sort(v.begin(), v.end());
    // orig is ascending, so sorting the shuffled copy restores it exactly if nothing was lost or
    // duplicated.
    EXPECT_EQ(v, orig);
}

TEST_F(EngineTest, CountdownAtQuarterSecondFrames) {
    auto* t = engine::GameObject::Create("T")->AddComponent<TimerBehaviour>();
    std::vector<int> ticks;
    int done = -1;
    t->StartTimer(3, [&](uint32_t s) { ticks.push_back(static_cast<int>(s)); },
                  [&] { done = static_cast<int>(engine::Time::frameCount()); });
    // The starting value is reported inside StartTimer, before a frame has passed.
    EXPECT_EQ(ticks, (std::vector<int>{3}));
    EXPECT_EQ(t->GetCurrentTimeString(), "03.00");
    for (int i = 0; i < 4; ++i) world().Step(0.25f);
    EXPECT_EQ(ticks.size(), 1u);  // exactly 1000 ms is not yet a second
    world().Step(0.25f);
    EXPECT_EQ(ticks, (std::vector<int>{3, 2}));
    // If each second takes five frames, the end comes by frame 15; these twelve bring the total to
    // 17. Zero goes to the done callback, not to the tick list.
    for (int i = 0; i < 12; ++i) world().Step(0.25f);
    EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1}));
    EXPECT_GT(done, 0);
    EXPECT_FALSE(t->IsTimerRunning());

    bool zero = false;
    // A zero countdown finishes inside StartTimer without a tick.
    t->StartTimer(0, [&](uint32_t) { ADD_FAILURE(); }, [&] { zero = true; });
    EXPECT_TRUE(zero);
    t->StartTimer(123, nullptr, nullptr);
    // Seconds are padded to two digits but not split into minutes.
    EXPECT_EQ(t->GetCurrentTimeString(), "123.00");
    t->setEnabled(false);
    EXPECT_FALSE(t->IsTimerRunning());
}
