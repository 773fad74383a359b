// Hook order, activation, destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Shared by the components below, which append one line per hook call, so comparing it with a
// whole vector checks both order and count. It outlives a single test, hence the clearing in
// SetUp.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    Recorder(std::string i, int o) : id(std::move(i)), order(o) {}
    std::string id;
    int order = 0;
    int ExecutionOrder() const override { return order; }
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Runs Awake and OnEnable before it returns if the object is active and no scene is being built;
// otherwise those log entries come later.
Recorder* Add(GameObject* go, const std::string& id, int order = 0) {
    return go->AddComponent<Recorder>(id, order);
}

// Finds a sibling in Awake: proves every object of the batch exists before any Awake runs.
class Finder : public Component {
public:
    bool found = false;
    void Awake() override { found = GameObject::Find("Later") != nullptr; }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, SceneRunsAllAwakesBeforeAnyStartInExecutionOrder) {
    Finder* finder = nullptr;
    world().RegisterScene("S", [&] {
        auto* a = GameObject::Create("A");
        Add(a, "a");
        auto* b = GameObject::Create("B");
        Add(b, "b", -10);  // earlier order wins over creation order
        // Its Awake looks for Later, which is created only on the next line, so the hook must be
        // held back until the builder has returned.
        finder = a->AddComponent<Finder>();
        GameObject::Create("Later");
    });
    ASSERT_TRUE(world().LoadScene("S"));
    EXPECT_TRUE(finder->found);
    // Awake and OnEnable happen during the load; Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));
    g_log.clear();
    Frames(1);
    // Both Start calls come before the first Update, and order -10 puts b ahead of a within each
    // hook.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "a.Start", "b.Update", "a.Update"}));
}

TEST_F(LifecycleTest, AddOnActiveObjectAwakesAtOnceAndOnInactiveObjectOnActivation) {
    auto* on = GameObject::Create("On");
    Add(on, "on");
    EXPECT_EQ(g_log, (std::vector<std::string>{"on.Awake", "on.OnEnable"}));

    g_log.clear();
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    // Only the parent is switched off: C keeps its own active flag but is inactive through its
    // parent, which is enough to hold back Awake and OnEnable for a component added now.
    parent->SetActive(false);
    Add(child, "c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, EnableAndActiveDriveOnEnableOnDisableOnce) {
    auto* go = GameObject::Create("G");
    auto* r = Add(go, "r");
    // A full frame gets Start and a first Update out of the way, so the log holds only what the
    // switches below cause.
    Frames(1);
    g_log.clear();
    r->setEnabled(false);
    r->setEnabled(false);
    go->SetActive(false);  // already disabled: no second OnDisable
    r->setEnabled(true);   // inactive object: no OnEnable yet
    // Four calls give one entry: the first setEnabled(false) disables, the repeat changes nothing,
    // and the last two each find the other condition unmet. OnEnable needs both the component
    // enabled and its object active.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    g_log.clear();
    go->SetActive(false);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));  // no Update while inactive
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsFirstEnabled) {
    auto* go = GameObject::Create("G");
    auto* r = Add(go, "r");
    // Awake and OnEnable have already run inside Add, while Start is still pending, so disabling
    // here holds it back for as long as the component stays off.
    r->setEnabled(false);
    Frames(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 0);
    r->setEnabled(true);
    Frames(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool stillThere = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            // True only if both hold: the search by name already skips the object, and its memory
            // can still be read through the raw pointer.
            stillThere = GameObject::Find("Victim") == nullptr && victim->name == "Victim";
            // Cleared because the object is gone after this frame and the pointer would dangle in
            // the next Update.
            victim = nullptr;
        }
    };
    auto* victim = GameObject::Create("Victim");
    auto* child = GameObject::Create("Child", victim->transform());
    Add(child, "child");
    Handle<GameObject> hv(victim), hc(child);
    Handle<Recorder> hr(child->GetComponent<Recorder>());
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = victim;
    Frames(1);
    EXPECT_TRUE(k->stillThere);  // memory alive during the frame, but no longer found
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "child.OnDestroy"), g_log.end());
    EXPECT_EQ(world().objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("G");
    auto* r = Add(go, "r");
    Handle<Recorder> h(r);
    Frames(1);
    Destroy(r);
    EXPECT_FALSE(h);  // between frames destruction happens at once
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Frames(1);
    // OnDestroy is still the last entry after another frame, so the removed component got no
    // further Update.
    EXPECT_EQ(g_log.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    auto* go = GameObject::Create("G");
    Handle<GameObject> h(go);
    Destroy(go, 0.5f);
    // 0.5 s at 1/60 s a frame is 30 frames; the handle emptying marks the end of the object.
    EXPECT_EQ(FramesUntil([&] { return !h; }), 30);
}

TEST_F(LifecycleTest, ComponentsInChildrenAreDepthFirstAndIncludeInactiveOnRequest) {
    auto* root = GameObject::Create("R");
    auto* a = GameObject::Create("A", root->transform());
    auto* a1 = GameObject::Create("A1", a->transform());
    auto* b = GameObject::Create("B", root->transform());
    Add(a1, "a1");
    Add(b, "b");
    // Added in the order a1, b, root, which differs from the expected result, so the list must
    // come from walking the tree and not from the order of adding.
    Add(root, "root");
    a->SetActive(false);
    auto all = root->GetComponentsInChildren<Recorder>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->id, "root");
    EXPECT_EQ(all[1]->id, "a1");
    EXPECT_EQ(all[2]->id, "b");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);  // global find skips inactive objects
    EXPECT_EQ(root->transform()->Find("A/A1")->gameObject(), a1);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersStillRun) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    Add(GameObject::Create("R"), "r");
    Frames(1);
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r.Update"), g_log.end());
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryActiveComponent) {
    class App : public Component {
    public:
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* c = GameObject::Create("A")->AddComponent<App>();
    std::vector<AppEvent> events;
    world().AddAppListener([&](AppEvent e) { events.push_back(e); });
    world().SetPaused(true);
    world().SetPaused(true);
    world().SetPaused(false);
    world().Quit();
    // The repeated SetPaused(true) adds nothing, because only a change of the paused state is
    // reported.
    EXPECT_EQ(c->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume, AppEvent::Quit}));
}

TEST_F(LifecycleTest, APausedAppRunsNoSceneCodeAndEachPauseTakesBackOnlyItsOwn) {
    // A pause only sent OnApplicationPause: play, timers and routines ran on under an advert.
    struct Counts {
        int updates = 0, lateUpdates = 0, fixedUpdates = 0, steps = 0, calls = 0;
    };
    class Game : public Component, public Counts {
    public:
        void Awake() override { RegisterMethod("Later", [this] { ++calls; }); }
        void Update() override { ++updates; }
        void LateUpdate() override { ++lateUpdates; }
        void FixedUpdate() override { ++fixedUpdates; }
    };
    auto* g = GameObject::Create("G")->AddComponent<Game>();
    int draws = 0;
    world().AddService("test.draw", Phase::Draw, [&] { ++draws; });
    // The lambda has no captures and takes g as a parameter, because parameters are stored in the
    // coroutine's own frame, while captures live in the lambda object, which is a temporary and
    // gone when this statement ends.
    g->StartCoroutine([](Game* self) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++self->steps;
        }
    }(g));
    g->Invoke("Later", 0.5f);
    Frames(1);
    struct Pause { PauseReason why; bool drawn; };
    // Time, hooks, routines and delayed calls stand still for all three reasons; drawing goes on
    // for App and Overlay and stops only for Minimised.
    for (Pause p : {Pause{PauseReason::App, true}, Pause{PauseReason::Overlay, true}, Pause{PauseReason::Minimised, false}}) {
        SCOPED_TRACE(static_cast<int>(p.why));
        world().SetPaused(true, p.why);
        Counts before = *g;
        float time = Time::time();
        int drawsBefore = draws;
        Frames(60);  // longer than the delayed call's half second
        EXPECT_EQ(g->updates, before.updates);
        EXPECT_EQ(g->lateUpdates, before.lateUpdates);
        EXPECT_EQ(g->fixedUpdates, before.fixedUpdates);
        EXPECT_EQ(g->steps, before.steps);
        // Still zero in all rounds: only the frames outside the pauses count, one before the loop
        // and one after each pause, so at most 3/60 s of the half second has passed here.
        EXPECT_EQ(g->calls, 0);
        EXPECT_EQ(Time::time(), time);
        EXPECT_EQ(draws - drawsBefore, p.drawn ? 60 : 0);
        world().SetPaused(false, p.why);
        Frames(1);
        EXPECT_EQ(g->updates, before.updates + 1);
        EXPECT_EQ(g->steps, before.steps + 1);
    }
    // An advert closed while the window is minimised leaves the app paused.
    std::vector<AppEvent> events;
    world().AddAppListener([&](AppEvent e) { events.push_back(e); });
    world().SetPaused(true, PauseReason::Minimised);
    // Reasons are held separately: taking back Overlay leaves Minimised in force, and only the
    // last release resumes. The listener therefore sees one Pause and one Resume for the two
    // overlapping pauses.
    world().SetPaused(true, PauseReason::Overlay);
    world().SetPaused(false, PauseReason::Overlay);
    EXPECT_TRUE(world().paused());
    EXPECT_TRUE(world().pausedBy(PauseReason::Minimised));
    world().SetPaused(false, PauseReason::Minimised);
    EXPECT_FALSE(world().paused());
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume}));
    // The four unpaused frames run so far plus these 30 make 34/60 s, about 0.57 s of game time,
    // past the 0.5 s delay.
    Frames(30);
    EXPECT_EQ(g->calls, 1) << "the delayed call runs once game time has gone on";
    world().AddService("test.draw", Phase::Draw, {});  // services outlive the test: drop the capture
}

TEST_F(LifecycleTest, SceneLoadTearsDownWithDisableBeforeDestroyAndStartsAtTimeScaleOne) {
    // A game that raised the time scale puts it back in OnDisable; one that forgot still gets 1.
    class SpeedUp : public Recorder {
    public:
        using Recorder::Recorder;
        bool restore = false;
        void OnDisable() override {
            Recorder::OnDisable();
            g_log.push_back("scale " + std::to_string(Time::timeScale()));
            if (restore) Time::setTimeScale(1);
        }
    };
    float builtAt = -1;
    world().RegisterScene("Play", [&] {
        auto* root = GameObject::Create("Root");
        root->AddComponent<SpeedUp>("root", 0)->restore = true;
        GameObject::Create("Ball", root->transform())->AddComponent<SpeedUp>("ball", 0);
    });
    world().RegisterScene("Hall", [&] {
        builtAt = Time::timeScale();
        Time::setTimeScale(0.5f);  // a scene may set its own
    });
    for (bool restoredByGame : {true, false}) {
        world().LoadScene("Play");
        GameObject::Find("Root")->GetComponent<SpeedUp>()->restore = restoredByGame;
        Frames(1);
        Time::setTimeScale(2.5f);
        g_log.clear();
        world().LoadScene("Hall");
        // Root is disabled first and logs 2.5 in both rounds. With restore it then sets 1, which
        // Ball logs as 1.000000; without, Ball still sees 2.5. std::to_string writes six decimals.
        const std::string during = restoredByGame ? "scale 1.000000" : "scale 2.500000";
        EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnDisable", "scale 2.500000", "ball.OnDisable", during,
                                                   "root.OnDestroy", "ball.OnDestroy"}));
        // 1 in both rounds: the world resets the scale after the old scene's hooks and before the
        // new builder, so a leftover 2.5 does not leak in, and the 0.5 set by the builder survives
        // the load.
        EXPECT_FLOAT_EQ(builtAt, 1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    }
}

namespace {
// An interface that is not the first base, so its part sits at an offset inside the component.
struct Counted {
    virtual ~Counted() = default;
    int counted = 0;
};
class Tally : public Component, public Counted {
public:
    void FixedUpdate() override { g_log.push_back("Tally.FixedUpdate"); }
};
class SubTally : public Tally {
public:
    void LateUpdate() override { g_log.push_back("SubTally.LateUpdate"); }
};
// Component as the second base: its hooks live in a secondary virtual table.
class Late : public Counted, public Component {
public:
    void Update() override { g_log.push_back("Late.Update"); }
};
class Quiet : public Component {};
// A hook declared out of reach of the world's look still counts as defined.
class Hidden : public Component {
    void LateUpdate() override { g_log.push_back("Hidden.LateUpdate"); }
};
// The mask has one bit per frame hook: 1 for FixedUpdate, 2 for Update, 4 for LateUpdate. An
// inherited override counts, so SubTally has Tally's 1 plus its own 4, which is 5, and Quiet,
// which defines none, has 0.
static_assert(engine::detail::FrameHooksOf<Quiet>() == 0);
static_assert(engine::detail::FrameHooksOf<Tally>() == 1);
static_assert(engine::detail::FrameHooksOf<SubTally>() == (1 | 4));
static_assert(engine::detail::FrameHooksOf<Late>() == 2);
static_assert(engine::detail::FrameHooksOf<Hidden>() == 4);
}  // namespace

TEST_F(LifecycleTest, LookupsByTypeAgreeWithTheClassesAndSkipDestroyedComponents) {
    auto* go = GameObject::Create("Many");
    auto* quiet = go->AddComponent<Quiet>();
    auto* tally = go->AddComponent<Tally>();
    auto* sub = go->AddComponent<SubTally>();
    auto* late = go->AddComponent<Late>();
    // Asked twice: the second answer comes from what the first one learned.
    for (int round = 0; round < 2; ++round) {
        // The first match in adding order: Quiet is no Counted, so tally is returned. The
        // static_cast shifts the pointer to the Counted part, the address the lookup has to
        // deliver.
        EXPECT_EQ(go->GetComponent<Counted>(), static_cast<Counted*>(tally));
        EXPECT_EQ(go->GetComponent<SubTally>(), sub);
        EXPECT_EQ(go->GetComponent<Late>(), late);
        EXPECT_EQ(go->GetComponent<Quiet>(), quiet);
        EXPECT_EQ(go->GetComponents<Counted>(),
                  (std::vector<Counted*>{static_cast<Counted*>(tally), static_cast<Counted*>(sub), static_cast<Counted*>(late)}));
        EXPECT_EQ(ComponentCast<Counted>(quiet), nullptr);
        EXPECT_EQ(ComponentCast<Transform>(go->transform()), go->transform());
        EXPECT_EQ(ComponentCast<Tally>(late), nullptr);
    }
    auto* other = GameObject::Create("Other");
    // Null at first, yet the Late added next must be found, so a failed lookup may not be
    // remembered as the answer for this object.
    EXPECT_EQ(other->GetComponent<Counted>(), nullptr);
    auto* lateOnly = other->AddComponent<Late>();
    EXPECT_EQ(other->GetComponent<Counted>(), static_cast<Counted*>(lateOnly));
    Destroy(tally);
    EXPECT_EQ(go->GetComponent<Counted>(), static_cast<Counted*>(sub));
}

TEST_F(LifecycleTest, EachFrameHookReachesTheClassesThatDefineItInExecutionOrder) {
    auto* go = GameObject::Create("Hooks");
    go->AddComponent<Quiet>();
    go->AddComponent<SubTally>();
    go->AddComponent<Late>();
    go->AddComponent<Hidden>();
    Add(go, "late", 5);
    Add(go, "early", -5);
    world().Step(0.02f);  // one fixed step
    // Drops the Awake, OnEnable and Start entries along with the first step's hooks, leaving one
    // settled step to compare.
    g_log.clear();
    world().Step(0.02f);
    // Hooks run in phases: fixed updates, updates, late updates. Within Update the class Late,
    // which sets no order of its own, falls between the recorders at -5 and 5; late.Update is the
    // recorder's entry. At equal order SubTally comes before Hidden, as they were added.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Tally.FixedUpdate", "early.Update", "Late.Update", "late.Update",
                                               "SubTally.LateUpdate", "Hidden.LateUpdate"}));
}
