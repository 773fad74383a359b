// Routines and calls by name, frame-exact at 1/60 s a frame.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Carries the log and call counter the tests read; Tick is the name that Invoke and
// InvokeRepeating use to reach the counter.
class Host : public Component {
public:
    std::vector<std::string> log;
    int calls = 0;
    void Awake() override { RegisterMethod("Tick", [this] { ++calls; }); }
};

Routine Waits(Host* h, float seconds, bool real) {
    h->log.push_back("begin");
    if (real) co_await WaitRealSeconds(seconds);
    else co_await WaitSeconds(seconds);
    h->log.push_back("end@" + std::to_string(Time::frameCount()));
}

Routine Steps(Host* h) {
    for (int i = 0; i < 3; ++i) {
        h->log.push_back("f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
    }
}

Routine Child(Host* h) {
    co_await NextFrame();
    h->log.push_back("child");
}

Routine Parent(Host* h) {
    co_await Child(h);
    h->log.push_back("parent");
}

class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("H")->AddComponent<Host>();
    }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    host->StartCoroutine(Steps(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0"}));
    Frames(3);
    // f0 was logged inside StartCoroutine. Frames 1 and 2 log f1 and f2; the third resumes after
    // the last wait, leaves the loop and ends the routine, so the count is 0.
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1", "f2"}));
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStopUnderTimeScaleZeroRealWaitsDoNot) {
    struct Case { float scale; bool real; int frame; };
    // frame is the expected end of a 0.5 s wait at 1/60 s a frame: 30 at scale 1, 60 at scale 0.5,
    // where each frame gives half as much game time, and 30 for a real wait whatever the scale.
    for (Case c : {Case{1, false, 30}, Case{1, true, 30}, Case{0.5f, false, 60}, Case{0, true, 30}}) {
        // Starts the frame count at zero again, which the end@ check relies on; the host has to be
        // created anew afterwards.
        World::Reset();
        host = GameObject::Create("H")->AddComponent<Host>();
        Time::setTimeScale(c.scale);
        host->StartCoroutine(Waits(host, 0.5f, c.real));
        Frames(c.frame + 5);
        ASSERT_EQ(host->log.size(), 2u) << c.scale << " " << c.real;
        EXPECT_EQ(host->log[1], "end@" + std::to_string(c.frame)) << c.scale << " " << c.real;
    }
    World::Reset();
    host = GameObject::Create("H")->AddComponent<Host>();
    Time::setTimeScale(0);
    host->StartCoroutine(Waits(host, 0.5f, false));
    Frames(200);
    EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    host->StartCoroutine(Parent(host));
    Frames(1);
    // Parent starts Child at once, Child waits one frame, and its end resumes Parent within that
    // same frame, so one frame gives both entries.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationEndRoutines) {
    Coroutine a = host->StartCoroutine(Waits(host, 1, false));
    host->StartCoroutine(Waits(host, 1, false));
    host->StopCoroutine(a);
    Frames(61);
    // One second is 60 frames. A count of 2 would mean that the stopped routine had run on.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "end@60"), 1);

    host->log.clear();
    host->StartCoroutine(Waits(host, 0.1f, false));
    host->StopAllCoroutines();
    host->StartCoroutine(Waits(host, 0.1f, false));
    host->gameObject()->SetActive(false);
    Frames(20);
    // Each start logs begin at once; neither end follows, the first being stopped by
    // StopAllCoroutines and the second by deactivating the object.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "begin"}));
    EXPECT_EQ(world().routineCount(), 0u);
    // Starting on an inactive object is refused with an error.
    EXPECT_FALSE(host->StartCoroutine(Waits(host, 0.1f, false)));
    EXPECT_TRUE(Logged(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, RoutineByNameAndWaitUntil) {
    bool go = false;
    host->RegisterRoutine("Gate", [this, &go]() -> Routine {
        co_await WaitUntil([&go] { return go; });
        host->log.push_back("open");
    });
    host->StartCoroutine("Gate");
    Frames(5);
    EXPECT_TRUE(host->log.empty());
    go = true;
    // The condition is polled by frames, so setting go has no effect until the next one runs.
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(host->StartCoroutine("Missing"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    host->RegisterRoutine("Eof", [this]() -> Routine {
        co_await WaitEndOfFrame();
        host->log.push_back("eof@" + std::to_string(Time::frameCount()));
    });
    Frames(1);
    host->StartCoroutine("Eof");  // between frames 1 and 2
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"eof@2"}));
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingFollowScaledTime) {
    host->Invoke("Tick", 0.5f);
    EXPECT_TRUE(host->IsInvoking("Tick"));
    EXPECT_EQ(FramesUntil([&] { return host->calls == 1; }), 30);
    EXPECT_FALSE(host->IsInvoking("Tick"));

    host->calls = 0;
    host->InvokeRepeating("Tick", 0.1f, 0.25f);
    Frames(60);  // at 0.1, 0.35, 0.6, 0.85
    // The next call would be due at 1.1 s, beyond the 60 frames.
    EXPECT_EQ(host->calls, 4);
    host->CancelInvoke("Tick");
    Frames(60);
    EXPECT_EQ(host->calls, 4);

    Time::setTimeScale(0);
    host->Invoke("Tick", 0.1f);
    Frames(60);
    // At scale 0 no game time passes, so the 0.1 s delay does not run out within these frames.
    EXPECT_EQ(host->calls, 4);
    host->Invoke("Nope", 0);
    Time::setTimeScale(1);
    Frames(2);
    EXPECT_TRUE(Logged(LogLevel::Error, "Nope"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndCalls) {
    host->StartCoroutine(Waits(host, 0.1f, false));
    host->Invoke("Tick", 0.1f);
    Destroy(host->gameObject());
    // Twenty frames run well past the 0.1 s, or 6 frames, at which routine and call would have
    // been due.
    Frames(20);
    EXPECT_EQ(world().routineCount(), 0u);
}
