#pragma once
// A per-object countdown in whole seconds: reports each second and calls back at zero.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Component.h"

namespace TolvaneFrameWork {

class TimerBehaviour : public engine::Component {
public:
    void StartTimer(uint32_t leftSeconds, std::function<void(uint32_t)> onTimer, std::function<void()> callback);
    void StopTimer();
    uint32_t GetSeconds() const { return m_leftSeconds; }
    uint32_t GetCurrentTime() const { return m_leftSeconds; }
    std::string GetCurrentTimeString() const;  // "05.00", "123.00"
    bool IsTimerRunning() const { return timerIsActive; }

    void Update() override;
    void OnDisable() override { StopTimer(); }
    void OnDestroy() override;

private:
    uint32_t m_leftSeconds = 0;
    std::function<void(uint32_t)> m_onTimer;
    std::function<void()> m_callback;
    bool timerIsActive = false;
    double timeActive = 0;  // milliseconds collected towards the next second
};

}  // namespace TolvaneFrameWork
