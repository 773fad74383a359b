// A timed frame reads the CPU clocks once and splits the thread's CPU over the frame's parts by
// their wall time: the parts that work get the CPU, work timed apart (the graphics driver's calls,
// a wait for the frame's due time) keeps its own CPU and takes no share of the rest. The clocks
// here are the test's own, moved by the work it stands in for, so a busy machine changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Clocks {
    double thread = 100, others = 7, wall = 5000;
};
Clocks clocks;

// The main thread works `seconds`, of which `ranFor` it held the processor.
void Work(double seconds, double ranFor) { clocks.wall += seconds, clocks.thread += ranFor; }

// One frame of a planned run: Update's wall and the CPU the thread got of it, whether the draw
// phase timed a block of driver calls (10 us, all CPU), and the figures the frame must show.
struct PlannedFrame {
    double wall, cpu;
    bool driver;
    double total, process;
};

class Worker : public Component {
public:
    static double preempted;  // of Update's 4 ms, the time other work held the processor
    static bool cheap;        // 30 and 10 us instead of 4 and 1 ms
    static const PlannedFrame* planned;  // when set, Update works as it says and LateUpdate not at all
    void Update() override {
        if (planned) Work(planned->wall, planned->cpu);
        else if (cheap) Work(0.00003, 0.00003);
        else Work(0.004, 0.004 - preempted);
    }
    void LateUpdate() override {
        if (!planned) Work(cheap ? 0.00001 : 0.001, cheap ? 0.00001 : 0.001);
    }
};
double Worker::preempted = 0;
bool Worker::cheap = false;
const PlannedFrame* Worker::planned = nullptr;
int* processReads = nullptr;
int* threadReads = nullptr;

class FrameTimingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clocks = {};
        Worker::preempted = 0;
        Worker::cheap = false;
        Worker::planned = nullptr;
        world().SetFrameClocks({[] { return clocks.thread; }, [] { return clocks.thread + clocks.others; },
                                [] { return clocks.wall; }});
        GameObject::Create("worker")->AddComponent<Worker>();
        // A draw service that waits 6 ms (timed apart with no CPU), then works 1 ms in a block
        // timed apart with its CPU, as a block of driver calls is; meanwhile other threads run 2 ms.
        world().AddService("test.draw", Phase::Draw, [] {
            if (!World::Get().timing()) return;
            Work(0.006, 0);
            World::Get().NoteTimedApart(0.006, 0);
            Work(0.001, 0.001);
            clocks.others += 0.002;
            World::Get().NoteTimedApart(0.001, 0.001);
        });
    }
    void TearDown() override {
        world().SetTiming(false);
        world().AddService("test.draw", Phase::Draw, {});  // services outlive the test: drop the capture
        EngineTest::TearDown();
    }
};

TEST_F(FrameTimingTest, EachPartGetsItsOwnCpuAndTheWaitNone) {
    world().SetTiming(true);
    for (int i = 0; i < 3; ++i) {
        world().Step(1.0f / 60);
        const FrameTimes& t = world().lastFrameTimes();
        EXPECT_NEAR(t.update, 0.004, 1e-9);
        EXPECT_NEAR(t.lateUpdate, 0.001, 1e-9);
        EXPECT_NEAR(t.draw, 0.001, 1e-9);
        EXPECT_NEAR(t.input + t.fixed + t.tweens + t.routines + t.endFrame, 0, 1e-9);
        EXPECT_NEAR(t.total, 0.006, 1e-9);
        EXPECT_NEAR(t.process, 0.008, 1e-9);  // the other threads' 2 ms counted too
        EXPECT_NEAR(t.wall, 0.012, 1e-9);
    }
}

// The frames after the first start where the last one ended: the loop's own work between them
// goes with the rest by wall time. In a frame where others took turns, the CPU the thread got is
// split by wall time too, so every part's share falls with it (only frames the thread ran through
// show each part's own CPU).
TEST_F(FrameTimingTest, WorkBetweenFramesAndTurnsLostAreSplitByWallTime) {
    struct Case {
        const char* what;
        double between, preempted;
        double update, lateUpdate;
    };
    const Case cases[] = {
        {"0.5 ms between frames", 0.0005, 0, 0.004 + 0.0004, 0.001 + 0.0001},
        {"2 ms of Update's to others", 0, 0.002, 0.003 * 4 / 5, 0.003 * 1 / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Worker::preempted = c.preempted;
        world().SetTiming(true);
        world().Step(1.0f / 60);
        clocks.thread += c.between;  // the loop's work outside the frame, with no wall of its own
        world().Step(1.0f / 60);
        const FrameTimes& t = world().lastFrameTimes();
        EXPECT_NEAR(t.update, c.update, 1e-9);
        EXPECT_NEAR(t.lateUpdate, c.lateUpdate, 1e-9);
        EXPECT_NEAR(t.draw, 0.001, 1e-9);
        EXPECT_NEAR(t.input + t.fixed + t.update + t.routines + t.tweens + t.lateUpdate + t.draw + t.endFrame, t.total,
                    1e-9);
        world().SetTiming(false);
    }
}

// A cheap frame that timed no driver work leaves the process's clock unread: its process CPU is
// its thread's, and the next frame that reads the clock (a costly one, or the sixteenth cheap one)
// takes what the other threads ran meanwhile, so that the sum stays exact.
TEST_F(FrameTimingTest, CheapFramesLeaveTheProcessClockUnreadAndTheSumStaysExact) {
    int reads = 0;
    world().SetFrameClocks({[] { return clocks.thread; },
                            [] {
                                if (processReads) ++*processReads;
                                return clocks.thread + clocks.others;
                            },
                            [] { return clocks.wall; }});
    processReads = &reads;
    world().AddService("test.draw", Phase::Draw, [] { clocks.others += 0.00001; });  // others' 10 us; no driver work
    Worker::cheap = true;  // 40 us a frame
    world().SetTiming(true);
    double sum = 0;
    const double others0 = clocks.others;
    reads = 0;
    for (int i = 0; i < 32; ++i) {
        world().Step(1.0f / 60);
        const FrameTimes& t = world().lastFrameTimes();
        sum += t.process;
        EXPECT_NEAR(t.process, i % 16 == 15 ? 0.00004 + 16 * 0.00001 : 0.00004, 1e-9) << i;
    }
    EXPECT_EQ(reads, 3) << "the first frame's start, the sixteenth and the thirty-second frames";
    EXPECT_NEAR(sum, 32 * 0.00004 + (clocks.others - others0), 1e-9);
    // A costly frame reads it at once, with what the cheap ones before it left.
    Worker::cheap = false;
    world().Step(1.0f / 60);
    EXPECT_NEAR(world().lastFrameTimes().process, 0.005 + 0.00001, 1e-9);
    EXPECT_EQ(reads, 4);
    processReads = nullptr;
}

// `n` frames like `frame`, then `rest`.
std::vector<PlannedFrame> WithRun(int n, const PlannedFrame& frame, std::vector<PlannedFrame> rest) {
    rest.insert(rest.begin(), static_cast<size_t>(n), frame);
    return rest;
}

// A frame whose own work took under half a millisecond of wall and that timed no driver work
// reads no CPU clock: its figures are that wall, and the next frame that reads the clocks gets
// the reading less what was given meanwhile, at least 0, the rest carried on. Every case ends on
// a reading, so the sums over its frames are exactly what the clocks moved.
TEST_F(FrameTimingTest, CheapFramesTakeTheirCpuFromTheWallAndTheNextReadingSettles) {
    constexpr double us = 1e-6;
    const PlannedFrame cheap{40 * us, 40 * us, false, 40 * us, 40 * us};
    const PlannedFrame cheapPreempted{40 * us, 10 * us, false, 40 * us, 40 * us};  // others held it 30 us
    struct Case {
        const char* what;
        std::vector<PlannedFrame> frames;
        int threadReads, processReads;  // after the first frame's start
    };
    const Case cases[] = {
        {"a cheap run, then a costly frame",
         {cheap, cheap, cheap, {4000 * us, 4000 * us, false, 4000 * us, (4000 + 4 * 10) * us}},
         1, 1},
        // The sixteenth cheap frame reads: 160 us of thread CPU against 600 given, so it shows 0
        // and carries 440 (the process's 320 against 600: 0, carrying 280). A frame of 0.6 ms wall
        // and 0.1 ms CPU reads the thread's clock (0, carrying 340) but not the process's (cheap
        // by CPU); the costly frame takes what is left of both.
        {"a cheap run while others held the processor",
         WithRun(15, cheapPreempted,
                 {{40 * us, 10 * us, false, 0, 0}, {600 * us, 100 * us, false, 0, 0},
                  {2000 * us, 2000 * us, false, 1660 * us, (2000 + 100 + 2 * 10 - 280) * us}}),
         3, 2},
        {"a frame that timed driver work reads at once",
         {cheap, {40 * us, 40 * us, true, 50 * us, (50 + 40 + 2 * 10 - 40) * us}}, 1, 1},
    };
    world().SetFrameClocks({[] {
                                if (threadReads) ++*threadReads;
                                return clocks.thread;
                            },
                            [] {
                                if (processReads) ++*processReads;
                                return clocks.thread + clocks.others;
                            },
                            [] { return clocks.wall; }});
    world().AddService("test.draw", Phase::Draw, [] {
        clocks.others += 10e-6;
        if (!Worker::planned || !Worker::planned->driver) return;
        Work(10e-6, 10e-6);
        World::Get().NoteTimedApart(10e-6, 10e-6);
    });
    int reads[2] = {};
    threadReads = &reads[0], processReads = &reads[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().SetTiming(true);
        const Clocks start = clocks;
        reads[0] = reads[1] = 0;
        double total = 0, process = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Worker::planned = &c.frames[i];
            world().Step(1.0f / 60);
            const FrameTimes& t = world().lastFrameTimes();
            EXPECT_NEAR(t.total, c.frames[i].total, 1e-9) << i;
            EXPECT_NEAR(t.process, c.frames[i].process, 1e-9) << i;
            EXPECT_NEAR(t.input + t.fixed + t.update + t.routines + t.tweens + t.lateUpdate + t.draw + t.endFrame, t.total,
                        1e-9) << i;
            total += t.total, process += t.process;
        }
        EXPECT_EQ(reads[0], 1 + c.threadReads) << "the first frame's start, then the frames that read";
        EXPECT_EQ(reads[1], 1 + c.processReads);
        EXPECT_NEAR(total, clocks.thread - start.thread, 1e-9);
        EXPECT_NEAR(process, clocks.thread + clocks.others - start.thread - start.others, 1e-9);
        world().SetTiming(false);
        Worker::planned = nullptr;
    }
    threadReads = processReads = nullptr;
}

}  // namespace
