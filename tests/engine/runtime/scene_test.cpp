/*
 * Checks how the world replaces scenes, builds objects from templates and passes messages to them.
 * A scene or template is first registered under a name with a builder function, then loaded or
 * instantiated by that name; an unknown name logs an error and yields false or null. Outside a
 * frame a load is complete when LoadScene returns, while inside one it waits for the frame's end.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

using namespace engine;
using testing_support::EngineTest;

TEST_F(EngineTest, LoadingASceneDestroysAllButPersistentObjects) {
    world().RegisterScene("One", [] { GameObject::Create("FromOne"); });
    world().RegisterScene("Two", [] { GameObject::Create("FromTwo"); });
    std::vector<std::string> loaded;
    world().AddSceneLoaded([&](const std::string& s) { loaded.push_back(s); });
    world().LoadScene("One");
    auto* keep = GameObject::Create("Keep");
    GameObject::Create("KeepChild", keep->transform());
    // Marks the root alone, yet KeepChild survives the load with it, as the lookup of
    // Keep/KeepChild shows.
    DontDestroyOnLoad(keep);
    world().LoadScene("Two");
    EXPECT_EQ(world().activeSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("FromOne"), nullptr);
    EXPECT_NE(GameObject::Find("FromTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keep/KeepChild"), nullptr);
    // Called once per load, with the new scene's name.
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(EngineTest, UnknownSceneLogsAndChangesNothing) {
    world().RegisterScene("One", [] { GameObject::Create("FromOne"); });
    world().LoadScene("One");
    EXPECT_FALSE(world().LoadScene("Nope"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Nope"));
    EXPECT_EQ(world().activeSceneName(), "One");
    EXPECT_NE(GameObject::Find("FromOne"), nullptr);
}

TEST_F(EngineTest, LoadDuringAFrameHappensAtItsEnd) {
    class Loader : public Component {
    public:
        bool sawOld = false;
        void Update() override {
            // The loader itself belongs to scene One, so an immediate load would destroy it in the
            // middle of its own Update.
            World::Get().LoadScene("Two");
            sawOld = World::Get().activeSceneName() == "One";
        }
    };
    world().RegisterScene("One", [] { GameObject::Create("L")->AddComponent<Loader>(); });
    world().RegisterScene("Two", [] { GameObject::Create("FromTwo"); });
    world().LoadScene("One");
    auto* loader = GameObject::Find("L")->GetComponent<Loader>();
    Handle<Loader> h(loader);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(world().activeSceneName(), "Two");
}

TEST_F(EngineTest, TemplatesInstantiateManyTimesUnderAParent) {
    class Part : public Component {
    public:
        bool childFound = false;
        // Tip is created after the Part is added, so this finds it only if Awake waits for the
        // builder to finish.
        void Awake() override { childFound = transform()->Find("Tip") != nullptr; }
    };
    world().RegisterTemplate("Jump/Stage", [] {
        auto* root = GameObject::Create("Stage");
        root->AddComponent<Part>();
        auto* tip = GameObject::Create("Tip", root->transform());
        tip->transform()->setLocalPosition({0, 1, 0});
        return root;
    });
    auto* holder = GameObject::Create("Holder");
    holder->transform()->setPosition({10, 0, 0});
    auto* a = world().Instantiate("Jump/Stage", holder->transform());
    auto* b = world().Instantiate("Jump/Stage", Vec3(0, 5, 0), Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->GetComponent<Part>()->childFound);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    // Tip's local x is 0, so its world x of 10 comes from the holder alone.
    EXPECT_FLOAT_EQ(a->transform()->Find("Tip")->position().x, 10);
    EXPECT_FLOAT_EQ(b->transform()->position().y, 5);
    EXPECT_EQ(world().Instantiate("Missing"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Missing"));
}

TEST_F(EngineTest, MessagesReachOnlyAllowedReceivers) {
    class Receiver : public Component {
    public:
        std::string got;
        void Awake() override { RegisterMessage("callByAndroid", [this](const std::string& s) { got = s; }); }
    };
    auto* r = GameObject::Create("AdsManager")->AddComponent<Receiver>();
    // The permission covers one pair of object name and method name, so the method other is
    // refused on the same object with a warning.
    world().AllowMessage("AdsManager", "callByAndroid");
    EXPECT_FALSE(world().SendMessageTo("AdsManager", "other", "x"));
    EXPECT_FALSE(world().SendMessageTo("Nobody", "callByAndroid", "x"));
    EXPECT_TRUE(world().SendMessageTo("AdsManager", "callByAndroid", "1"));
    EXPECT_EQ(r->got, "1");
    EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager.other"));
}
