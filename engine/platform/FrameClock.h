#pragma once
// The main loop's pacing: how much game time a frame gets and how long the loop waits after it.
// A window run measures the real time between frames and waits out the rest of each frame at
// Time::targetFrameRate(); a headless run gives every frame exactly 1/60 s and never waits, so
// tests and replays are frame-exact whatever rate a game asks for.
//
//   FrameClock clock(headless);
//   while (running) { world.Step(clock.Begin()); clock.End(); }
#include <chrono>
#include <functional>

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
    // Ends the frame: waits until 1 / targetFrameRate seconds have passed since Begin.
    void End();

private:
    bool headless_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::duration)> sleep_;
    Clock::time_point last_, begun_;
};

}  // namespace engine
