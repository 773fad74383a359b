/*
 * Runs callbacks after a delay counted in frame time. Adding a timer gives it an id and a due tick
 * and queues it by that tick. Tick advances the clock, then takes timers off the head until the
 * earliest one is still in the future. The clock, the ids and the queue live in one State shared
 * by all calls.
 */
#include "core/timers/FrameTimerHeap.h"

#include "core/timers/TimerBehaviour.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace TolvaneFrameWork {
namespace {

using Queue = KeyedPriorityQueue<uint32_t, std::shared_ptr<AbsTimerData>, uint64_t>;

struct State {
    uint64_t tick = 0;
    uint32_t nextTimerId = 0;
    std::recursive_mutex lock;  // callers may come back in from a callback
    Queue queue;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

uint32_t FrameTimerHeap::AddTimer(std::shared_ptr<AbsTimerData> p, uint32_t start, int32_t interval) {
    State& s = S();
    p->m_nInterval = interval;
    p->m_nTimerId = ++s.nextTimerId;
    // The extra 1 makes a timer wait past its delay: at tick 100, a start of 50 is due at 151, and
    // a start of 0 cannot fire before the clock moves.
    p->m_unNextTick = s.tick + start + 1;
    uint32_t id = p->m_nTimerId;
    uint64_t due = p->m_unNextTick;
    std::lock_guard g(s.lock);
    s.queue.Enqueue(id, std::move(p), due);
    return id;
}

void FrameTimerHeap::DelTimer(uint32_t timerId) {
    State& s = S();
    std::lock_guard g(s.lock);
    s.queue.Remove(timerId);
}

void FrameTimerHeap::Tick() {
    State& s = S();
    double ms = static_cast<double>(engine::Time::deltaTime()) * 1000.0;
    if (ms >= 1.0) s.tick += static_cast<uint64_t>(ms);
    while (s.queue.Count() > 0) {
        std::shared_ptr<AbsTimerData> head;
        {
            std::lock_guard g(s.lock);
            head = s.queue.Peek();
        }
        if (!head || head->m_unNextTick > s.tick) return;
        {
            std::lock_guard g(s.lock);
            s.queue.Dequeue();
        }
        // With interval 10 and due tick 11, a clock at 35 fires it for 11, 21 and 31 and leaves it
        // queued for 41. Being queued again before the callback lets that callback cancel it with
        // DelTimer.
        if (head->m_nInterval > 0) {
            head->m_unNextTick += static_cast<uint64_t>(head->m_nInterval);
            std::lock_guard g(s.lock);
            s.queue.Enqueue(head->m_nTimerId, head, head->m_unNextTick);
        }
        head->DoAction();
    }
}

void FrameTimerHeap::Reset() {
    State& s = S();
    s.tick = 0;
    s.nextTimerId = 0;
    std::lock_guard g(s.lock);
    while (s.queue.Count() > 0) s.queue.Dequeue();
}

uint64_t FrameTimerHeap::CurrentTick() { return S().tick; }

int FrameTimerHeap::Count() {
    State& s = S();
    std::lock_guard g(s.lock);
    return s.queue.Count();
}

TimerBehaviour* TimerManager::GetTimer(engine::GameObject* target) {
    return target ? target->GetOrAddComponent<TimerBehaviour>() : nullptr;
}

}  // namespace TolvaneFrameWork
