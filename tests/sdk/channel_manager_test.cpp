// The channel ad manager: banner refresh in real time, the arena's video events, timed callbacks
// and the widgets that lean on it.
#include "SdkFixture.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "sdk/ADManager.h"

namespace host = engine::host;

namespace {

// Runs ADManager between its two partners: the scripted host, whose messages go to the object
// named "ADManager", and an arena that receives video events. Arena writes each callback down with
// its index, so a test can compare the order and the index in one list. The fixture's Manager()
// starts the ad facade first and then the manager, whose banner, video and interstitial requests
// go out through that facade. Time scale and the InertEnable counter are static, so tests that
// change them put them back.
struct Arena : engine::Component, ADCallback {
    std::vector<std::string> got;
    void onVideoComplete(int i) override { got.push_back("complete" + std::to_string(i)); }
    void onVideoFailed(int i) override { got.push_back("failed" + std::to_string(i)); }
    void onVideoClose(int i) override { got.push_back("close" + std::to_string(i)); }
    void onVideoShow(int i) override { got.push_back("show" + std::to_string(i)); }
};

class ChannelManagerTest : public SdkTest {
protected:
    ADManager* Manager(ADManager::gnhw area = ADManager::gnhw::EN, int startAdtime = 0) {
        Facade();
        auto* go = engine::GameObject::Create("ADManager");
        // The object stays inactive while the component is added, so the region and the threshold
        // are in place before the manager wakes. Added to an active object, it would wake with the
        // default values.
        go->SetActive(false);
        auto* m = go->AddComponent<ADManager>();
        m->Locale_area = area;
        m->startAdtime = startAdtime;
        go->SetActive(true);
        // The manager's start makes the first banner request, so tests using Manager() with a host
        // begin with one banner call already counted.
        Frames(1);
        return m;
    }
    // Host messages are addressed by object name, and the frame afterwards lets the message arrive
    // before the test checks anything.
    void Send(const char* method) {
        scripted->Send("ADManager", method);
        Frames(1);
    }
};

}  // namespace

TEST_F(ChannelManagerTest, BannerRefreshEvery15RealSecondsThroughTheFacadesGate) {
    struct Case {
        float timeScale;
        int after30s, after60s;  // at 0 the facade's gate stays shut, so every other refresh passes
    };
    // At scale 1 the gate reopens between refreshes, so the start and the refreshes at 15 and 30 s
    // make 3, and those at 45 and 60 s make 5. At scale 0 the refresh at 15 s only reopens the
    // gate, 30 s passes (2), 45 s reopens, 60 s passes (3).
    for (Case c : {Case{1, 3, 5}, Case{0, 2, 3}}) {
        SCOPED_TRACE(c.timeScale);
        engine::World::Reset();
        UseHost(true);
        // Set before Manager(), so the refresh timer runs under this scale from its beginning.
        engine::Time::setTimeScale(c.timeScale);
        Manager();
        EXPECT_EQ(Calls(host::kShowBannerAd), 1);  // at start
        Frames(14 * 60);
        EXPECT_EQ(Calls(host::kShowBannerAd), 1);
        // With the 14 s before, this reaches 30 s; the 5 extra frames put the check just behind
        // the refresh.
        Frames(16 * 60 + 5);
        EXPECT_EQ(Calls(host::kShowBannerAd), c.after30s);
        Frames(30 * 60);
        EXPECT_EQ(Calls(host::kShowBannerAd), c.after60s);
        engine::Time::setTimeScale(1);
    }
}

TEST_F(ChannelManagerTest, ASceneMakesTheOneManagerObjectWithItsRegionAndItsAdKindCanBeSet) {
    Facade();
    ADManager* m = ADManager::Create(ADManager::gnhw::CN, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "ADManager");
    EXPECT_TRUE(m->isGuoNei) << "the region is set before the manager wakes";
    EXPECT_EQ(m->startAdtime, 2);
    Frames(1);
    EXPECT_EQ(m->ggtype, 1);
    // The next scene's manager is the one that survived.
    world().RegisterScene("Again", [] { ADManager::Create(); });
    ASSERT_TRUE(world().LoadScene("Again"));
    // The new scene's Create() must not leave a second manager; a frame passes before the objects
    // are counted.
    Frames(1);
    EXPECT_EQ(ADManager::_instance(), m);
    EXPECT_EQ(world().FindObjectsOfType<ADManager>().size(), 1u);
    // The strategy answer: 1 in this edition; every other one for tests.
    EXPECT_EQ(m->getGGType(), 1);
    // 1 is left out because it is already the answer, so it would not show that the setter works.
    for (int kind : {0, 2, 3, 4, 7}) {
        m->SetGGType(kind);
        EXPECT_EQ(m->getGGType(), kind);
    }
}

TEST_F(ChannelManagerTest, WithoutAHostTheArenaHearsTheIndexBeforeShowVideoReturns) {
    UseHost(false);
    ADManager* m = Manager();
    auto* arena = engine::GameObject::Create("Arena")->AddComponent<Arena>();
    // No frame runs between this call and the check, so "complete3" must have been delivered
    // inside showVideo.
    m->showVideo(arena, 3);
    EXPECT_EQ(arena->got, std::vector<std::string>{"complete3"});
}

TEST_F(ChannelManagerTest, AVideoPaysOnceAndItsEventsCarryTheIndex) {
    ADManager* m = Manager();
    auto* arena = engine::GameObject::Create("Arena")->AddComponent<Arena>();
    m->showVideo(arena, 5);
    EXPECT_EQ(Calls(host::kShowRewardVideoAd), 1);
    // The second onVideoComplete finds the reward already paid and adds nothing, while close and
    // failed are still passed on afterwards.
    for (const char* e : {"onVideoShow", "onVideoComplete", "onVideoComplete", "onVideoClose", "onVideoFailed"}) Send(e);
    scripted->Send("AdsManager", "callByAndroid", "1");  // the facade's copy of the same reward
    Frames(1);
    EXPECT_EQ(arena->got, (std::vector<std::string>{"show5", "complete5", "close5", "failed5"}));

    arena->got.clear();
    m->showVideo(arena, 6);
    // The other route: no onVideoComplete comes, and the facade's answer alone pays, with the
    // index of the newer request.
    scripted->Send("AdsManager", "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(arena->got, std::vector<std::string>{"complete6"});
}

TEST_F(ChannelManagerTest, EventsForAGoneRequesterReachNothing) {
    ADManager* m = Manager();
    auto* arena = engine::GameObject::Create("Arena")->AddComponent<Arena>();
    m->showVideo(arena, 2);
    engine::World::Get().Destroy(arena->gameObject());
    Frames(1);
    // The manager reports null for a destroyed requester instead of handing out a stale pointer;
    // the events below rely on that.
    EXPECT_EQ(m->adcallback(), nullptr);
    for (const char* e : {"onVideoShow", "onVideoComplete", "onVideoClose", "onVideoFailed"}) Send(e);
    scripted->Send("AdsManager", "callByAndroid", "1");
    Frames(1);  // no crash, nothing reached
}

TEST_F(ChannelManagerTest, OneManagerAndTheGameCentreCallback) {
    ADManager* m = Manager();
    // A second manager does not take over the instance, and after one frame it is gone.
    auto* second = engine::GameObject::Create("ADManager2")->AddComponent<ADManager>();
    EXPECT_EQ(ADManager::_instance(), m);
    Frames(1);
    EXPECT_EQ(world().FindObjectsOfType<ADManager>().size(), 1u);
    (void)second;
    int entered = 0;
    m->enterVivoGameCenter([&] { ++entered; });
    EXPECT_TRUE(scripted->calls().size() == 1u);  // only the start banner
    // The callback is kept after it runs, unlike a video reward, so two messages mean two runs.
    Send("enterVivoGameCenterSucccess");
    Send("enterVivoGameCenterSucccess");
    EXPECT_EQ(entered, 2);
}

TEST_F(ChannelManagerTest, TimedCallbacksAllCountDownAndRunOnce) {
    ADManager* m = Manager();
    std::string ran;
    // Shared pointers give each callback an identity, which std::function itself lacks as it
    // cannot be compared. That is how the repeated b is recognised.
    auto a = std::make_shared<std::function<void()>>([&] { ran += "a"; });
    auto b = std::make_shared<std::function<void()>>([&] { ran += "b"; });
    auto c = std::make_shared<std::function<void()>>([&] { ran += "c"; });
    EXPECT_TRUE(m->setTimeOut(a, 0.01f));
    EXPECT_TRUE(m->setTimeOut(b, 0.5f));
    EXPECT_TRUE(m->setTimeOut(c, 0.5f));
    EXPECT_FALSE(m->setTimeOut(b, 0.01f));  // already pending: kept as it was
    engine::Time::setTimeScale(0);          // counted in real time
    // One frame is about 0.017 s, enough for a's 0.01 s. Had the refused second request shortened
    // b's wait, b would have run here too.
    Frames(1);
    EXPECT_EQ(ran, "a");
    // Frame 30 completes the 0.5 s. If removing a had made the loop skip b in the first frame, b
    // would still be waiting now.
    Frames(29);
    EXPECT_EQ(ran, "abc");  // the entries after a removed one lost no time
    EXPECT_EQ(m->PendingTimeouts(), 0u);
    engine::Time::setTimeScale(1);
}

TEST_F(ChannelManagerTest, EnableCounterAsksForInterstitialsAboveTheThreshold) {
    Manager(ADManager::gnhw::EN, 2);
    // The counter is static and outlives objects, so it is cleared here and again at the end.
    InertEnable::intime = 0;
    auto* go = engine::GameObject::Create("Popup");
    go->AddComponent<InertEnable>();  // first enable
    std::vector<int> seen{Calls(host::kShowInterstitialAd)};
    for (int i = 0; i < 3; ++i) {
        go->SetActive(false);
        Frames(130);  // past the facade's gate
        go->SetActive(true);
        seen.push_back(Calls(host::kShowInterstitialAd));
    }
    // With a threshold of 2, the first and second enable ask for nothing, and the third and fourth
    // ask once each: totals 0, 0, 1, 2.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2}));
    InertEnable::intime = 0;
}

TEST_F(ChannelManagerTest, RegionAndStrategyWidgets) {
    for (auto area : {ADManager::gnhw::EN, ADManager::gnhw::CN}) {
        SCOPED_TRACE(static_cast<int>(area));
        engine::World::Reset();
        UseHost(true);
        Manager(area);
        auto* privacy = engine::GameObject::Create("Privacy");
        privacy->AddComponent<YszcScripte>();
        auto* moreGames = engine::GameObject::Create("More");
        moreGames->AddComponent<MoreScript>();
        Frames(1);
        bool shown = area == ADManager::gnhw::CN;
        EXPECT_EQ(privacy->activeSelf(), shown);
        EXPECT_EQ(moreGames->activeSelf(), shown);
    }
    // This is the CN manager left by the loop's last round. Its kind is forced back to 0 to see
    // that the strategy widget then hides its object.
    ADManager* m = ADManager::_instance();
    m->ggtype = 0;  // as before the manager starts
    auto* strategy = engine::GameObject::Create("Strategy");
    strategy->AddComponent<ADGGType>();
    Frames(2);
    EXPECT_FALSE(strategy->activeSelf());
}
