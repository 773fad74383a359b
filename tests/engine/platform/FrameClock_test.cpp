#include "engine/platform/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using namespace std::chrono_literals;
using engine::FrameClock;

namespace {

// A hand-driven clock: each frame "works" for a set time; waits move the clock on too.
// `late` is how much later than asked each wait ends, as a system timer wakes a little late.
struct FakeTime {
    FrameClock::Clock::time_point now{};
    std::vector<double> waits;  // milliseconds
    FrameClock::Clock::duration late{};
    FrameClock Make(bool headless) {
        return FrameClock(headless, [this] { return now; },
                          [this](FrameClock::Clock::time_point until) {
                              waits.push_back(std::chrono::duration<double, std::milli>(until - now).count());
                              now = std::max(now, until) + late;
                          });
    }
    double ms() const { return std::chrono::duration<double, std::milli>(now.time_since_epoch()).count(); }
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

// Frames are due on a fixed schedule: waits that end 0.1 ms late, and frames of uneven work, do not
// add up, so 600 frames at 60 a second take 10 s (a wait of "the rest of the frame" after each
// would have taken 10.06 s: 59.6 frames a second).
TEST_F(FrameClockTest, WindowFramesAreDueOnAFixedSchedule) {
    FakeTime t;
    t.late = 100us;
    FrameClock clock = t.Make(false);
    std::vector<double> begins;
    auto frame = [&](std::chrono::microseconds work) {
        clock.Begin();
        begins.push_back(t.ms());
        t.now += work;
        clock.End();
    };
    for (int i = 0; i < 600; ++i) frame(std::chrono::microseconds(3000 + (i * 7919) % 9000));
    frame(0us);
    EXPECT_NEAR(begins.back() - begins.front(), 10000.0, 0.2);  // 60.0 frames a second
    for (size_t i = 1; i < begins.size(); ++i) EXPECT_NEAR(begins[i] - begins[i - 1], 1000.0 / 60, 0.15) << i;
}

// The wait comes where the renderer asks for it, right before its swap: frames that take 3 to
// 15 ms to draw are all shown one period apart, and the work after the swap (saves, the heap's
// trim) does not move the next showing. The frame's end waits no more.
TEST_F(FrameClockTest, DrawnFramesAreShownOnTheSchedule) {
    FakeTime t;
    FrameClock clock = t.Make(false);
    std::vector<double> shown;
    for (int i = 0; i < 120; ++i) {
        clock.Begin();
        t.now += std::chrono::microseconds(3000 + (i * 7919) % 12000);  // drawing
        clock.WaitUntilDue();
        clock.WaitUntilDue();  // once a frame
        shown.push_back(t.ms());
        t.now += std::chrono::microseconds(i % 7 == 0 ? 1500 : 100);  // after the swap
        const size_t waits = t.waits.size();
        clock.End();
        EXPECT_EQ(t.waits.size(), waits) << i;
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], 1000.0 / 60, 1e-3) << i;
}

// A frame that ends late is made up by the next frames, which skip their waits until the
// schedule is caught up, while it is at most two periods behind: the rate stays 60.0. Further
// behind (a stall), the periods missed are dropped whole: the frames after it are shown on the
// schedule's old phase, not rushed and not shifted.
TEST_F(FrameClockTest, LateFramesAreMadeUpOrDroppedWholeKeepingThePhase) {
    const double period = 1000.0 / 60;
    FakeTime t;
    FrameClock clock = t.Make(false);
    std::vector<double> shown;
    auto frame = [&](std::chrono::microseconds work) {
        clock.Begin();
        t.now += work;
        clock.WaitUntilDue();
        shown.push_back(t.ms());
        clock.End();
    };
    frame(4ms);
    const double phase = shown.back();
    frame(28ms);  // shown 11.3 ms after its due time
    for (int i = 0; i < 4; ++i) frame(4ms);  // the next is shown on time again
    for (size_t i = 2; i < shown.size(); ++i) EXPECT_NEAR(shown[i], phase + i * period, 1e-3) << i;
    EXPECT_NEAR(shown[1] - shown[0], 28, 1e-3);

    frame(100500us);  // a stall of six periods: shown at its end
    const double stalled = shown.back();
    const double grid = phase + std::floor((stalled - phase) / period) * period;  // the schedule's last point
    EXPECT_GT(stalled - grid, 0.1);
    for (int i = 0; i < 3; ++i) frame(4ms);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(shown[shown.size() - 4 + i], grid + i * period, 1e-3) << i;
}

// A chore handed to the spare time (the heap's trim) runs inside a wait that has room for it, so
// the frames are still shown one period apart and the next frame loses nothing; on a machine
// that leaves no room it runs at a frame's end once it has waited kSpareFrames frames, and
// without a window clock it runs at once.
TEST_F(FrameClockTest, ChoresRunInAWaitWithRoomOrAtAFramesEndAtTheLatest) {
    const double period = 1000.0 / 60;
    struct Case {
        const char* what;
        bool headless;
        int fps;
        std::chrono::microseconds work;
        int runsInFrame;  // 0: at once, when handed in
        bool inWait;
    } cases[] = {
        {"room in the first wait", false, 60, 4000us, 1, true},
        {"room of 2.2 ms only", false, 60, 14500us, FrameClock::kSpareFrames, false},
        {"no rate, no wait", false, 0, 4000us, FrameClock::kSpareFrames, false},
        {"headless", true, 60, 4000us, 0, false},
    };
    for (const Case& c : cases) {
        engine::Time::setTargetFrameRate(c.fps);
        FakeTime t;
        FrameClock clock = t.Make(c.headless);
        std::vector<double> shown;
        int ranIn = -1, frame = 0;
        bool ranInWait = false, inWait = false;
        auto run = [&] {
            clock.Begin();
            t.now += c.work;
            inWait = true;
            clock.WaitUntilDue();
            inWait = false;
            shown.push_back(t.ms());
            clock.End();
        };
        run();
        engine::RunInSpareTime([&] {
            ranIn = frame, ranInWait = inWait;
            t.now += 1500us;  // the chore's own time
        });
        for (frame = 1; frame <= FrameClock::kSpareFrames + 2; ++frame) run();
        EXPECT_EQ(ranIn, c.runsInFrame) << c.what;
        EXPECT_EQ(ranInWait, c.inWait) << c.what;
        EXPECT_EQ(clock.choresWaiting(), 0u) << c.what;
        if (c.fps == 60 && !c.headless && c.inWait) {
            for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], period, 1e-3) << c.what << " " << i;
        }
    }
    // A chore handed in by a chore waits for the next room; one still waiting when the clock goes
    // is run then.
    engine::Time::setTargetFrameRate(60);
    int ran = 0;
    {
        FakeTime t;
        FrameClock clock = t.Make(false);
        engine::RunInSpareTime([&] {
            ++ran;
            engine::RunInSpareTime([&] { ++ran; });
        });
        clock.Begin();
        t.now += 2ms;
        clock.End();
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(clock.choresWaiting(), 1u);
    }
    EXPECT_EQ(ran, 2);
    engine::RunInSpareTime([&] { ++ran; });  // no clock now: at once
    EXPECT_EQ(ran, 3);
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

// The system's own wait: it wakes a little early and spins through the rest, so a frame is never
// shown before it is due (frame k at least k periods after the first began; dropped periods only
// put it later), whatever the thread's timer does.
TEST_F(FrameClockTest, TheSystemsWaitNeverEndsBeforeTheFrameIsDue) {
    const auto period = std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    FrameClock clock(false);
    const auto start = FrameClock::Clock::now();
    for (int k = 1; k <= 6; ++k) {
        clock.Begin();
        clock.End();
        EXPECT_GE(FrameClock::Clock::now(), start + k * period) << "frame " << k;
    }
}
