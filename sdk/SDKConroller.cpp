/*
 * Routes analytics events, login answers and ad requests between the game, one replaceable SDK
 * object and the ads manager. The component is created on first use and survives scene loads. Its
 * Awake takes over the framework's ad requests, makes the desktop SDK object and registers for the
 * host's message, so event calls and Init need Awake to have run. Banners are shown through the
 * ads manager but hidden through the SDK object.
 */
#include "sdk/SDKConroller.h"

#include "core/windows/UIMgr.h"

#include <charconv>

#include "core/helpers/DebugUtil.h"
#include "core/data/LoginState.h"
#include "core/messages/AdRequests.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "sdk/AdsManager.h"
#include "sdk/Analytics.h"

std::string ToString(DefineSdkEvent e) {
    // The value is the index, so the order must follow the enum: 13 gives Ad_Knife_Recovery, 14 is
    // past the end and gives "14".
    static const char* const names[] = {"PassLevel_Tavrin",  "PassLevel_Jump",       "PassLevel_Knife",
                                        "PassLevel_BallRux", "PassLevel_BallZov",    "PassLevel_PuzzleNum",
                                        "Begin_BallQuib",    "Begin_Tower",          "Begin_Snake",
                                        "Begin_PuzzleBall",  "Ad_Star_Recovery",     "Ad_Star_JiaYou",
                                        "Ad_Star_GetLooseItem", "Ad_Knife_Recovery"};
    auto i = static_cast<int32_t>(e);
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::to_string(i);
}

// Feeds the success code straight back, so the login state is set and any stored callback has run
// before this returns.
void SdkBase::Login() { SDKConroller::Instance()->OnResponseClient("2"); }

SDKConroller* SDKConroller::Instance() {
    if (!instance_) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        instance_ = go->AddComponent<SDKConroller>();
        engine::DontDestroyOnLoad(go);
    }
    return instance_.get();
}

void SDKConroller::Awake() {
    InstallAdRequests();
    sdkApi_ = std::make_unique<SdkForDesktop>();
    RegisterMessage("OnResponseClient", [this](const std::string& msg) { OnResponseClient(msg); });
}

void SDKConroller::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void SDKConroller::RecordEventCnt(DefineSdkEvent eventName) { sdkApi_->RecordEventCnt(ToString(eventName)); }

void SDKConroller::RecordEventValue(DefineSdkEvent eventName, const std::map<std::string, std::string>* dicVal) {
    sdkApi_->RecordEventData(ToString(eventName), DicToMap(dicVal));
}

// The result points to a map this object owns and the next call refills, so it holds one event's
// pairs at a time, in key order.
SdkMap* SDKConroller::DicToMap(const std::map<std::string, std::string>* dictionary) {
    if (!dictionary) return nullptr;
    if (!mapData_) mapData_ = std::make_unique<SdkMap>();
    mapData_->clear();
    for (const auto& [k, v] : *dictionary) mapData_->put(k, v);
    return mapData_.get();
}

void SDKConroller::ShowBanner() { Pellix::Ads::AdsManager::Instance()->ShowBanner(); }

void SDKConroller::HideBanner() {
    // With no rule set, nothing is hidden.
    if (bannerRule_ && bannerRule_()) sdkApi_->HideBanner();
}

void SDKConroller::SetBannerRule(std::function<bool()> rule) { bannerRule_ = std::move(rule); }

void SDKConroller::InstallAdRequests() {
    // The receiver captures no object and looks the instance up at each request, so it can be
    // installed before the facade exists.
    AdRequests::SetFacade([](AdRequest request) {
        switch (request) {
            case AdRequest::InitAd: Instance()->InitAd(); break;
            case AdRequest::ShowBanner: Instance()->ShowBanner(); break;
            case AdRequest::HideBanner: Instance()->HideBanner(); break;
            case AdRequest::ShowPopupAd: Instance()->ShowPopupAd(); break;
            case AdRequest::ExitGame: Pellix::Ads::AdsManager::Instance()->ExitGame(); break;
        }
    });
}

void SDKConroller::Init() {
    DebugUtil::Info("开始初始化", true);
    sdkApi_->Init(0);
}

void SDKConroller::Login(std::function<void()> afterLoginSuccess) {
    // The callback runs at once, without waiting for a host answer, and stays stored, so a later
    // "2" runs it again.
    AfterLoginSuccess = std::move(afterLoginSuccess);
    if (AfterLoginSuccess) AfterLoginSuccess();
}

void SDKConroller::OnResponseClient(const std::string& msg) {
    int value = 0;
    const char* end = msg.data() + msg.size();
    auto [ptr, ec] = std::from_chars(msg.data(), end, value);
    // "2" passes; "2x" leaves ptr short of the end and a number too big for int sets ec, so both
    // are dropped.
    if (msg.empty() || ec != std::errc() || ptr != end) return;  // not a whole number
    if (value == 3) {
        LoginState::success = false;
        LoginState::underWay = false;
        if (UITip* tip = UITip::Instance()) tip->ShowTip("登陆失败");
        else DebugUtil::Warning("登陆失败", false);
    } else if (value == 2) {
        LoginState::success = true;
        LoginState::underWay = false;
        if (AfterLoginSuccess) {
            // Running a copy keeps the function alive if the callback itself replaces
            // AfterLoginSuccess, as a call to Login does.
            auto run = AfterLoginSuccess;
            run();
        }
    }
}
