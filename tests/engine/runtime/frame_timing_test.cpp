// A timed frame reads the CPU clocks once and splits the thread's CPU over the frame's parts by
// their wall time: the parts that work get the CPU, work timed apart (the graphics driver's calls,
// a wait for the frame's due time) keeps its own CPU and takes no share of the rest.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "engine/runtime/CpuClock.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

void Burn(double seconds) {
    const double until = ThreadCpuSeconds() + seconds;
    while (ThreadCpuSeconds() < until) {
    }
}

class Worker : public Component {
public:
    void Update() override { Burn(0.004); }
    void LateUpdate() override { Burn(0.001); }
};

class FrameTimingTest : public EngineTest {};

TEST_F(FrameTimingTest, TheFramesCpuGoesToThePartsThatWorkAndWorkTimedApartKeepsItsOwn) {
    GameObject::Create("worker")->AddComponent<Worker>();
    // A draw service that waits 6 ms, noted as timed apart with no CPU, then works 1 ms noted
    // apart with its CPU (as a block of driver calls is).
    double slept = 0;
    world().AddService("test.draw", Phase::Draw, [&slept] {
        if (!World::Get().timing()) return;
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(6));
        const auto t1 = std::chrono::steady_clock::now();
        slept = std::chrono::duration<double>(t1 - t0).count();
        World::Get().NoteTimedApart(slept, 0);
        const double cpu0 = ThreadCpuSeconds();
        Burn(0.001);
        World::Get().NoteTimedApart(std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count(),
                                    ThreadCpuSeconds() - cpu0);
    });
    world().SetTiming(true);
    // The split is by wall time, so only frames the thread ran through (its CPU all of its wall
    // but the wait) show the parts' own CPU; on a busy machine others took turns in the rest.
    FrameTimes sum;
    int frames = 0;
    for (int i = 0; i < 200 && frames < 10; ++i) {
        world().Step(1.0f / 60);
        const FrameTimes& t = world().lastFrameTimes();
        for (double part : {t.input, t.fixed, t.update, t.routines, t.tweens, t.lateUpdate, t.draw, t.endFrame}) EXPECT_GE(part, 0);
        EXPECT_NEAR(t.input + t.fixed + t.update + t.routines + t.tweens + t.lateUpdate + t.draw + t.endFrame, t.total, 1e-9);
        // The process's clock holds this thread's CPU, but it may not yet count what the thread
        // ran since it last left the processor (the 6 ms wait): at most the 1 ms and the rest after.
        EXPECT_GE(t.process, t.total - 0.002);
        EXPECT_GE(t.wall, 0.006);
        if (i == 0 || t.total < 0.97 * (t.wall - slept)) continue;  // the first frame starts the marks
        ++frames;
        sum.update += t.update, sum.lateUpdate += t.lateUpdate, sum.draw += t.draw, sum.total += t.total;
    }
    world().SetTiming(false);
    world().AddService("test.draw", Phase::Draw, {});  // services outlive the test: drop the capture
    if (frames < 10) GTEST_SKIP() << "the machine is too busy: " << frames << " of 200 frames ran through";
    EXPECT_NEAR(sum.update / frames, 0.004, 0.0015);
    EXPECT_NEAR(sum.lateUpdate / frames, 0.001, 0.0008);
    // The driver block's 1 ms, and no share of the others' for the 6 ms wait.
    EXPECT_NEAR(sum.draw / frames, 0.001, 0.0008);
    EXPECT_GT(sum.update, 2.5 * sum.lateUpdate);
}

}  // namespace
