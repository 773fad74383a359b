#include "engine/platform/FrameClock.h"

#include <thread>

#include "engine/runtime/Time.h"

namespace engine {

FrameClock::FrameClock(bool headless, std::function<Clock::time_point()> now,
                       std::function<void(Clock::duration)> sleep)
    : headless_(headless), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](Clock::duration d) { std::this_thread::sleep_for(d); };
    last_ = begun_ = now_();
}

float FrameClock::Begin() {
    if (headless_) return kHeadlessFrame;
    begun_ = now_();
    const float dt = std::chrono::duration<float>(begun_ - last_).count();
    last_ = begun_;
    return dt;
}

void FrameClock::End() {
    const int fps = Time::targetFrameRate();
    if (headless_ || fps <= 0) return;
    const auto target = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto spent = now_() - begun_;
    if (spent < target) sleep_(target - spent);
}

}  // namespace engine
