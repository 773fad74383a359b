// The kit's string-triggered state machine: which transitions a trigger fires, in what order the
// callbacks run, and what the current state is while they run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "games/grid/kit/StateMachine.h"

namespace {

using LudraGame::StateMachine;

enum class Flow { A, B, C };
enum class Go { DONE, NEXT };
std::string ToString(Flow f) { return f == Flow::A ? "A" : f == Flow::B ? "B" : "C"; }
std::string ToString(Go g) { return g == Go::DONE ? "DONE" : "NEXT"; }

class StateMachineTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> log;
    // States A, B and C, each writing its name into the log when updated.
    void ThreeStates(StateMachine& sm) {
        for (const char* n : {"A", "B", "C"}) sm.CreateState(n, [this, n] { log.push_back(std::string("update ") + n); });
    }
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(StateMachineTest, TriggerTable) {
    // Each row: the transitions made from A (target, trigger), the trigger fired, where it ends
    // and the callbacks run.
    struct Row {
        std::vector<std::pair<const char*, const char*>> from;
        const char* trigger;
        const char* ends;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {{{"B", "GO"}}, "GO", "B", {"out B", "in B"}},
        {{{"B", "GO"}, {"C", "GO"}}, "GO", "C", {"out B", "in B", "out C", "in C"}},  // both fire, in order
        {{{"B", "GO"}, {"C", "STOP"}}, "STOP", "C", {"out C", "in C"}},
        {{{"B", "GO"}}, "OTHER", "A", {}},  // not handled: dropped
        {{{"B", "GO"}}, "go", "A", {}},     // case matters
        {{}, "GO", "A", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        StateMachine sm;
        log.clear();
        for (const char* n : {"A", "B", "C"}) sm.CreateState(n);
        for (auto [to, trigger] : row.from)
            sm.CreateTransition("A", to, trigger, Note(std::string("out ") + to), Note(std::string("in ") + to));
        sm.SetCurrentState("A");
        sm.ProcessTriggerEvent(row.trigger);
        ASSERT_NE(sm.CurrentState(), nullptr);
        EXPECT_EQ(sm.CurrentState()->name, row.ends);
        EXPECT_EQ(log, row.calls);
    }
}

TEST_F(StateMachineTest, EnumerationMembersAreTheirNames) {
    StateMachine sm;
    ThreeStates(sm);
    sm.CreateTransition(Flow::A, Flow::B, Go::DONE);
    sm.CreateTransition(Flow::B, Flow::C, "NEXT");
    sm.SetCurrentState(Flow::A);
    sm.ProcessTriggerEvent("DONE");
    EXPECT_TRUE(sm.InState(Flow::B));
    sm.ProcessTriggerEvent(Go::NEXT);
    EXPECT_TRUE(sm.InState("C"));
}

TEST_F(StateMachineTest, UpdateRunsTheCurrentStateOnlyAndATriggerInsideItTakesEffectAtOnce) {
    StateMachine sm;
    sm.Update();  // no current state: nothing
    EXPECT_TRUE(log.empty());
    ThreeStates(sm);
    sm.CreateState("D", [&] {
        log.push_back("update D");
        sm.ProcessTriggerEvent("DONE");
    });
    sm.CreateTransition("D", "B", "DONE");  // no callbacks: only the state changes
    sm.SetCurrentState("D");
    sm.Update();
    EXPECT_TRUE(sm.InState("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"update D"}));  // B's update waits for the next Update
    sm.Update();
    EXPECT_EQ(log.back(), "update B");
}

TEST_F(StateMachineTest, CallbacksSeeTheSourceAndANestedTriggerIsOverwrittenByTheOuterTarget) {
    StateMachine sm;
    ThreeStates(sm);
    std::string seen;
    sm.CreateTransition("A", "B", "GO", [&] {
        seen = sm.CurrentState()->name;
        sm.ProcessTriggerEvent("JUMP");  // against A's list: goes to C, then GO lands on B
        log.push_back("after jump in " + sm.CurrentState()->name);
    });
    sm.CreateTransition("A", "C", "JUMP");
    sm.SetCurrentState("A");
    sm.ProcessTriggerEvent("GO");
    EXPECT_EQ(seen, "A");
    EXPECT_EQ(log, (std::vector<std::string>{"after jump in C"}));
    EXPECT_TRUE(sm.InState("B"));
}

TEST_F(StateMachineTest, RefusedBuildsAndAFailingCallbackLeaveTheMachineAsItWas) {
    StateMachine sm;
    sm.CreateState("A", Note("first"));
    sm.CreateState("A", Note("second"));  // a duplicate: the first stays
    sm.SetCurrentState("A");
    sm.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "exists already"));

    sm.CreateTransition("A", "Nowhere", "GO");  // a missing state: nothing made
    sm.SetCurrentState("Nowhere");
    EXPECT_TRUE(sm.InState("A"));
    EXPECT_TRUE(sm.TransitionsOf("A")->empty());

    sm.CreateState("B");
    sm.CreateTransition("A", "B", "GO", [&] { sm.CreateTransition("B", "A", "BACK"); });  // made mid-trigger: refused
    sm.CreateTransition("A", "B", "FAIL", [] { throw std::runtime_error("boom"); });
    sm.ProcessTriggerEvent("GO");
    EXPECT_TRUE(sm.InState("B"));
    EXPECT_TRUE(sm.TransitionsOf("B")->empty());
    sm.SetCurrentState("A");
    EXPECT_THROW(sm.ProcessTriggerEvent("FAIL"), std::runtime_error);
    EXPECT_TRUE(sm.InState("A"));
    sm.CreateTransition("B", "A", "BACK");  // nothing is being processed any more
    EXPECT_EQ(sm.TransitionsOf("B")->size(), 1u);
}

}  // namespace
