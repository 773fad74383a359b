// The ad facade: gates, the pending video reward, the id queue and Escape.
#include "SdkFixture.h"

#include "framework/AdRequests.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

using Pellix::Ads::AdsManager;
namespace host = engine::host;

// Checks the ad facade from both ends: tests call AdsManager as game code would, and play the
// host's part by sending messages to the object named "AdsManager". Facade() runs a frame first if
// no channel exists yet, because requests made earlier do not get through. A sent message is given
// one frame before its effect is checked, while a direct callByAndroid call acts before it
// returns. Outcomes are read from the scripted host's call counts and from counters or strings
// that the reward lambdas change.
TEST_F(SdkTest, BannerAndInterstitialGates) {
    struct Case {
        const char* name;
        void (*request)(AdsManager*);
        const char* method;
    };
    for (Case c : {Case{"banner", [](AdsManager* m) { m->ShowBanner(); }, host::kShowBannerAd},
                   Case{"interstitial", [](AdsManager* m) { m->ShowInterstitial(); }, host::kShowInterstitialAd}}) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        // A new host starts with an empty call list, so the counts below belong to this case
        // alone.
        UseHost(true);
        AdsManager* m = Facade();
        // The first request passes and shuts the gate, the second finds it shut and only reopens
        // it, the third passes again: two host calls from three requests.
        for (int i = 0; i < 3; ++i) c.request(m);  // first and third pass
        EXPECT_EQ(Calls(c.method), 2);
        // At 60 frames a second, 125 frames are just over 2 s, so the gate shut by the third
        // request has reopened by itself.
        Frames(125);  // past the 2 s gate
        c.request(m);
        EXPECT_EQ(Calls(c.method), 3);

        // A stopped clock holds the gate closed.
        engine::Time::setTimeScale(0);
        Frames(300);
        c.request(m);  // finds it closed: only reopens it
        EXPECT_EQ(Calls(c.method), 3);
        c.request(m);
        EXPECT_EQ(Calls(c.method), 4);
        // The next case counts on running time to reopen its gate, so the scale must be back at 1.
        engine::Time::setTimeScale(1);
    }
}

TEST_F(SdkTest, RequestsBeforeTheChannelExistOnlyOpenTheGate) {
    // Instance() is used instead of Facade() on purpose: no frame has run, so ads() is still null.
    AdsManager* m = AdsManager::Instance();
    ASSERT_EQ(m->ads(), nullptr);
    // The gate starts shut, so the true value below can only come from the ShowBanner call.
    m->isBannerOk = false;
    m->ShowBanner();
    EXPECT_TRUE(m->isBannerOk);
    EXPECT_EQ(m->getLogoIndex(), 0);
    m->ExitGame();
    EXPECT_TRUE(scripted->calls().empty());
    EXPECT_EQ(engine::GameObject::Find("AdsManager"), m->gameObject());
}

// Unlike the banner, video requests have no gate, so both reach the host. There is one reward
// slot, though, and the second request overwrites "a" with "b".
TEST_F(SdkTest, OnlyTheLastPendingRewardRunsOnceOnTheHostsAnswer) {
    AdsManager* m = Facade();
    std::string ran;
    m->ShowVideo([&] { ran += "a"; });
    m->ShowVideo([&] { ran += "b"; });
    EXPECT_EQ(Calls(host::kShowRewardVideoAd), 2);
    // The answer must be exactly "1". These near misses pay nothing and also leave the reward
    // pending, or the "1" below would find nothing to run.
    for (const char* other : {"0", "", "11", " 1"}) {
        scripted->Send("AdsManager", "callByAndroid", other);
        Frames(1);
    }
    EXPECT_EQ(ran, "");
    scripted->Send("AdsManager", "callByAndroid", "1");
    // Both answers arrive before the same frame. The first empties the slot, so the second adds no
    // second "b".
    scripted->Send("AdsManager", "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(ran, "b");
}

TEST_F(SdkTest, WithoutAHostOrInReviewModeTheRewardRunsBeforeShowVideoReturns) {
    // One flag drives two setups: false means no host with review mode off, true means a host with
    // review mode on.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        engine::World::Reset();
        UseHost(present);
        AdsManager* m = Facade();
        m->SetPingCe(present);
        int ran = 0;
        m->ShowVideo([&] { ++ran; });
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(m->HasPendingVideo());
        // Review mode still asks the host for the video; it just does not wait for the answer.
        EXPECT_EQ(Calls(host::kShowRewardVideoAd), present ? 1 : 0);
    }
}

TEST_F(SdkTest, ARewardWhoseRequesterIsGoneIsDropped) {
    AdsManager* m = Facade();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    int ran = 0;
    m->ShowVideo([&] { ++ran; }, panel);
    // The panel was passed as the reward's owner. Once it is destroyed the host's "1" pays
    // nothing, and the slot ends up empty instead of holding a dead request.
    engine::World::Get().Destroy(panel);
    Frames(1);
    scripted->Send("AdsManager", "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(m->HasPendingVideo());

    engine::GameObject* alive = engine::GameObject::Create("Alive");
    m->ShowVideo([&] { ++ran; }, alive);
    m->callByAndroid("1");
    EXPECT_EQ(ran, 1);

    // Without an owner, the reward belongs to the scene that asked for it.
    engine::World::Get().RegisterScene("Next", [] {});
    m->ShowVideo([&] { ++ran; });
    engine::World::Get().LoadScene("Next");
    Frames(1);
    scripted->Send("AdsManager", "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(m->HasPendingVideo());
    m->ShowVideo([&] { ++ran; });  // asked in this scene: paid here
    m->callByAndroid("1");
    EXPECT_EQ(ran, 2);
}

TEST_F(SdkTest, CallbackIdsAndTheirPerFrameDrain) {
    AdsManager* m = Facade();
    std::string ran;
    // A null callback is refused with -1 and uses up no id, so the next one still gets 0.
    EXPECT_EQ(m->CreateCallBackID(nullptr), -1);
    EXPECT_EQ(m->CreateCallBackID([&] { ran += "0"; }), 0);
    EXPECT_EQ(m->CreateCallBackID([&] { ran += "1"; }), 1);
    EXPECT_EQ(m->CreateCallBackID([&] { ran += "2"; }), 2);
    // Ids run in the order they were queued, not in numeric order, and one frame handles the whole
    // queue: 2 gives "2", 7 nothing, 0 gives "0", and the repeated 0 nothing.
    for (int id : {2, 7, 0, 0}) m->AddCommond(id);  // 7 is unknown; the second 0 is gone by then
    Frames(1);
    EXPECT_EQ(ran, "20");
    m->AddCommond(1);
    Frames(1);
    EXPECT_EQ(ran, "201");
}

TEST_F(SdkTest, EscapeAsksTheChannelToQuit) {
    Facade();
    engine::input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::input::InjectKey(engine::KeyCode::Escape, false);
    // Two more frames after the release show that one key press leads to a single quit.
    Frames(2);
    EXPECT_EQ(Calls(host::kQuit), 1);
}

TEST_F(SdkTest, TheInterstitialCallbackNeverRuns) {
    AdsManager* m = Facade();
    int ran = 0;
    m->ShowInterstitial([&] { ++ran; });
    // The event is raised on the channel's own listener, which does run a callback given to it
    // directly; the facade's caller still hears nothing, even 200 frames later.
    m->ads()->InterstitialListener()->onEvent("inter", "Finished", "");
    Frames(200);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Calls(host::kShowInterstitialAd), 1);
}

TEST_F(SdkTest, FrameworkRequestsReachTheFacades) {
    Facade();
    AdRequests::Send(AdRequest::ShowBanner);
    AdRequests::Send(AdRequest::ExitGame);
    for (AdRequest r : {AdRequest::InitAd, AdRequest::HideBanner, AdRequest::ShowPopupAd}) AdRequests::Send(r);
    // Five requests leave two host calls, so InitAd, HideBanner and ShowPopupAd reach the host
    // with nothing.
    ASSERT_EQ(scripted->calls().size(), 2u);
    EXPECT_EQ(scripted->calls()[0].method, host::kShowBannerAd);
    EXPECT_EQ(scripted->calls()[1].method, host::kQuit);
}
