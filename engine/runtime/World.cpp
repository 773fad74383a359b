#include "engine/runtime/World.h"

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/CpuClock.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldParts.h"

namespace engine {

using namespace world_parts;

namespace {
// A timed frame under this much wall (or thread CPU) that timed no driver work leaves the CPU
// clocks unread (or the process's; see Step), this many such frames in a row at most.
constexpr double kCheapFrameCpu = 0.0005;
constexpr int kCheapFramesUnread = 15;

// A clock's reading `elapsed` since the last, less `given`: what frames were given meanwhile
// without reading it (and what an earlier reading could not take back). The frame gets that,
// at least 0; what is left over stays in `given` for the next reading.
double Settle(double elapsed, double& given) {
    const double own = elapsed - given;
    given = std::max(0.0, -own);
    return std::max(0.0, own);
}
}  // namespace

Time::State Time::s;

namespace detail {
int64_t CurrentFrame() { return Time::frameCount(); }
double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::realtimeAsDouble(); }
}  // namespace detail

// ---------------------------------------------------------------- world
World::World() { SetFrameClocks({}); }

void World::SetFrameClocks(FrameClocks clocks) {
    clocks_.thread = clocks.thread ? clocks.thread : &ThreadCpuSeconds;
    clocks_.process = clocks.process ? clocks.process : &ProcessCpuSeconds;
    clocks_.wall = clocks.wall ? clocks.wall : &MonotonicSeconds;
    chained_ = false;
}

World& World::Get() {
    static World* w = new World();  // lives for the process; never torn down at exit
    return *w;
}

void World::Reset() { Get().Clear(); }

void World::Clear() {
    SetFrameClocks({});
    pendingScene_.clear();
    ProcessDestroys();
    // Destroy every root, the persistent ones too.
    clearing_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back());
    clearing_ = false;
    for (auto& e : routines_)
        if (e->h) e->h.destroy();
    routines_.clear();
    invokes_.clear();
    pendingStart_.clear();
    buildList_.clear();
    buildDepth_ = 0;
    destroyQueue_.clear();
    delayedDestroys_.clear();
    for (auto& list : hookLists_) list.clear();
    addedComponents_.clear();
    activeScene_.clear();
    ++sceneId_;
    sceneLoaded_.clear();
    appListeners_.clear();
    pauseReasons_ = 0;
    quitRequested_ = false;
    inFrame_ = false;
    chained_ = false;
    Time::s = Time::State{};
    for (Service* s : serviceOrder_)
        if (s->reset) s->reset();
}

void World::AddService(const std::string& key, Phase phase, std::function<void()> tick, std::function<void()> reset) {
    auto [it, added] = services_.try_emplace(key);
    it->second = Service{phase, std::move(tick), std::move(reset)};
    if (added) serviceOrder_.push_back(&it->second);
}

void World::RunPhase(Phase p) {
    for (size_t i = 0; i < serviceOrder_.size(); ++i) {
        Service& s = *serviceOrder_[i];
        if (s.phase == p && s.tick) s.tick();
    }
}

int World::AddAppListener(std::function<void(AppEvent)> fn) {
    int id = nextListener_++;
    appListeners_[id] = std::move(fn);
    return id;
}
void World::RemoveAppListener(int id) { appListeners_.erase(id); }

static void ForEachAwake(const std::vector<GameObject*>& roots, const std::function<void(Component*)>& fn) {
    std::vector<Handle<Component>> all;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (auto& c : g->components()) all.emplace_back(c.get());
        for (Transform* ch : g->transform()->children()) walk(ch->gameObject());
    };
    for (GameObject* r : roots) walk(r);
    for (auto& h : all)
        if (Component* c = h.get()) fn(c);
}

void World::SetPaused(bool on, PauseReason why) {
    bool was = paused();
    if (on) pauseReasons_ |= static_cast<unsigned>(why);
    else pauseReasons_ &= ~static_cast<unsigned>(why);
    bool p = paused();
    if (was == p) return;
    ForEachAwake(roots_, [p](Component* c) { Guarded("OnApplicationPause", c, [&] { c->OnApplicationPause(p); }); });
    trace::Event(p ? "pause" : "resume");
    auto listeners = appListeners_;
    for (auto& [id, fn] : listeners) fn(p ? AppEvent::Pause : AppEvent::Resume);
}

void World::SetFocus(bool f) {
    ForEachAwake(roots_, [f](Component* c) { Guarded("OnApplicationFocus", c, [&] { c->OnApplicationFocus(f); }); });
    auto listeners = appListeners_;
    for (auto& [id, fn] : listeners) fn(f ? AppEvent::FocusGained : AppEvent::FocusLost);
}

void World::Quit() {
    ForEachAwake(roots_, [](Component* c) { Guarded("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); }); });
    auto listeners = appListeners_;
    for (auto& [id, fn] : listeners) fn(AppEvent::Quit);
    trace::Event("quit");
}

// ---------------------------------------------------------------- frame
void World::Step(float dt) {
    auto& s = Time::s;
    inFrame_ = true;
    ++s.frameCount;
    s.unscaledDelta = dt;
    s.unscaledTime += dt;
    s.realtime += dt;
    // A paused app's game does not run: its clock stands still.
    const bool frozen = paused();
    float scaled = frozen ? 0 : std::min(dt, s.maxDelta) * s.timeScale;
    s.frameDelta = scaled;
    s.time += scaled;

    // Timing reads the thread's and the process's CPU clocks at most once a frame, at its end (those
    // clocks are system calls, not the vDSO's; cheap frames skip them, see below), and the monotonic
    // clock (the vDSO's) between the parts: the thread's CPU of the frame is split over the parts by
    // their wall time. Work that is timed apart (the graphics driver's calls, with their own CPU
    // clock reads, and the waits for a frame's due time) is noted with NoteTimedApart and is not
    // split: its wall is taken out of its part's and its CPU added to it. A timed frame starts
    // where the last one ended (the loop's own work between two frames is split with the rest, and
    // the process's CPU runs from one frame's end to the next: the driver's threads finishing a
    // frame's drawing after it are counted).
    const bool timed = timing_;
    FrameTimes ft;
    const double wallStart = timed ? clocks_.wall() : 0;
    if (timed && !chained_) {
        threadCpuMark_ = clocks_.thread(), processCpuMark_ = clocks_.process(), wallEndMark_ = wallStart;
        processUnread_ = 0, threadGiven_ = processGiven_ = 0;
    }
    apartWall_ = apartCpu_ = 0;
    double wallMark = wallStart;
    // Each part's own wall time (less what was timed apart in it), then its CPU once the frame's is known.
    double ownWall[8] = {}, apartCpuOf[8] = {};
    double* const into[8] = {&ft.input, &ft.fixed, &ft.update, &ft.tweens, &ft.routines, &ft.lateUpdate, &ft.draw, &ft.endFrame};
    int part = 0;
    auto lap = [&](double& field) {
        if (!timed) return;
        const double now = clocks_.wall();
        while (into[part] != &field) ++part;
        ownWall[part] += std::max(0.0, now - wallMark - apartWall_);
        apartCpuOf[part] += apartCpu_;
        apartWall_ = apartCpu_ = 0;
        wallMark = now;
    };

    RunPhase(Phase::Input);
    RunStarts();
    lap(ft.input);

    s.fixedAccumulator += scaled;
    int steps = 0;
    while (!frozen && s.fixedAccumulator + kTimeEps >= s.fixedDelta && s.fixedDelta > 0) {
        s.fixedAccumulator -= s.fixedDelta;
        if (++steps > kMaxFixedSteps) { s.fixedAccumulator = 0; break; }
        s.inFixed = true;
        s.deltaTime = s.fixedDelta;
        s.fixedTime += s.fixedDelta;
        RunPhase(Phase::FixedBegin);
        Dispatch(kFixedHook, [](Component* c) { c->FixedUpdate(); });
        RunPhase(Phase::Physics);
        RunPhase(Phase::Contacts);
        RunRoutines(WaitKind::FixedUpdate);
        RunPhase(Phase::FixedEnd);
        s.inFixed = false;
    }
    s.deltaTime = scaled;
    lap(ft.fixed);

    if (!frozen) {
        Dispatch(kUpdateHook, [](Component* c) { c->Update(); });
        lap(ft.update);
        // Tweens before delayed calls and routine waits: a step due at the moment a tween ends
        // follows that tween's end (its last value and OnComplete), as a chain of moves expects.
        RunPhase(Phase::Tweens);
        lap(ft.tweens);
        RunInvokes();
        RunRoutines(WaitKind::None);
        lap(ft.routines);
        Dispatch(kLateHook, [](Component* c) { c->LateUpdate(); });
        lap(ft.lateUpdate);
    }
    // A minimised window shows nothing; drawing a frame nobody sees only costs the machine.
    if (!pausedBy(PauseReason::Minimised)) {
        RunPhase(Phase::BeforeDraw);
        RunPhase(Phase::Draw);
    }
    lap(ft.draw);
    if (!frozen) RunRoutines(WaitKind::EndOfFrame);
    ProcessDestroys();
    while (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        DoLoadScene(name);
    }
    RunPhase(Phase::EndFrame);
    lap(ft.endFrame);
    inFrame_ = false;
    if (timed) {
        const double wallEnd = clocks_.wall();
        double walls = 0, apart = 0;
        for (int i = 0; i < 8; ++i) walls += ownWall[i], apart += apartCpuOf[i];
        // The wall the thread had for its own work since the last frame ended: the loop's between
        // the two, and this frame's less what was timed apart (its waits).
        const double ownSinceLast = std::max(0.0, wallStart - wallEndMark_) + walls;
        // The CPU clocks are system calls. A frame that timed no driver work and took under
        // kCheapFrameCpu of wall for its own (a still scene's, of some 40 us) reads neither: its
        // thread's CPU is taken from that wall (never less than the CPU it stands for) and so is
        // its process CPU, its other threads' going to the next frame that reads the clocks, at
        // most the sixteenth. Such frames' own figures are estimates from the wall; the frame that
        // reads the clocks gets what the reading shows less what was given meanwhile (clamped at
        // 0, the rest carried to the next reading when others held the processor), so the sums
        // over the frames stay exact and no frame's figure is negative. Every frame that drew or
        // cost more reads its thread's clock, and the process's unless it was cheap by that.
        if (apart == 0 && ownSinceLast < kCheapFrameCpu && processUnread_ < kCheapFramesUnread) {
            ft.total = ft.process = ownSinceLast;
            threadGiven_ += ft.total, processGiven_ += ft.process;
            ++processUnread_;
        } else {
            const double thread = clocks_.thread();
            ft.total = Settle(thread - threadCpuMark_, threadGiven_);
            threadCpuMark_ = thread;
            if (ft.total < kCheapFrameCpu && apart == 0 && processUnread_ < kCheapFramesUnread) {
                ft.process = ft.total;
                processGiven_ += ft.process;
                ++processUnread_;
            } else {
                const double process = clocks_.process();
                ft.process = Settle(process - processCpuMark_, processGiven_);
                processCpuMark_ = process;
                processUnread_ = 0;
            }
        }
        const double split = std::max(0.0, ft.total - apart);
        for (int i = 0; i < 8; ++i) *into[i] = apartCpuOf[i] + (walls > 0 ? split * ownWall[i] / walls : i == 0 ? split : 0);
        ft.wall = wallEnd - wallStart;
        wallEndMark_ = wallEnd;
        lastTimes_ = ft;
        if (frameObserver_) frameObserver_();
    }
    chained_ = timed;
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> list;
        list.swap(pendingStart_);
        for (auto& h : list) {
            Component* c = h.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->enabled_ || c->IsDestroying() || !c->gameObject_->activeInHierarchy_) continue;
            c->started_ = true;
            Guarded("Start", c, [c] { c->Start(); });
        }
    }
}

namespace {
// The dispatch lists a component belongs in: one bit per hook its class defines (set when it
// was added by its type; a component of unknown class is in all three).
uint8_t HooksOf(const Component* c) { return c->classIndex() == 0 ? 7 : c->frameHooks(); }
}  // namespace

void World::CompactComponents() {
    if (dispatchDepth_ > 0) return;
    if (!componentsDirty_ && addedComponents_.empty()) return;
    if (componentsDirty_) {
        for (auto& list : hookLists_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        componentsDirty_ = false;
    }
    if (!addedComponents_.empty()) {
        std::vector<Component*> added;
        added.swap(addedComponents_);
        for (Component* c : added) {
            if (!c) continue;
            c->inAdded_ = false;
            c->hooks_ = HooksOf(c);
            if (c->hooks_ == 0) continue;
            int order = c->ExecutionOrder();
            for (int h = 0; h < kHookCount; ++h) {
                if (!(c->hooks_ & (1u << h))) continue;
                auto& list = hookLists_[h];
                if (list.empty() || list.back()->ExecutionOrder() <= order) {
                    list.push_back(c);
                } else {
                    auto it = std::upper_bound(list.begin(), list.end(), order,
                                               [](int o, Component* x) { return o < x->ExecutionOrder(); });
                    list.insert(it, c);
                }
            }
        }
        added.clear();
        if (addedComponents_.empty()) addedComponents_.swap(added);  // keep the storage
    }
    // Each component knows its slots, so destroying one clears them without searching the lists.
    for (int h = 0; h < kHookCount; ++h) {
        auto& list = hookLists_[h];
        for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[h] = i;
    }
}

void World::Unlist(Component* c) {
    if (!c->inList_) return;
    if (c->inAdded_) {
        size_t i = c->listIndex_[0];
        if (i < addedComponents_.size() && addedComponents_[i] == c) addedComponents_[i] = nullptr;
        return;
    }
    for (int h = 0; h < kHookCount; ++h) {
        if (!(c->hooks_ & (1u << h))) continue;
        auto& list = hookLists_[h];
        size_t i = c->listIndex_[h];
        if (i < list.size() && list[i] == c) {
            list[i] = nullptr;
            componentsDirty_ = true;
        }
    }
}

template <class F>
void World::Dispatch(Hook hook, F&& f) {
    constexpr size_t kAhead = 8;
    CompactComponents();
    ++dispatchDepth_;
    auto& list = hookLists_[hook];
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // Fetch the component kAhead places on, so a large world rarely waits for memory. The
        // checks read the component alone: OnEnable sent and not taken back (enabledState_)
        // means enabled on an object active in the hierarchy.
        if (i + kAhead < list.size())
            if (const char* next = reinterpret_cast<const char*>(list[i + kAhead])) {
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || !c->enabledState_ || c->destroying_ || c->objectDoomed_) continue;
        try {
            f(c);
        } catch (const std::exception& e) {
            LogError("Exception in " + c->name() + ": " + e.what());
        } catch (...) {
            LogError("Exception in " + c->name());
        }
    }
    --dispatchDepth_;
    CompactComponents();
}

// ---------------------------------------------------------------- lifecycle
void World::OnComponentAdded(Component* c) {
    c->seq_ = nextSeq_++;
    if (buildDepth_ > 0) {
        c->pendingBuild_ = true;
        buildList_.emplace_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
    if (c->pendingBuild_ && buildDepth_ > 0) return;
    c->pendingBuild_ = false;
    Handle<Component> h(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        if (!c->inList_) {
            c->inList_ = true;
            c->inAdded_ = true;
            c->listIndex_[0] = addedComponents_.size();
            addedComponents_.push_back(c);
        }
        Guarded("Awake", c, [c] { c->Awake(); });
        if (!h) return;
    }
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->IsDestroying()) SendEnable(c);
}

void World::SendEnable(Component* c) {
    if (c->enabledState_) return;
    c->enabledState_ = true;
    Handle<Component> h(c);
    Guarded("OnEnable", c, [c] { c->OnEnable(); });
    if (h && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.emplace_back(c);
    }
}

void World::SendDisable(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
}

void World::ComponentEnabledChanged(Component* c) {
    if (!c->awoken_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy_) return;
    if (c->enabled_) SendEnable(c);
    else SendDisable(c);
}

void World::Activate(GameObject* go) {
    if (go->activeInHierarchy_) return;
    go->activeInHierarchy_ = true;
    Handle<GameObject> hg(go);
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        if (!hg || !go->activeInHierarchy_) return;
        if (Component* c = h.get()) AwakeAndEnable(c);
    }
    std::vector<Handle<GameObject>> kids;
    for (Transform* ch : go->transform_->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids) {
        if (!hg || !go->activeInHierarchy_) return;
        GameObject* child = k.get();
        if (child && child->activeSelf_ && child->transform_->parent() == go->transform_) Activate(child);
    }
}

void World::Deactivate(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get()) {
            StopRoutines(c);
            SendDisable(c);
        }
    std::vector<Handle<GameObject>> kids;
    for (Transform* ch : go->transform_->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->activeSelf_) Deactivate(child);
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Handle<Component>> list;
    list.swap(buildList_);
    std::vector<Component*> comps;
    for (auto& h : list)
        if (Component* c = h.get()) {
            c->pendingBuild_ = false;
            comps.push_back(c);
        }
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    });
    std::vector<Handle<Component>> handles(comps.begin(), comps.end());
    for (auto& h : handles) {
        Component* c = h.get();
        if (!c || c->IsDestroying() || !c->gameObject_->activeInHierarchy_ || c->gameObject_->IsDestroying()) continue;
        AwakeAndEnable(c);
    }
}

}  // namespace engine
