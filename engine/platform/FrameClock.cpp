#include "engine/platform/FrameClock.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

#include <cerrno>

#include "engine/runtime/Time.h"

namespace engine {

namespace {
// The kernel lets a sleeping thread's timer fire this much late (50 us by default) to gather
// wake-ups; a frame's wait should end when it asked.
constexpr unsigned long kTimerSlackNs = 1000;

// A wait wakes this much before its moment and spins through the rest on the monotonic clock
// (the vDSO's: no system call): a busy machine may take a while to run a woken thread again, and
// the swap should still come when the frame is due.
constexpr auto kSpinLast = std::chrono::microseconds(300);

void SleepUntil(FrameClock::Clock::time_point until) {
    using Clock = FrameClock::Clock;
    const auto wake = until - kSpinLast;
    if (Clock::now() < wake) {
        // steady_clock is CLOCK_MONOTONIC on Linux.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wake.time_since_epoch()).count();
        timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
        }
    }
    while (Clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

// On a kernel whose fair scheduler takes a thread's wished time slice (Linux 6.12 and later), a
// short one has the loop's thread run soon after its wait ends, before threads that run long;
// elsewhere it is ignored. Its policy and nice level stay: a thread the user runs otherwise (as a
// batch or idle one) is left as it is.
void AskShortSlice() {
    if (sched_getscheduler(0) != SCHED_OTHER) return;
    struct Attr {
        uint32_t size;
        uint32_t policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime, deadline, period;
    } attr{sizeof(Attr), SCHED_OTHER, 0, getpriority(PRIO_PROCESS, 0), 0, 500'000, 0, 0};
    syscall(SYS_sched_setattr, 0, &attr, 0);
}

FrameClock* g_spareTaker = nullptr;  // the window clock that takes chores
}  // namespace

void RunInSpareTime(std::function<void()> chore) {
    if (!g_spareTaker) {
        chore();
        return;
    }
    if (g_spareTaker->chores_.empty()) g_spareTaker->choreFrames_ = 0;
    g_spareTaker->chores_.push_back(std::move(chore));
}

void FrameClock::RunChores() {
    // Taken out first: a chore may hand in another, which waits for the next room.
    auto chores = std::move(chores_);
    chores_.clear();
    for (auto& chore : chores) chore();
}

FrameClock::FrameClock(bool headless, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : headless_(headless), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
    if (!sleepUntil_) {
        sleepUntil_ = SleepUntil;
        if (!headless_) {
            prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);  // this thread's, the loop's
            AskShortSlice();
        }
    }
    last_ = now_();
    if (!headless_) g_spareTaker = this;
}

FrameClock::~FrameClock() {
    if (g_spareTaker == this) g_spareTaker = nullptr;
    RunChores();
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
    // The chores take the room first; the wait is for an absolute time, so they come off it.
    if (!chores_.empty() && *due_ - now >= kSpareRoom) RunChores();
    if (now_() < *due_) sleepUntil_(*due_);
}

void FrameClock::End() {
    WaitUntilDue();
    // A machine too busy to leave room does them anyway, a frame's end at a time.
    if (!chores_.empty() && ++choreFrames_ >= kSpareFrames) RunChores();
}

}  // namespace engine
