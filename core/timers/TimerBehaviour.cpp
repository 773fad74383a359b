/*
 * Counts whole seconds down from frame time: StartTimer arms the countdown and reports the
 * starting value, then Update passes on each later value and ends with the callback at zero.
 */
#include "core/timers/TimerBehaviour.h"

#include <fmt/format.h>

#include "engine/runtime/Time.h"

namespace TolvaneFrameWork {

void TimerBehaviour::StartTimer(uint32_t leftSeconds, std::function<void(uint32_t)> onTimer,
                                std::function<void()> callback) {
    m_leftSeconds = leftSeconds;
    m_onTimer = std::move(onTimer);
    m_callback = std::move(callback);
    timeActive = 0;
    if (leftSeconds != 0) {
        timerIsActive = true;
        if (m_onTimer) m_onTimer(leftSeconds);
    } else {
        timerIsActive = false;
        if (m_callback) m_callback();
    }
}

void TimerBehaviour::StopTimer() {
    timerIsActive = false;
    timeActive = 0;
}

std::string TimerBehaviour::GetCurrentTimeString() const {
    return fmt::format("{:05.2f}", static_cast<double>(m_leftSeconds));
}

void TimerBehaviour::Update() {
    if (!timerIsActive) return;
    timeActive += static_cast<double>(engine::Time::deltaTime()) * 1000.0;
    // A 2500 ms frame takes off one second and keeps 1500 ms, so the next frame takes off another.
    // Exactly 1000 ms still waits.
    if (timeActive <= 1000.0) return;  // at most one second a frame; the rest stays collected
    timeActive -= 1000.0;
    --m_leftSeconds;
    if (m_leftSeconds == 0) {
        timerIsActive = false;
        timeActive = 0;
        if (m_callback) {
            // Called through a copy, because the callback may start the timer again and so replace
            // m_callback while it runs.
            auto cb = m_callback;
            cb();
        }
    } else if (m_onTimer) {
        auto cb = m_onTimer;
        cb(m_leftSeconds);
    }
}

void TimerBehaviour::OnDestroy() {
    m_onTimer = nullptr;
    m_callback = nullptr;
}

}  // namespace TolvaneFrameWork
