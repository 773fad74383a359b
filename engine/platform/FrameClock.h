#pragma once
// The main loop's pacing: how much game time a frame gets and when it is shown. A window run
// measures the real time between frames and shows them on a fixed schedule at
// Time::targetFrameRate(): frame k is due one period after frame k - 1 was due, not one period
// after it ended. The wait for that moment comes right before the frame goes to the screen (the
// renderer calls WaitUntilDue just before its swap, and End waits for a frame that showed
// nothing), so a frame that took 8 ms to draw and one that took 15 are both shown on time, and
// a wait that ends a little late is made up by the next one: the rate stays the one asked for
// (60.0, not 59.6). A frame that ends late is made up by the frames after it, which do not wait
// until the schedule is caught up, while it is at most two periods behind; further behind, the
// periods missed are dropped whole and the schedule keeps its phase. A headless run gives every
// frame exactly 1/60 s and never waits, so tests and replays are frame-exact whatever rate a game
// asks for.
//
// Chores that need not run in a given frame (the heap's trim) are handed to RunInSpareTime: a
// window run does them inside a wait for a due time that has room for them, instead of after a
// swap, where they would take from the next frame's time.
//
//   FrameClock clock(headless);
//   while (running) { world.Step(clock.Begin()); clock.End(); }   // the renderer may call WaitUntilDue
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    // How far behind the schedule may fall and still be caught up, in periods.
    static constexpr int kCatchUpPeriods = 2;
    // A chore runs in a wait that has at least this much left; one that finds no such wait for
    // this many frames runs at a frame's end.
    static constexpr auto kSpareRoom = std::chrono::milliseconds(3);
    static constexpr int kSpareFrames = 60;

    // `now` and `sleepUntil` stand in for the steady clock and the thread's sleep in tests; the
    // sleep itself waits for an absolute time (a wait ends at the moment asked, however late the
    // thread got to it), with the thread's timer slack made small.
    explicit FrameClock(bool headless, std::function<Clock::time_point()> now = Clock::now,
                        std::function<void(Clock::time_point)> sleepUntil = nullptr);
    // A window clock takes the chores handed to RunInSpareTime while it lives (the last one made);
    // what it still holds when it goes is run then.
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Starts a frame; returns its game time in seconds.
    float Begin();
    // Waits until the frame is due to be shown; once a frame (later calls return at once).
    void WaitUntilDue();
    // Ends the frame: waits until it is due, unless it waited already.
    void End();

    // Chores waiting for spare time.
    size_t choresWaiting() const { return chores_.size(); }

private:
    friend void RunInSpareTime(std::function<void()> chore);
    void RunChores();

    bool headless_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point last_;
    std::optional<Clock::time_point> due_;  // when the frame being run is due to be shown
    int rate_ = 0;                          // the rate the schedule keeps
    bool waited_ = false;                   // this frame has had its wait
    std::vector<std::function<void()>> chores_;
    int choreFrames_ = 0;                   // frames ended since the oldest chore was handed in
};

// Runs `chore` in a window frame's spare time (see FrameClock), or at once when no window clock
// is running (a headless run, a tool).
void RunInSpareTime(std::function<void()> chore);

}  // namespace engine
