#pragma once
// Millisecond timers on a clock made of the frame times it is told about (it stops while the
// app does not tick). Each frame, every due timer fires once; a repeating timer is re-armed from
// its previous due tick before its callback runs, so one long frame fires it once per missed
// interval. The clock and due ticks are 64-bit, so nothing wraps in a long session.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/timers/KeyedPriorityQueue.h"
#include "core/helpers/Singleton.h"

namespace engine {
class GameObject;
}

namespace TolvaneFrameWork {

class TimerBehaviour;

class AbsTimerData {
public:
    virtual ~AbsTimerData() = default;
    virtual void DoAction() = 0;

    uint32_t NTimerId() const { return m_nTimerId; }
    int32_t NInterval() const { return m_nInterval; }
    uint64_t UnNextTick() const { return m_unNextTick; }

private:
    friend class FrameTimerHeap;
    uint32_t m_nTimerId = 0;
    int32_t m_nInterval = 0;
    uint64_t m_unNextTick = 0;
};

template <class... A>
class TimerData : public AbsTimerData {
public:
    TimerData(std::function<void(A...)> action, A... args) : m_action(std::move(action)), m_args(std::move(args)...) {}
    void DoAction() override { std::apply(m_action, m_args); }

private:
    std::function<void(A...)> m_action;
    std::tuple<A...> m_args;
};

class FrameTimerHeap {
public:
    // Fires `handler` after `start` ms and, when `interval` > 0, every `interval` ms after that.
    // Returns the timer's id (1 for the first after start or Reset).
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void()> handler) {
        return AddTimer(std::make_shared<TimerData<>>(std::move(handler)), start, interval);
    }
    template <class T>
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void(T)> handler, T arg1) {
        return AddTimer(std::make_shared<TimerData<T>>(std::move(handler), std::move(arg1)), start, interval);
    }
    template <class T, class U>
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void(T, U)> handler, T arg1, U arg2) {
        return AddTimer(std::make_shared<TimerData<T, U>>(std::move(handler), std::move(arg1), std::move(arg2)),
                        start, interval);
    }
    template <class T, class U, class V>
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void(T, U, V)> handler, T arg1, U arg2,
                             V arg3) {
        return AddTimer(std::make_shared<TimerData<T, U, V>>(std::move(handler), std::move(arg1), std::move(arg2),
                                                             std::move(arg3)),
                        start, interval);
    }

    // Cancels a pending timer; an id that is not pending is ignored.
    static void DelTimer(uint32_t timerId);
    // Advances the clock by the last frame's scaled time in whole milliseconds (the fraction is
    // dropped) and fires every due timer. An error from a callback ends this Tick and reaches
    // the caller; the timers still due wait for the next one.
    static void Tick();
    // Empties the heap; the clock and the ids start again from 0. Dropped timers do not fire.
    static void Reset();

    static uint64_t CurrentTick();
    static int Count();

private:
    static uint32_t AddTimer(std::shared_ptr<AbsTimerData> p, uint32_t start, int32_t interval);
};

// Reaches the timer heap from the frame loop; the root object calls Update once per frame.
class TimerManager : public Singleton<TimerManager> {
public:
    void Update() { FrameTimerHeap::Tick(); }
    void ResetVal() override { FrameTimerHeap::Reset(); }
    // The countdown on `target`, added when it has none; null without a target.
    static TimerBehaviour* GetTimer(engine::GameObject* target);
};

}  // namespace TolvaneFrameWork
