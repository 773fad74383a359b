// The SDK facade: event names, login answers, the reused map and the banner request.
#include "core/windows/UIMgr.h"
#include "SdkFixture.h"

#include "framework/GameMgr.h"
#include "engine/runtime/GameObject.h"
#include "sdk/SDKConroller.h"

namespace {
// Tests SDKConroller, the facade between the games and an SdkBase implementation. RecordingSdk
// stands in for that implementation and appends event names to a vector it does not own, so the
// vector must outlive its use. Login answers enter as host messages to the facade's object and
// show up in GameMgr's static flags, which the tests put back. Banner requests continue to the ad
// facade.
struct RecordingSdk : SdkBase {
    std::vector<std::string>* events;
    explicit RecordingSdk(std::vector<std::string>* e) : events(e) {}
    void RecordEventCnt(const std::string& name) override { events->push_back(name); }
};
}  // namespace

TEST_F(SdkTest, EveryEventIsPassedOnByItsMemberName) {
    // The order must match the enum, since the loop below turns 0 to 13 into events. A new event
    // needs its name at the same position here and a higher loop limit.
    const char* names[] = {"PassLevel_Tavrin", "PassLevel_Jump",   "PassLevel_Knife",   "PassLevel_BallRux",
                           "PassLevel_BallZov", "PassLevel_PuzzleNum", "Begin_BallQuib", "Begin_Tower",
                           "Begin_Snake",      "Begin_PuzzleBall", "Ad_Star_Recovery",  "Ad_Star_JiaYou",
                           "Ad_Star_GetLooseItem", "Ad_Knife_Recovery"};
    std::vector<std::string> got;
    SDKConroller* sdk = SDKConroller::Instance();
    sdk->SetSdk(std::make_unique<RecordingSdk>(&got));
    for (int i = 0; i < 14; ++i) sdk->RecordEventCnt(static_cast<DefineSdkEvent>(i));
    EXPECT_EQ(got, std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_TRUE(scripted->calls().empty());
}

TEST_F(SdkTest, OneFacadeObjectUnderTheHostsName) {
    SDKConroller* a = SDKConroller::Instance();
    EXPECT_EQ(SDKConroller::Instance(), a);
    // The object's name is spelled differently from the class, and host messages are addressed to
    // it, so both sides must use this spelling.
    EXPECT_EQ(engine::GameObject::Find("SDKConntroller"), a->gameObject());
    EXPECT_EQ(world().FindObjectsOfType<SDKConroller>().size(), 1u);
}

TEST_F(SdkTest, LoginAnswersFromTheHost) {
    SDKConroller* sdk = SDKConroller::Instance();
    int loggedIn = 0;
    // Login runs the callback at once and also stores it, so a later success from the host runs it
    // again.
    sdk->Login([&] { ++loggedIn; });
    EXPECT_EQ(loggedIn, 1);  // at once, before any answer
    struct Case {
        const char* msg;
        bool success;
        int runs;
    };
    GameMgr::IsLoginSuccess = false;
    // "2" means success and runs the stored callback; "3" and "7" clear the flag without running
    // it. "x", "2a" and the empty text are not whole numbers, so they change neither the flag nor
    // the count.
    for (Case c : {Case{"3", false, 1}, Case{"2", true, 2}, Case{"x", true, 2}, Case{"2a", true, 2}, Case{"", true, 2},
                   Case{"3", false, 2}, Case{"7", false, 2}, Case{"2", true, 3}}) {
        SCOPED_TRACE(c.msg);
        GameMgr::IsLogining = true;
        scripted->Send("SDKConntroller", "OnResponseClient", c.msg);
        Frames(1);
        EXPECT_EQ(GameMgr::IsLoginSuccess, c.success);
        EXPECT_EQ(loggedIn, c.runs);
    }
    // A null login replaces the stored callback, so nothing is left to run on a later success.
    sdk->Login(nullptr);
    EXPECT_FALSE(sdk->AfterLoginSuccess);
    GameMgr::IsLoginSuccess = false;
    GameMgr::IsLogining = false;
}

TEST_F(SdkTest, AFailedLoginShowsTheTip) {
    SDKConroller::Instance();
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIMgr>();
    // The UI has to be loaded before the answer arrives, as the tip is shown through it.
    ui->PreLoadUI();
    scripted->Send("SDKConntroller", "OnResponseClient", "3");
    Frames(1);
    ASSERT_NE(UITip::Instance(), nullptr);
    EXPECT_TRUE(UITip::Instance()->isShowing());
    EXPECT_EQ(UITip::Instance()->Label()->text, "登陆失败");
    GameMgr::IsLogining = false;
}

TEST_F(SdkTest, TheMapIsReusedAndHoldsOnlyTheLastPairs) {
    SDKConroller* sdk = SDKConroller::Instance();
    EXPECT_EQ(sdk->DicToMap(nullptr), nullptr);
    std::map<std::string, std::string> first{{"a", "1"}, {"b", "2"}}, second{{"c", "3"}};
    SdkMap* m1 = sdk->DicToMap(&first);
    SdkMap* m2 = sdk->DicToMap(&second);
    // Both calls return the same object, so a pointer kept from an earlier call shows the newest
    // pairs: m1 now holds only c.
    EXPECT_EQ(m1, m2);
    ASSERT_EQ(m2->pairs.size(), 1u);
    EXPECT_EQ(m2->pairs[0], (std::pair<std::string, std::string>{"c", "3"}));
}

TEST_F(SdkTest, TheBannerRequestGoesThroughTheAdFacadesGate) {
    Facade();
    SDKConroller::Instance()->ShowBanner();
    // The second request finds the gate shut and only reopens it. Two calls here would mean the
    // request had bypassed the ad facade.
    SDKConroller::Instance()->ShowBanner();
    EXPECT_EQ(Calls(engine::host::kShowBannerAd), 1);
}
