#include "engine/platform/FrameClock.h"

#include <thread>

#include "engine/runtime/Time.h"

namespace engine {

FrameClock::FrameClock(bool headless, std::function<Clock::time_point()> now,
                       std::function<void(Clock::duration)> sleep)
    : headless_(headless), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](Clock::duration d) { std::this_thread::sleep_for(d); };
    last_ = now_();
}

float FrameClock::Begin() {
    if (headless_) return kHeadlessFrame;
    const Clock::time_point begun = now_();
    const float dt = std::chrono::duration<float>(begun - last_).count();
    last_ = begun;
    return dt;
}

void FrameClock::End() {
    const int fps = Time::targetFrameRate();
    if (headless_) return;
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
    if (now - *due_ > period) due_ = now;  // far behind: the schedule starts again from here
    if (now < *due_) sleep_(*due_ - now);
}

}  // namespace engine
