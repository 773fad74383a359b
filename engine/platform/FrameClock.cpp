#include "engine/platform/FrameClock.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

#include "engine/runtime/Time.h"

namespace engine {

namespace {
// The kernel lets a sleeping thread's timer fire this much late (50 us by default) to gather
// wake-ups; a frame's wait should end when it asked.
constexpr unsigned long kTimerSlackNs = 1000;

void SleepUntil(FrameClock::Clock::time_point until) {
    // steady_clock is CLOCK_MONOTONIC on Linux.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}
}  // namespace

FrameClock::FrameClock(bool headless, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : headless_(headless), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
    if (!sleepUntil_) {
        sleepUntil_ = SleepUntil;
        if (!headless_) prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);  // this thread's, the loop's
    }
    last_ = now_();
}

float FrameClock::Begin() {
    waited_ = false;
    if (headless_) return kHeadlessFrame;
    const Clock::time_point begun = now_();
    const float dt = std::chrono::duration<float>(begun - last_).count();
    last_ = begun;
    return dt;
}

void FrameClock::WaitUntilDue() {
    if (headless_ || waited_) return;
    waited_ = true;
    const int fps = Time::targetFrameRate();
    if (fps <= 0) {
        due_.reset();
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = now_();
    // The first frame, and the first at a new rate, are due one period after they began.
    if (!due_ || fps != rate_) due_ = last_;
    rate_ = fps;
    *due_ += period;
    // Too far behind to catch up: the periods missed are dropped, the schedule's phase kept (the
    // frame is shown now, the next one on the schedule, less than a period on).
    if (now - *due_ > kCatchUpPeriods * period) *due_ += (now - *due_) / period * period;
    if (now < *due_) sleepUntil_(*due_);
}

void FrameClock::End() { WaitUntilDue(); }

}  // namespace engine
