#pragma once
// What the world's source files share and nothing else sees: the frame-exact time comparison, the
// routine being resumed, and the guard that keeps one component's throwing hook from the rest.
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/World.h"

namespace engine::world_parts {

inline constexpr double kTimeEps = 1e-6;  // frame-exact comparisons of accumulated times
inline constexpr int kMaxFixedSteps = 8;  // catch-up cap per frame
// The routine the scheduler is resuming, or null.
inline World::RoutineEntry* current = nullptr;

template <class F>
void Guarded(const char* what, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string(what) + " of " + c->name() + " threw: " + e.what());
    } catch (...) {
        LogError(std::string(what) + " of " + c->name() + " threw");
    }
}

}  // namespace engine::world_parts
