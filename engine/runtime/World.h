#pragma once
// The world: every object, the frame loop, scenes and templates, deferred destruction, routines
// and delayed calls. One world per process; tests reset it between cases.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace engine {

// Where an engine service runs inside a frame. Order within a frame:
// Input, then each fixed step (FixedBegin, FixedUpdate, Physics, Contacts, the step's routines,
// FixedEnd), Update, Tweens (and the window toolkit), delayed calls (Invoke), routines,
// LateUpdate, BeforeDraw, Draw, end-of-frame routines, deferred destruction, EndFrame. So a tween
// that ends in a frame has its end value and OnComplete before any Invoke or routine wait
// (WaitSeconds, and what runs on routines) due in that same frame.
enum class Phase { Input, FixedBegin, Physics, Contacts, FixedEnd, Tweens, BeforeDraw, Draw, EndFrame };

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

// Who sent the app to the background. The app is paused while any of them holds it; each takes
// back only its own, so closing an advert does not wake a minimised window.
enum class PauseReason : unsigned { App = 1, Overlay = 2, Minimised = 4 };  // Overlay: a host advert or dialog

// Main-thread CPU seconds of one frame's parts (measured only while timing is on): the thread's
// CPU of the whole frame, split over the parts by their wall time (see World::NoteTimedApart).
struct FrameTimes {
    double input = 0;       // input services and Start calls
    double fixed = 0;       // every fixed step: FixedUpdate, physics, contacts, their routines
    double update = 0;
    double routines = 0;    // delayed calls and routines resumed after Update and the tweens
    double tweens = 0;
    double lateUpdate = 0;
    double draw = 0;        // the whole Draw phase (the renderer splits it further)
    double endFrame = 0;    // end-of-frame routines, destruction, scene loads, end-of-frame services
    double total = 0;       // main thread, the whole Step
    // Every thread of the process, from the last timed frame's end to this one's; a cheap frame
    // that timed no driver work counts its thread's alone, the other threads' CPU meanwhile going
    // to the next frame that reads the process's clock (a system call). A frame whose own work
    // took under half a millisecond of wall reads no CPU clock: its `total` and `process` are that
    // wall, the next reading settling the difference (see World::Step), so the sums stay exact.
    double process = 0;
    double wall = 0;        // seconds of wall time the whole Step took (a drawn frame's, its drawing's)
};

// The clocks a timed frame reads, in seconds: the calling thread's CPU, the whole process's CPU and
// the monotonic wall clock. A null one is the system's; tests put in clocks they move themselves.
struct FrameClocks {
    double (*thread)() = nullptr;
    double (*process)() = nullptr;
    double (*wall)() = nullptr;
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<GameObject*()>;

// What a module hands to the app to plug in: its scenes and object templates.
class Registry {
public:
    void Scene(const std::string& name, SceneBuilder builder);
    void Template(const std::string& path, TemplateBuilder builder);
};

class World {
public:
    static World& Get();
    // Destroys every object, clears routines, calls and the scene; registered scenes, templates
    // and services stay. Tests call this between cases.
    static void Reset();

    // ---- frame loop
    // Runs one frame of dt real seconds (scaled by the time scale for game time).
    void Step(float dt);
    // Registers a service callback for a phase; a second registration under the same key replaces
    // the first. `reset` runs on World::Reset.
    void AddService(const std::string& key, Phase phase, std::function<void()> tick,
                    std::function<void()> reset = {});
    // Sends OnApplicationPause and the Pause/Resume app event when the app as a whole goes to
    // or comes back from the background. While paused, a frame runs its services (input, host,
    // drawing) but no scene code: game time, updates, tweens, delayed calls and routines stand
    // still, as on a phone whose app is behind another activity. While minimised, nothing is
    // drawn either.
    void SetPaused(bool paused, PauseReason why = PauseReason::App);
    bool paused() const { return pauseReasons_ != 0; }
    bool pausedBy(PauseReason why) const { return (pauseReasons_ & static_cast<unsigned>(why)) != 0; }
    void SetFocus(bool focused);
    void Quit();                   // OnApplicationQuit on every object, then the Quit event
    bool quitRequested() const { return quitRequested_; }
    // True while Step runs a frame: what is written then belongs to that frame's step.
    bool inFrame() const { return inFrame_; }
    // True while Reset tears everything down (services then run no game hooks).
    bool clearing() const { return clearing_; }
    void RequestQuit() { quitRequested_ = true; }
    // Per-phase CPU timing of each frame (off by default: it costs up to two CPU clock reads a frame).
    void SetTiming(bool on) { timing_ = on, chained_ = false; }
    bool timing() const { return timing_; }
    // While timing: `wallSeconds` of the part running now went to work timed apart, of which
    // `cpuSeconds` were this thread's CPU (a block of graphics driver calls; a wait, with none).
    void NoteTimedApart(double wallSeconds, double cpuSeconds) { apartWall_ += wallSeconds, apartCpu_ += cpuSeconds; }
    const FrameTimes& lastFrameTimes() const { return lastTimes_; }
    // The clocks timing reads (Reset puts the system's back).
    void SetFrameClocks(FrameClocks clocks);
    // Called after each timed frame, once its times are final (the frame report).
    void SetFrameObserver(std::function<void()> fn) { frameObserver_ = std::move(fn); }
    int AddAppListener(std::function<void(AppEvent)> fn);
    void RemoveAppListener(int id);

    // ---- objects
    const std::vector<GameObject*>& roots() const { return roots_; }
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }
    size_t objectCount() const { return owned_.size(); }

    // ---- scenes and templates
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Loads a scene by name: at once when called between frames, at the end of the frame when
    // called during one. An unknown name logs an error and changes nothing (returns false).
    // The old scene's objects get OnDisable, then OnDestroy; the time scale is then set to 1
    // before the new scene is built.
    bool LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // A scene load asked for inside this frame, done when the frame ends.
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    int AddSceneLoaded(std::function<void(const std::string&)> fn);
    void RemoveSceneLoaded(int id);

    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
    // Builds a copy of a template; null (and an error logged) for an unknown path.
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Builds objects with Awake held back until the outermost build ends, so all Awakes of the
    // batch run before any Start and every object exists when the first Awake runs.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // ---- messages by method name, limited to an explicit list of receivers
    void AllowMessage(const std::string& objectName, const std::string& method);
    void ClearAllowedMessages();
    // Delivers to the first active object of that name; false (and a log line) when the pair is
    // not allowed, no object has the name or none of its components takes the method.
    bool SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg);

    // ---- used by GameObject and Component
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void OnComponentAdded(Component* c);
    void Activate(GameObject* go);    // it became active in hierarchy
    void Deactivate(GameObject* go);  // it stopped being active in hierarchy
    void ComponentEnabledChanged(Component* c);
    uint64_t currentSceneId() const { return sceneId_; }
    GameObject* Own(std::unique_ptr<GameObject> go);

    Coroutine StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Coroutine c);
    void StopRoutines(Component* owner);
    void StopRoutinesOf(GameObject* go);
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate, bool repeat);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;
    size_t routineCount() const { return routines_.size(); }
    bool RoutineRunning(Coroutine c) const;

    struct RoutineEntry {  // one running routine
        uint64_t id;
        Handle<Component> owner;
        Component* ownerRaw;
        Routine::Handle h;
        bool running = false;
        bool stopped = false;
    };


private:
    friend struct Routine::ChildAwaiter;
    World();
    struct InvokeEntry {
        Handle<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double next;
        float rate;
        bool repeat;
        bool cancelled = false;
    };
    struct Service {
        Phase phase;
        std::function<void()> tick, reset;
    };

    void RunPhase(Phase p);
    void RunStarts();
    // The per-frame hooks that have dispatch lists.
    enum Hook { kFixedHook, kUpdateHook, kLateHook, kHookCount };
    template <class F> void Dispatch(Hook hook, F&& f);
    void RunRoutines(WaitKind only);
    void Resume(RoutineEntry& e);
    void FinishRoutine(uint64_t id);
    void RunInvokes();
    void ProcessDestroys();
    void MarkDestroying(Object* obj);
    void DestroyNow(GameObject* go);
    void RemoveComponentNow(Component* c);
    void CallDestroyHooks(GameObject* go);
    void DoLoadScene(const std::string& name);
    void CompactComponents();
    void Unlist(Component* c);
    void AwakeAndEnable(Component* c);
    void SendEnable(Component* c);
    void SendDisable(Component* c);
    void Clear();

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    // Per hook, the awake components whose class defines it, sorted by execution order; a
    // class that keeps Component's empty hook is in no list of it, so a frame passes over
    // nothing that has nothing to do.
    std::vector<Component*> hookLists_[kHookCount];
    std::vector<Component*> addedComponents_;
    bool componentsDirty_ = false;
    int dispatchDepth_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> buildList_;
    int buildDepth_ = 0;
    uint64_t nextSeq_ = 1;

    std::vector<Object*> destroyQueue_;
    struct Delayed { Handle<GameObject> go; Handle<Component> comp; double at; };
    std::vector<Delayed> delayedDestroys_;

    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, TemplateBuilder> templates_;
    std::string activeScene_;
    std::string pendingScene_;
    uint64_t sceneId_ = 1;
    std::map<int, std::function<void(const std::string&)>> sceneLoaded_;
    int nextListener_ = 1;
    std::map<int, std::function<void(AppEvent)>> appListeners_;

    std::map<std::string, Service> services_;
    std::vector<Service*> serviceOrder_;  // registration order; map nodes do not move

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutine_ = 1;
    std::vector<InvokeEntry> invokes_;

    std::set<std::pair<std::string, std::string>> allowedMessages_;
    bool inFrame_ = false;
    unsigned pauseReasons_ = 0;
    bool quitRequested_ = false;
    bool clearing_ = false;
    bool timing_ = false;
    bool chained_ = false;  // the last frame was timed: its end's clock readings start the next
    double threadCpuMark_ = 0, processCpuMark_ = 0;
    // Cheap frames since the process's clock was last read; the CPU seconds given to frames since
    // each clock was last read, less what the readings took back (see Step); the last frame's end.
    int processUnread_ = 0;
    double threadGiven_ = 0, processGiven_ = 0;
    double wallEndMark_ = 0;
    FrameClocks clocks_;  // every clock set (the system's where none was given)
    double apartWall_ = 0, apartCpu_ = 0;  // noted by NoteTimedApart since the last part ended
    FrameTimes lastTimes_;
    std::function<void()> frameObserver_;
};

// Shorthands.
inline void Destroy(Object* obj, float delay = 0) { World::Get().Destroy(obj, delay); }
inline void DontDestroyOnLoad(GameObject* go) { World::Get().DontDestroyOnLoad(go); }
inline GameObject* Instantiate(const std::string& path, Transform* parent = nullptr) {
    return World::Get().Instantiate(path, parent);
}

}  // namespace engine
