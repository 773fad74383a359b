#include "engine/runtime/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/CpuClock.h"
#include "engine/runtime/Time.h"

namespace engine {

Time::State Time::s;

namespace {
constexpr double kTimeEps = 1e-6;  // frame-exact comparisons of accumulated times
constexpr int kMaxFixedSteps = 8;  // catch-up cap per frame
World::RoutineEntry* g_current = nullptr;
}  // namespace

namespace detail {
int64_t CurrentFrame() { return Time::frameCount(); }
double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::realtimeAsDouble(); }
}  // namespace detail

template <class F>
static void Guarded(const char* what, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string(what) + " of " + c->name() + " threw: " + e.what());
    } catch (...) {
        LogError(std::string(what) + " of " + c->name() + " threw");
    }
}

// ---------------------------------------------------------------- registry
void Registry::Scene(const std::string& name, SceneBuilder b) { World::Get().RegisterScene(name, std::move(b)); }
void Registry::Template(const std::string& path, TemplateBuilder b) {
    World::Get().RegisterTemplate(path, std::move(b));
}

// ---------------------------------------------------------------- world
World::World() = default;

World& World::Get() {
    static World* w = new World();  // lives for the process; never torn down at exit
    return *w;
}

void World::Reset() { Get().Clear(); }

void World::Clear() {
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

    // Timing reads the thread's CPU clock between the parts; off, it reads nothing.
    const bool timed = timing_;
    FrameTimes ft;
    double mark = timed ? ThreadCpuSeconds() : 0, first = mark, process = timed ? ProcessCpuSeconds() : 0;
    auto lap = [&](double& into) {
        if (!timed) return;
        double now = ThreadCpuSeconds();
        into += now - mark;
        mark = now;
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
        Dispatch(kFixedHook, [](Component* c) { c->FixedUpdate(); });
        RunPhase(Phase::Physics);
        RunPhase(Phase::Contacts);
        RunRoutines(WaitKind::FixedUpdate);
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
    if (!pausedBy(PauseReason::Minimised)) RunPhase(Phase::Draw);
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
        ft.total = mark - first;
        ft.process = ProcessCpuSeconds() - process;
        lastTimes_ = ft;
        if (frameObserver_) frameObserver_();
    }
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

// ---------------------------------------------------------------- objects
GameObject* World::Own(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    owned_[raw] = std::move(go);
    return raw;
}

void World::AddRoot(GameObject* go) { roots_.push_back(go); }
void World::RemoveRoot(GameObject* go) {
    // Teardown goes from the last root and scene loads from the first: look at both ends first.
    if (roots_.empty()) return;
    if (roots_.back() == go) return roots_.pop_back();
    auto it = roots_.front() == go ? roots_.begin() : std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->transform_->root()->gameObject()->persistent_ = true;
}

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (dynamic_cast<Transform*>(obj)) {
        LogError("Destroying the transform component is not permitted; destroy the object instead");
        return;
    }
    if (delay > 0) {
        Delayed d;
        if (auto* go = dynamic_cast<GameObject*>(obj)) d.go = go;
        else d.comp = static_cast<Component*>(obj);
        d.at = Time::timeAsDouble() + delay;
        delayedDestroys_.push_back(std::move(d));
        return;
    }
    MarkDestroying(obj);
    destroyQueue_.push_back(obj);
    if (!inFrame_ && buildDepth_ == 0) ProcessDestroys();
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkDestroying(go);
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj); c && !dynamic_cast<Transform*>(c)) {
        c->destroying_ = true;
        RemoveComponentNow(c);
    }
}

// A destroyed object's components learn it at once, so the dispatch lists can pass them over
// without reading the object.
void World::MarkDestroying(Object* obj) {
    obj->destroying_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        for (auto& c : go->components_) c->objectDoomed_ = true;
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.go && !d.comp) { delayedDestroys_.erase(delayedDestroys_.begin() + i); continue; }
        if (now + kTimeEps >= d.at) {
            Object* o = d.go ? static_cast<Object*>(d.go.get()) : d.comp.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            if (o && !o->destroying_) { MarkDestroying(o); destroyQueue_.push_back(o); }
            continue;
        }
        ++i;
    }
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Object::Life>> lives;
        for (Object* o : destroyQueue_) lives.push_back(o->life());
        destroyQueue_.clear();
        for (auto& l : lives) {
            Object* o = l->ptr;
            if (!o) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else RemoveComponentNow(static_cast<Component*>(o));
        }
    }
}

void World::CallDestroyHooks(GameObject* go) {
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get(); c && c->awoken_) {
            StopRoutines(c);
            CancelInvokes(c, nullptr);
            c->awoken_ = false;  // once
            Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
    std::vector<Handle<GameObject>> kids;
    for (Transform* ch : go->transform_->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get()) CallDestroyHooks(g);
}

static void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) Collect(ch->gameObject(), out);
}

void World::DestroyNow(GameObject* go) {
    Handle<GameObject> h(go);
    MarkDestroying(go);
    Deactivate(go);
    if (!h) return;
    CallDestroyHooks(go);
    if (!h) return;
    if (Transform* p = go->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
        go->transform_->parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }
    std::vector<GameObject*> all;
    Collect(go, all);
    for (GameObject* g : all)
        for (auto& c : g->components_) {
            StopRoutines(c.get());
            Unlist(c.get());
        }
    for (GameObject* g : all) owned_.erase(g);
}

void World::RemoveComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    Handle<Component> h(c);
    StopRoutines(c);
    CancelInvokes(c, nullptr);
    SendDisable(c);
    if (!h) return;
    if (c->awoken_) {
        c->awoken_ = false;
        Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    if (!h) return;
    Unlist(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) { comps.erase(it); break; }
}

// ---------------------------------------------------------------- scenes
void World::RegisterScene(const std::string& name, SceneBuilder b) { scenes_[name] = std::move(b); }
void World::RegisterTemplate(const std::string& path, TemplateBuilder b) { templates_[path] = std::move(b); }

bool World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    if (inFrame_ || buildDepth_ > 0) {
        pendingScene_ = name;
        return true;
    }
    DoLoadScene(name);
    while (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        DoLoadScene(next);
    }
    return true;
}

void World::DoLoadScene(const std::string& name) {
    ProcessDestroys();
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.emplace_back(r);
    for (auto& h : doomed)
        if (GameObject* g = h.get()) DestroyNow(g);
    ProcessDestroys();
    // A game that raised the time scale sets it back in its disable hooks, which have run by now;
    // a new scene starts at 1 whatever the old one left, and its builder may change it again.
    Time::setTimeScale(1);
    ++sceneId_;
    activeScene_ = name;
    auto builder = scenes_[name];
    BeginBuild();
    try {
        builder();
    } catch (const std::exception& e) {
        LogError("Building scene '" + name + "' failed: " + e.what());
    }
    EndBuild();
    trace::Event("scene_loaded", {{"scene", name}});
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(name);
}

int World::AddSceneLoaded(std::function<void(const std::string&)> fn) {
    int id = nextListener_++;
    sceneLoaded_[id] = std::move(fn);
    return id;
}
void World::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

GameObject* World::Instantiate(const std::string& path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        LogError("No object template at '" + path + "'");
        return nullptr;
    }
    auto builder = it->second;
    BeginBuild();
    GameObject* go = nullptr;
    try {
        go = builder();
    } catch (const std::exception& e) {
        LogError("Building template '" + path + "' failed: " + e.what());
    }
    if (go && parent) go->transform()->SetParent(parent, false);
    EndBuild();
    return go;
}

GameObject* World::Instantiate(const std::string& path, const Vec3& position, const Quat& rotation, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        LogError("No object template at '" + path + "'");
        return nullptr;
    }
    auto builder = it->second;
    BeginBuild();
    GameObject* go = nullptr;
    try {
        go = builder();
    } catch (const std::exception& e) {
        LogError("Building template '" + path + "' failed: " + e.what());
    }
    if (go) {
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setPosition(position);
        go->transform()->setRotation(rotation);
    }
    EndBuild();
    return go;
}

// ---------------------------------------------------------------- messages
void World::AllowMessage(const std::string& o, const std::string& m) { allowedMessages_.insert({o, m}); }
void World::ClearAllowedMessages() { allowedMessages_.clear(); }

bool World::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg) {
    if (!allowedMessages_.count({objectName, method})) {
        LogWarning("Message " + objectName + "." + method + " is not on the list of receivers; dropped");
        return false;
    }
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        LogWarning("Message " + objectName + "." + method + ": no active object of that name; dropped");
        return false;
    }
    if (!go->SendMessage(method, arg)) {
        LogWarning("Message " + objectName + "." + method + " has no receiver; dropped");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- routines
Coroutine World::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !routine.valid()) return {};
    if (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy_ || owner->IsDestroying()) {
        LogError("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->owner = owner;
    e->ownerRaw = owner;
    e->h = routine.Release();
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    uint64_t id = raw->id;
    Resume(*raw);
    return Coroutine{id};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    World& w = World::Get();
    if (!g_current) return false;  // resumed outside the scheduler: run nothing
    Component* owner = g_current->owner.get();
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

void World::Resume(RoutineEntry& e) {
    if (e.stopped || !e.h || e.h.done()) return;
    RoutineEntry* prev = g_current;
    g_current = &e;
    e.running = true;
    e.h.resume();
    e.running = false;
    g_current = prev;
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
        e.h.destroy();
        e.h = {};
        e.stopped = true;
        FinishRoutine(e.id);
    }
}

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
                default: break;
            }
        }
        if (ready) Resume(e);
    }
    if (!g_current)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running; }),
                        routines_.end());
}

// ---------------------------------------------------------------- named calls
void World::AddInvoke(Component* owner, const std::string& name, float delay, float rate, bool repeat) {
    InvokeEntry e{Handle<Component>(owner), owner, name, Time::timeAsDouble() + std::max(0.0f, delay), rate, repeat};
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, const std::string* name) {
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
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) { invokes_[i].cancelled = true; continue; }
        if (now + kTimeEps < invokes_[i].next) continue;
        Component* c = invokes_[i].owner.get();
        std::string name = invokes_[i].name;
        if (invokes_[i].repeat) {
            invokes_[i].next += invokes_[i].rate > 0 ? invokes_[i].rate : Time::deltaTime();
            if (invokes_[i].next <= now) invokes_[i].next = now + std::max(invokes_[i].rate, 1e-4f);
        } else {
            invokes_[i].cancelled = true;
        }
        if (!c->CallMethod(name)) LogError("Trying to Invoke method: " + c->name() + "." + name + " couldn't be called.");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

}  // namespace engine
