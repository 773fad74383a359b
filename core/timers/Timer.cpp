/*
 * Turns a delay and a task into a routine run by the given component.
 */
#include "core/timers/Timer.h"

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Routine.h"

namespace {
// The task is taken by value because the routine outlives the call that starts it.
engine::Routine Run(float delay, Timer::Task task) {
    co_await engine::WaitSeconds(delay > 0 ? delay : 0);  // a wait never ends in the frame it began
    if (task) task();
}
}  // namespace

void Timer::Schedule(engine::Component* owner, float delay, Task task) {
    behaviour = owner;
    if (!owner) {
        DebugUtil::Error("Timer.Schedule without a component");
        return;
    }
    owner->StartCoroutine(Run(delay, std::move(task)));
}
