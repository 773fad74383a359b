/*
 * Runs coroutines and named delayed calls for components. StartRoutine runs a routine to its first
 * wait at once, and RunRoutines later resumes those whose wait is over. A routine that finishes
 * wakes the routines waiting for it through FinishRoutine. Stopping or cancelling only marks an
 * entry, and the marked ones are swept out at the end of a pass, because the lists may be in use
 * further up the call stack.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldParts.h"

namespace engine {

using namespace world_parts;

// ---------------------------------------------------------------- routines
Coroutine World::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !routine.valid()) return {};
    if (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy_ || owner->IsDestroying()) {
        LogError("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
        return {};
    }
    // The entry lives behind a pointer, so references to it stay good when routines_ grows while a
    // routine starts another.
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->owner = owner;
    // ownerRaw is only compared, so StopRoutines can match by address, while the owner handle
    // tells whether the component still exists.
    e->ownerRaw = owner;
    e->h = routine.Release();
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    uint64_t id = raw->id;
    // The first step runs before this returns. A routine that never waits is finished by then; its
    // id is still returned, and RoutineRunning answers false for it.
    Resume(*raw);
    return Coroutine{id};
}

// Returning false lets the parent carry on without suspending. That happens when the child
// finished in its first step or couldn't be started. The child takes over the parent's owner, so
// StopRoutines stops both together.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    World& w = World::Get();
    if (!current) return false;  // resumed outside the scheduler: run nothing
    Component* owner = current->owner.get();
    if (!owner) return false;
    Coroutine c = w.StartRoutine(owner, std::move(*child));
    auto& pw = parent.promise().wait;
    pw = {};
    pw.kind = WaitKind::Child;
    pw.child = c.id;
    pw.frame = Time::frameCount();
    return w.RoutineRunning(c);  // suspend only while the child still runs
}

bool World::RoutineRunning(Coroutine c) const {
    for (auto& e : routines_)
        if (e->id == c.id && e->h && !e->stopped) return true;
    return false;
}

// Calls nest when a routine starts or wakes another, so the previous current is put back
// afterwards. A coroutine must not be destroyed while it executes: StopRoutine only marks a
// running one, and its frame is destroyed here once it has suspended.
void World::Resume(RoutineEntry& e) {
    if (e.stopped || !e.h || e.h.done()) return;
    RoutineEntry* prev = current;
    current = &e;
    e.running = true;
    e.h.resume();
    e.running = false;
    current = prev;
    if (e.stopped) {
        if (e.h) { e.h.destroy(); e.h = {}; }
        return;
    }
    if (e.h.done()) {
        if (auto err = e.h.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                LogError("Routine of " + (e.owner ? e.owner->name() : std::string("?")) + " threw: " + ex.what());
            } catch (...) {
                LogError("Routine threw");
            }
        }
        // The handle is cleared and the entry marked before the waiting parents are resumed, so to
        // them the child already counts as finished.
        e.h.destroy();
        e.h = {};
        e.stopped = true;
        FinishRoutine(e.id);
    }
}

// Parents go on within the same call: if A waits for B and B for C, the end of C can carry through
// to A. Indexes are used because Resume may add routines. A child that was stopped doesn't come
// through here; RunRoutines finds its parent ready in a later frame.
void World::FinishRoutine(uint64_t id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& p = *routines_[i];
        if (!p.stopped && p.h && !p.running && p.h.promise().wait.kind == WaitKind::Child && p.h.promise().wait.child == id) {
            if (p.owner) Resume(p);
        }
    }
}

void World::StopRoutine(Coroutine c) {
    if (!c) return;
    for (auto& e : routines_)
        if (e->id == c.id && !e->stopped) {
            e->stopped = true;
            if (!e->running && e->h) { e->h.destroy(); e->h = {}; }
        }
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running && e->h) { e->h.destroy(); e->h = {}; }
        }
}

void World::StopRoutinesOf(GameObject* go) {
    for (auto& c : go->components_) StopRoutines(c.get());
}

void World::RunRoutines(WaitKind only) {
    int64_t frame = Time::frameCount();
    double now = Time::timeAsDouble(), real = Time::realtimeAsDouble();
    // Routines added during the pass are left for the next one, as StartRoutine has already run
    // their first step.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.h || e.running) continue;
        if (!e.owner) { StopRoutine(Coroutine{e.id}); continue; }
        const WaitState& w = e.h.promise().wait;
        bool ready = false;
        if (only == WaitKind::EndOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (only == WaitKind::FixedUpdate) {
            ready = w.kind == WaitKind::FixedUpdate;
        } else if (frame > w.frame) {
            switch (w.kind) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = now + kTimeEps >= w.until; break;
                case WaitKind::RealSeconds: ready = real + kTimeEps >= w.until; break;
                case WaitKind::Until: ready = !w.condition || w.condition(); break;
                case WaitKind::Child: {
                    ready = true;
                    for (auto& c : routines_)
                        if (c->id == w.child && c->h && !c->stopped) { ready = false; break; }
                    break;
                }
                case WaitKind::None: ready = true; break;
                // End-of-frame and fixed-update waits are left to the passes that ask for them.
                default: break;
            }
        }
        if (ready) Resume(e);
    }
    // While a routine is being resumed, callers further up still hold references to entries, so
    // the sweep is left to a pass outside any routine.
    if (!current)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running; }),
                        routines_.end());
}

// ---------------------------------------------------------------- named calls
void World::AddInvoke(Component* owner, const std::string& name, float delay, float rate, bool repeat) {
    // A negative delay counts as zero, making the call due at the next RunInvokes.
    InvokeEntry e{Handle<Component>(owner), owner, name, Time::timeAsDouble() + std::max(0.0f, delay), rate, repeat};
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    // Entries are only marked, since a called method may cancel while RunInvokes is going through
    // the list. A null name cancels all of the owner's calls.
    for (auto& e : invokes_)
        if (e.ownerRaw == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (!name || e.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    double now = Time::timeAsDouble();
    size_t n = invokes_.size();
    // Calls added by a called method wait for the next pass. Entries are indexed afresh each time
    // and the name is copied, because such an addition can move the list's storage.
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) { invokes_[i].cancelled = true; continue; }
        if (now + kTimeEps < invokes_[i].next) continue;
        Component* c = invokes_[i].owner.get();
        std::string name = invokes_[i].name;
        if (invokes_[i].repeat) {
            // The next time counts from the due time, not from now, so late frames cause no drift:
            // due 2.0, rate 0.5, now 2.1 gives 2.5. If that has passed too, missed calls are
            // skipped: at now 3.2 the next is 3.7. A rate of zero repeats after the frame's delta
            // time.
            invokes_[i].next += invokes_[i].rate > 0 ? invokes_[i].rate : Time::deltaTime();
            if (invokes_[i].next <= now) invokes_[i].next = now + std::max(invokes_[i].rate, 1e-4f);
        } else {
            // Marked before the call, so within the method HasInvoke no longer counts this entry,
            // and the method can schedule itself anew.
            invokes_[i].cancelled = true;
        }
        if (!c->CallMethod(name)) LogError("Trying to Invoke method: " + c->name() + "." + name + " couldn't be called.");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

}  // namespace engine
