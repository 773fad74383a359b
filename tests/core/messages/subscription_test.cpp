// Listener handles, the natural parameter forms, and subscriptions that leave with their owner.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "core/messages/EventDispatcher.h"
#include "core/messages/Subscription.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

using GameCore::EMessageType;
using testing_support::EngineTest;

namespace {

struct Texts {
    std::vector<std::string> got;
    void ByRef(const std::string& a, const std::string& b) { got.push_back(a + "|" + b); }
    void ByValue(std::string a, std::string b) { got.push_back(a + "/" + b); }
    void ByView(std::string_view a, const std::string& b) { got.push_back(std::string(a) + "~" + b); }
    void Changes(std::string& a, std::string& b) {}
};

// A panel that listens with lambdas capturing itself, as panels are written.
class LambdaPanel : public engine::Component {
public:
    static inline int calls = 0;
    engine::Handle<engine::ui::Button> button;
    int count = 0;
    void Awake() override {
        subs_.Listen<int>(EMessageType::InitShopCoin, [this](int v) {
            count += v;  // touches the panel: after it is gone this would be a use after free
            ++calls;
        });
        if (button) subs_.Bind(button.get(), button->onClick, [this] {
            ++count;
            ++calls;
        });
    }

private:
    Subscriptions subs_;
};

class SubscriptionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventDispatcher::Cleanup();
        LambdaPanel::calls = 0;
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        EngineTest::TearDown();
    }
    static size_t Count(EMessageType id) { return EventDispatcher::Controller().ListenerCount(id); }
};

}  // namespace

// A listener may not change what the sender passed.
static_assert(!std::is_constructible_v<PlainDelegate<std::string&, std::string&>, Texts*, void (Texts::*)(std::string&, std::string&)>);
static_assert(std::is_constructible_v<PlainDelegate<const std::string&, const std::string&>, Texts*,
                                      void (Texts::*)(const std::string&, const std::string&)>);

TEST_F(SubscriptionTest, ConstReferenceValueAndViewListenersShareOneSignature) {
    Texts t;
    EventDispatcher::AddListener(EMessageType::InitTipButtonText, &t, &Texts::ByRef);
    EventDispatcher::AddListener(EMessageType::InitTipButtonText, &t, &Texts::ByValue);
    EventDispatcher::AddListener(EMessageType::InitTipButtonText, &t, &Texts::ByView);
    EventDispatcher::AddListener<const std::string&, const std::string&>(
        EMessageType::InitTipButtonText, &t, [&](const std::string& a, const std::string&) { t.got.push_back("lambda " + a); });
    EXPECT_NO_THROW(EventDispatcher::TriggerEvent(EMessageType::InitTipButtonText, "OK", std::string("Cancel")));
    EXPECT_EQ(t.got, (std::vector<std::string>{"OK|Cancel", "OK/Cancel", "OK~Cancel", "lambda OK"}));
    // Removing by the same member works whatever form it was written in.
    EventDispatcher::RemoveListener(EMessageType::InitTipButtonText, &t, &Texts::ByRef);
    EXPECT_EQ(Count(EMessageType::InitTipButtonText), 3u);
}

TEST_F(SubscriptionTest, HandlesRemoveLambdasOnceAndAStaleHandleRemovesNothingNewer) {
    int a = 0, b = 0, owner = 0;
    ListenerHandle first = EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [&](int v) { a += v; });
    EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [&](int v) { b += v; });
    // The same lambda written again is another listener: only the handle names the first.
    EventDispatcher::RemoveListener<int>(EMessageType::InitShopCoin, &owner, [&](int v) { a += v; });
    EXPECT_EQ(Count(EMessageType::InitShopCoin), 2u);
    EXPECT_TRUE(EventDispatcher::RemoveListener(first));
    EXPECT_FALSE(EventDispatcher::RemoveListener(first));
    EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, 5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);

    ListenerHandle old = EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [](int) {});
    EventDispatcher::Cleanup();
    EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, &owner, [&](int v) { b += v; });
    EXPECT_FALSE(EventDispatcher::RemoveListener(old));
    EXPECT_EQ(Count(EMessageType::InitShopCoin), 1u);
    // After the last listener leaves by handle, the id takes any signature again.
    Subscription s = Subscription::Listen(EMessageType::InitShopCoin, [](int) {});
    EventDispatcher::Cleanup();
    s.Reset();
    EXPECT_FALSE(EventDispatcher::Controller().ContainsEvent(EMessageType::InitShopCoin));
    EXPECT_NO_THROW(Subscription::Listen(EMessageType::InitShopCoin, [] {}));
}

TEST_F(SubscriptionTest, ListenersAndBindingsLeaveWithTheirOwner) {
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    engine::ui::Button* button = engine::ui::CreateButton("Button", canvas->transform(), "");
    world().BeginBuild();
    auto* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<LambdaPanel>();
    panel->button = button;
    world().EndBuild();
    EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, 2);
    button->onClick.Invoke();
    EXPECT_EQ(panel->count, 3);
    EXPECT_EQ(button->onClick.listenerCount(), 1);

    world().Destroy(go);
    Frames(1);  // gone at the end of the frame
    EXPECT_EQ(Count(EMessageType::InitShopCoin), 0u);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, 2);  // the sanitizer build catches a dangling call
    button->onClick.Invoke();
    EXPECT_EQ(LambdaPanel::calls, 2);

    // A binding whose widget went first removes nothing, and nothing breaks.
    world().BeginBuild();
    auto* go2 = engine::GameObject::Create("Panel2");
    go2->AddComponent<LambdaPanel>()->button = button;
    world().EndBuild();
    world().Destroy(button->gameObject());
    Frames(1);
    world().Destroy(go2);
    Frames(1);
    EXPECT_EQ(Count(EMessageType::InitShopCoin), 0u);
}

// A listener that destroys another listener's owner during the same trigger used to leave the
// trigger's snapshot calling the freed owner (a use after free the sanitizer build reports): at
// once by DestroyImmediate, or by Destroy outside a frame, which destroys at once too. The
// destroyed listener is skipped; the others still run.
TEST_F(SubscriptionTest, AListenerWhoseOwnerIsDestroyedDuringTheTriggerIsSkipped) {
    const struct {
        const char* how;
        void (*destroy)(engine::GameObject*);
    } cases[] = {
        {"DestroyImmediate", [](engine::GameObject* go) { engine::World::Get().DestroyImmediate(go); }},
        {"Destroy outside a frame", [](engine::GameObject* go) { engine::World::Get().Destroy(go); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EventDispatcher::Cleanup();
        LambdaPanel::calls = 0;
        world().BeginBuild();
        auto* victim = engine::GameObject::Create("Victim");
        engine::Handle<engine::GameObject> victimAlive(victim);
        world().EndBuild();
        int before = 0, after = 0;
        // First in order: destroys the panel that listens next.
        Subscription killer = Subscription::Listen(EMessageType::InitShopCoin, [&](int) {
            ++before;
            if (victimAlive) c.destroy(victimAlive.get());
        });
        world().BeginBuild();
        victim->AddComponent<LambdaPanel>();
        world().EndBuild();
        Subscription last = Subscription::Listen(EMessageType::InitShopCoin, [&](int) { ++after; });
        ASSERT_EQ(Count(EMessageType::InitShopCoin), 3u);

        EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, 4);
        EXPECT_FALSE(victimAlive) << "gone at once";
        EXPECT_EQ(before, 1);
        EXPECT_EQ(LambdaPanel::calls, 0) << "the destroyed panel is not called";
        EXPECT_EQ(after, 1) << "the listeners after it still run";
        EXPECT_EQ(Count(EMessageType::InitShopCoin), 2u);
    }
}

// A listener removed by another during a trigger still runs in it, as the trigger's listeners are
// those of its start; one that goes with its owner (the subscription destroyed) does not, since
// its owner may be gone. Either way it is not called again.
TEST_F(SubscriptionTest, AListenerRemovedDuringATriggerRunsInItUnlessItsOwnerWent) {
    for (bool ownerGoes : {false, true}) {
        SCOPED_TRACE(ownerGoes ? "owner goes" : "removed");
        EventDispatcher::Cleanup();
        int second = 0;
        auto s2 = std::make_unique<Subscription>();
        Subscription s1 = Subscription::Listen(EMessageType::InitCoin, [&] {
            if (!s2) return;
            if (ownerGoes) s2.reset();
            else s2->Reset();
        });
        *s2 = Subscription::Listen(EMessageType::InitCoin, [&] { ++second; });
        EventDispatcher::TriggerEvent(EMessageType::InitCoin);
        EXPECT_EQ(second, ownerGoes ? 0 : 1);
        EXPECT_EQ(Count(EMessageType::InitCoin), 1u);
        EventDispatcher::TriggerEvent(EMessageType::InitCoin);
        EXPECT_EQ(second, ownerGoes ? 0 : 1);
    }
}
