#pragma once
// A task run once after a delay in scaled game time, as a routine of a component: it is lost when
// that component is disabled, deactivated or destroyed first. A delay of 0 waits one frame. A task
// due in the frame where a tween ends runs after that tween's end (the engine's frame order).
#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class Timer {
public:
    using Task = std::function<void()>;
    static void Schedule(engine::Component* behaviour, float delay, Task task);
    // The component on which the last task was scheduled.
    static inline engine::Handle<engine::Component> behaviour;
};
