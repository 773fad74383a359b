/*
 * Exercises the event tree, in which a node holds listeners and child nodes. An event goes to the
 * children first and then to the node's own listeners, higher priority first, until one consumes
 * it. Handlers add their names to a shared list, so a test checks order and skipping by comparing
 * that list. The last tests cover a node that queues its work until the next frame and a hub that
 * outlives scene loads.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/messages/EventNode.h"
#include "engine/runtime/GameObject.h"

using namespace TolvaneFrameWork;
using testing_support::EngineTest;

namespace {
// Global, so the fixture empties it before each test, and tests with several sends clear it in
// between.
std::vector<std::string> g_calls;

// The during hook runs inside the handler, after the name is recorded, which lets a test change
// the node in the middle of a dispatch. Returning true from consume ends the dispatch.
struct Listener : IEventListener {
    std::string name;
    int priority;
    bool consume;
    std::function<void()> during;
    Listener(std::string n, int p, bool c = false) : name(std::move(n)), priority(p), consume(c) {}
    int EventPriority() const override { return priority; }
    bool HandlerEvent(EventDefine, const std::any&, const std::any&) override {
        g_calls.push_back(name);
        if (during) during();
        return consume;
    }
};

// Makes DispatchEvent callable from the tests, which need its result to see whether an event was
// consumed.
class Node : public EventNode {
public:
    int priority = 0;
    int EventNodePriority() const override { return priority; }
    using EventNode::DispatchEvent;
};

class EventTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    Node* MakeNode(const std::string& name, int priority = 0) {
        auto* n = engine::GameObject::Create(name)->AddComponent<Node>();
        // Set before the caller attaches the node, so its place among its siblings can follow from
        // it.
        n->priority = priority;
        return n;
    }
};
constexpr auto kId = EventDefine::Knife_ShowShopUI;
}  // namespace

TEST_F(EventTreeTest, EqualPrioritiesKeepTheirOrderOfAddition) {
    Node* n = MakeNode("N");
    // "0" is added first but has the lowest priority, so it must come last; the three with 5 keep
    // the order in which they were added.
    Listener a("0", 0), b("5a", 5), c("5b", 5), d("5new", 5);
    for (auto* l : {&a, &b, &c, &d}) ASSERT_TRUE(n->AddEventListener(kId, l));
    EXPECT_FALSE(n->AddEventListener(kId, nullptr));
    n->SendEvent(kId);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"5a", "5b", "5new", "0"}));
}

TEST_F(EventTreeTest, ChildrenFirstAConsumingChildStopsTheParentAndDisabledNodesSkipOnlyTheirOwn) {
    Node* parent = MakeNode("P");
    // The low one is attached first, so "high" leading the result shows that priority beats order
    // of addition.
    Node* low = MakeNode("Low", 1);
    Node* high = MakeNode("High", 9);
    ASSERT_TRUE(parent->AddEventNode(low));
    ASSERT_TRUE(parent->AddEventNode(high));
    Listener pl("parent", 0), ll("low", 0), hl("high", 0);
    parent->AddEventListener(kId, &pl);
    low->AddEventListener(kId, &ll);
    high->AddEventListener(kId, &hl);
    parent->SendEvent(kId);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"high", "low", "parent"}));

    g_calls.clear();
    // Disabling the parent silences its own listener, but the event still passes down to the
    // children.
    parent->setEnabled(false);
    parent->SendEvent(kId);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"high", "low"}));

    g_calls.clear();
    parent->setEnabled(true);
    hl.consume = true;
    // Consuming in "high" skips its sibling as well as the parent, and the result travels up as
    // true.
    EXPECT_TRUE(parent->DispatchEvent(kId, {}, {}));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"high"}));
    // An event nobody listens for is reported as not consumed.
    EXPECT_FALSE(parent->DispatchEvent(EventDefine::Sound_SaveVolume, {}, {}));
}

TEST_F(EventTreeTest, NodesRefuseNullDuplicatesAndCycles) {
    Node* a = MakeNode("A");
    Node* b = MakeNode("B");
    EXPECT_TRUE(a->AddEventNode(b));
    EXPECT_FALSE(a->AddEventNode(b));
    EXPECT_FALSE(a->AddEventNode(nullptr));
    EXPECT_FALSE(b->AddEventNode(a));  // a is b's ancestor
    EXPECT_FALSE(a->AddEventNode(a));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "消息节点为空或者已挂载"));
    EXPECT_TRUE(a->RemoveEventNode(b));
    EXPECT_FALSE(a->RemoveEventNode(b));
}

TEST_F(EventTreeTest, HandlersMayChangeTheListWhileItIsWalked) {
    Node* n = MakeNode("N");
    Listener first("first", 9), second("second", 5), late("late", 0);
    first.during = [&] {
        // The walk goes by position. At position 0 the list changes from first, second, second to
        // second, second, late. Position 1 then holds the other "second" and position 2 holds
        // "late", so "second" is called once although it was added twice.
        n->RemoveEventListener(kId, &first);  // shifts the list under the walk
        n->AddEventListener(kId, &late);
    };
    n->AddEventListener(kId, &first);
    n->AddEventListener(kId, &second);
    n->AddEventListener(kId, &second);  // added twice: called twice
    n->SendEvent(kId);
    // After removing "first" the walk's next position holds the second "second".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(EventTreeTest, DestroyedListenersAreSkipped) {
    // Being a component too, it can be destroyed through its game object while the node still
    // lists it.
    struct CompListener : engine::Component, IEventListener {
        int EventPriority() const override { return 0; }
        bool HandlerEvent(EventDefine, const std::any&, const std::any&) override {
            g_calls.push_back("comp");
            return false;
        }
    };
    Node* n = MakeNode("N");
    auto* c = engine::GameObject::Create("L")->AddComponent<CompListener>();
    n->AddEventListener(kId, c);
    engine::Destroy(c->gameObject());
    // No frame passes after Destroy, so the node has to skip the listener right away.
    n->SendEvent(kId);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventTreeTest, QueuedNodeAppliesChangesThenSendsOncePerFrame) {
    class Queued : public EventNodeThreadSafety {};
    auto* q = engine::GameObject::Create("Q")->AddComponent<Queued>();
    Listener l("l", 0);
    Frames(1);
    // Both the add and the send wait for the next frame. The add is applied before the event goes
    // out, so the listener still receives it.
    q->AddEventListener(kId, &l);
    q->SendEvent(kId, 7);
    EXPECT_TRUE(g_calls.empty());
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l"}));

    // A send from inside a handler is delivered in the same drain; a listener change waits.
    g_calls.clear();
    Listener other("other", 0);
    int sends = 0;
    l.during = [&] {
        // Only the first call sends again; otherwise the drain would keep feeding itself and never
        // end.
        if (++sends == 1) q->SendEvent(kId);
        // Queued on both calls, yet "other" stays silent, because listener changes wait until this
        // drain is over.
        q->AddEventListener(kId, &other);
    };
    q->SendEvent(kId);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l", "l"}));
}

TEST_F(EventTreeTest, HubSurvivesSceneLoads) {
    engine::World::Get().RegisterScene("S", [] {});
    auto* hub = engine::GameObject::Create("EventMgr")->AddComponent<EventMgr>();
    EXPECT_EQ(EventMgr::Instance.get(), hub);
    engine::World::Get().LoadScene("S");
    // The hub must be the same object after the load, not a new one in its place.
    EXPECT_EQ(EventMgr::Instance.get(), hub);
}
