#pragma once
// The main loop's pacing: how much game time a frame gets and how long the loop waits after it.
// A window run measures the real time between frames and starts them on a fixed schedule at
// Time::targetFrameRate(): frame k is due one period after frame k - 1 was due, not one period
// after it ended, so a wait that oversleeps (the system's timers wake a little late) or a frame
// a little slower than the period is made up by the next wait and the rate stays the one asked
// for (60.0, not 59.6). A frame that ends more than a whole period late starts the schedule
// again from its end: the frames after it are not rushed to catch up. A headless run gives every
// frame exactly 1/60 s and never waits, so tests and replays are frame-exact whatever rate a game
// asks for.
//
//   FrameClock clock(headless);
//   while (running) { world.Step(clock.Begin()); clock.End(); }
#include <chrono>
#include <functional>
#include <optional>

namespace engine {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // `now` and `sleep` stand in for the steady clock and the thread's sleep in tests.
    explicit FrameClock(bool headless, std::function<Clock::time_point()> now = Clock::now,
                        std::function<void(Clock::duration)> sleep = nullptr);

    // Starts a frame; returns its game time in seconds.
    float Begin();
    // Ends the frame: waits until the next frame is due.
    void End();

private:
    bool headless_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::duration)> sleep_;
    Clock::time_point last_;
    std::optional<Clock::time_point> due_;  // when the frame that is ending was due to end
    int rate_ = 0;                          // the rate the schedule keeps
};

}  // namespace engine
