#include "engine/platform/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using namespace std::chrono_literals;
using engine::FrameClock;

namespace {

// A hand-driven clock: each frame "works" for a set time; waits move the clock on too.
struct FakeTime {
    FrameClock::Clock::time_point now{};
    std::vector<double> waits;  // milliseconds
    FrameClock Make(bool headless) {
        return FrameClock(headless, [this] { return now; },
                          [this](FrameClock::Clock::duration d) {
                              waits.push_back(std::chrono::duration<double, std::milli>(d).count());
                              now += d;
                          });
    }
};

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(FrameClockTest, WindowRunsWaitOutTheFrameAtTheRateAGameSets) {
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    FakeTime t;
    FrameClock clock = t.Make(false);
    auto frame = [&](std::chrono::milliseconds work) {
        float dt = clock.Begin();
        t.now += work;
        clock.End();
        return dt;
    };
    frame(4ms);
    EXPECT_NEAR(frame(4ms), 1.0f / 60, 1e-4f);  // 4 ms of work, then a wait to 16.7 ms
    EXPECT_NEAR(t.waits.back(), 1000.0 / 60 - 4, 1e-3);

    engine::Time::setTargetFrameRate(30);
    frame(10ms);
    EXPECT_NEAR(t.waits.back(), 1000.0 / 30 - 10, 1e-3);
    EXPECT_NEAR(frame(50ms), 1.0f / 30, 1e-4f);  // a slow frame: no wait, the next one is longer
    size_t waits = t.waits.size();
    EXPECT_NEAR(frame(1ms), 0.05f, 1e-4f);
    EXPECT_EQ(t.waits.size(), waits + 1);

    engine::Time::setTargetFrameRate(0);  // as fast as it can
    waits = t.waits.size();
    frame(1ms);
    EXPECT_EQ(t.waits.size(), waits);
    engine::World::Reset();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(FrameClockTest, HeadlessRunsStepOneSixtiethWhateverTheTarget) {
    for (int fps : {60, 30, 120, 0}) {
        engine::Time::setTargetFrameRate(fps);
        FakeTime t;
        FrameClock clock = t.Make(true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(clock.Begin(), 1.0f / 60) << fps;
            t.now += 100ms;
            clock.End();
        }
        EXPECT_TRUE(t.waits.empty()) << fps;
    }
}

}  // namespace
