/*
 * Pins down how EventDispatcher registers, calls and removes listeners. A listener belongs to a
 * message id and an owner, and the first one added to an id fixes the parameter types for it.
 * Later adds, removals and triggers with other types throw EventException and change nothing,
 * whereas an exception from a listener stays inside the dispatch. Adding and removing during a
 * dispatch takes effect from the next trigger.
 */
#include <gtest/gtest.h>

#include "core/messages/EventDispatcher.h"

using GameCore::EMessageType;

namespace {

// The dispatcher is static while the listeners point at locals of a test. Cleaning up on both
// sides keeps dangling owners and leftover parameter types out of the next test.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override { EventDispatcher::Cleanup(); }
    void TearDown() override { EventDispatcher::Cleanup(); }
    EventController& bus() { return EventDispatcher::Controller(); }
};

// Records the calls that reach it; -1 marks the handler without an argument.
struct Panel {
    std::vector<int> got;
    void OnInt(int v) { got.push_back(v); }
    void OnNone() { got.push_back(-1); }
};

TEST_F(BusTest, ListenersRunInOrderAndSurviveAThrowingOne) {
    std::vector<std::string> order;
    // Just an address to register under; its value plays no part.
    int owner = 0;
    // A lambda's parameter types are spelled out here, while a member function pointer, as used
    // below, carries them itself.
    EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [&](int) {
        order.push_back("first");
        // The dispatch must swallow this and go on to the second listener.
        throw std::runtime_error("listener failed");
    });
    EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [&](int v) { order.push_back("second " + std::to_string(v)); });
    EXPECT_NO_THROW(EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, 120));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second 120"}));
    EXPECT_NO_THROW(EventDispatcher::TriggerEvent(EMessageType::InitCoin));  // nobody listens
}

TEST_F(BusTest, SignatureMismatchesNameTheMessage) {
    Panel p;
    // From here on the id takes Callback<int>, which each call below contradicts.
    EventDispatcher::AddListener(EMessageType::InitSignUI, &p, &Panel::OnInt);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    const Case cases[] = {
        {"add", [&] { EventDispatcher::AddListener(EMessageType::InitSignUI, &p, &Panel::OnNone); },
         "Try to add not correct event InitSignUI. Current type is Callback<int>, adding type is Callback<>."},
        {"remove", [&] { EventDispatcher::RemoveListener(EMessageType::InitSignUI, &p, &Panel::OnNone); },
         "Remove listener InitSignUI\" failed, Current type is Callback<int>, adding type is Callback<>."},
        {"trigger", [&] { EventDispatcher::TriggerEvent(EMessageType::InitSignUI, std::string("x")); },
         "TriggerEvent InitSignUI error: types of parameters are not match."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const EventException& e) {
            // The whole text is compared, so a change of wording in the dispatcher has to be made
            // here as well.
            EXPECT_EQ(e.what(), c.expected);
        }
    }
    EventDispatcher::TriggerEvent(EMessageType::InitSignUI, 3);
    EXPECT_EQ(p.got, std::vector<int>{3});  // the failed calls left the first listener in place
}

TEST_F(BusTest, TriggerWithWrongArgumentsCallsNoListener) {
    int calls = 0;
    int owner = 0;
    EventDispatcher::AddListener<std::string, std::string, DelPositive, DelNegative>(
        EMessageType::ShowTip, &owner, [&](std::string, std::string, DelPositive, DelNegative) { ++calls; });
    // The types are checked before a listener runs, so the counter stays at 0.
    EXPECT_THROW(EventDispatcher::TriggerEvent(EMessageType::ShowTip), EventException);
    EXPECT_EQ(calls, 0);
    // Texts, lambdas and empty callbacks are taken as the listeners' own types.
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "title", "text", [] {}, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(BusTest, RemovingLastListenerDropsTheEntry) {
    Panel p;
    EventDispatcher::AddListener(EMessageType::InitSignUI, &p, &Panel::OnInt);
    EventDispatcher::AddListener(EMessageType::InitSignUI, &p, &Panel::OnInt);
    EventDispatcher::TriggerEvent(EMessageType::InitSignUI, 1);
    EXPECT_EQ(p.got.size(), 2u);  // added twice, runs twice
    // Takes away one of the two registrations, so the entry stays until the second removal.
    EventDispatcher::RemoveListener(EMessageType::InitSignUI, &p, &Panel::OnInt);
    EXPECT_TRUE(bus().ContainsEvent(EMessageType::InitSignUI));
    EventDispatcher::RemoveListener(EMessageType::InitSignUI, &p, &Panel::OnInt);
    EXPECT_FALSE(bus().ContainsEvent(EMessageType::InitSignUI));
    // With the entry gone, there are no types left to contradict, and removing is a quiet no-op.
    EXPECT_NO_THROW(EventDispatcher::RemoveListener(EMessageType::InitSignUI, &p, &Panel::OnInt));
    // Any signature may take the freed id.
    EXPECT_NO_THROW(EventDispatcher::AddListener(EMessageType::InitSignUI, &p, &Panel::OnNone));
    // A handler of another target is not the same listener.
    Panel other;
    // Owner and method together identify a listener; the same method on another object leaves the
    // list untouched.
    EventDispatcher::RemoveListener(EMessageType::InitSignUI, &other, &Panel::OnNone);
    EXPECT_EQ(bus().ListenerCount(EMessageType::InitSignUI), 1u);
}

TEST_F(BusTest, DispatchUsesASnapshot) {
    // A listener that removes itself and adds another during a dispatch.
    struct Listener {
        int calls = 0, lateCalls = 0;
        void Run() {
            ++calls;
            // Removing the last listener drops the entry, so the add below starts a new one while
            // the outer dispatch is still running.
            EventDispatcher::RemoveListener(EMessageType::InitCoin, this, &Listener::Run);
            EventDispatcher::AddListener(EMessageType::InitCoin, this, &Listener::Late);
        }
        void Late() { ++lateCalls; }
    } l;
    EventDispatcher::AddListener(EMessageType::InitCoin, &l, &Listener::Run);
    EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    EXPECT_EQ(l.calls, 1);
    // Late joined during the first trigger and is left out of it; the second trigger runs Late
    // alone, since Run is gone.
    EXPECT_EQ(l.lateCalls, 0);
    EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.lateCalls, 1);
}

}  // namespace
