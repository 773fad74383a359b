#pragma once
// The SDK facade: analytics events by name, the host's login answer and the banner request. Its
// persistent object is named "SDKConntroller", the name the host answers to. The SDK object
// behind it (SdkForDesktop, sdk/Analytics.h) writes the events to the trace and sends nothing
// off the machine.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

enum class DefineSdkEvent : int32_t {
    PassLevel_Tavrin = 0,
    PassLevel_Jump = 1,
    PassLevel_Knife = 2,
    PassLevel_BallRux = 3,
    PassLevel_BallZov = 4,
    PassLevel_PuzzleNum = 5,
    Begin_BallQuib = 6,
    Begin_Tower = 7,
    Begin_Snake = 8,
    Begin_PuzzleBall = 9,
    Ad_Star_Recovery = 10,
    Ad_Star_JiaYou = 11,
    Ad_Star_GetLooseItem = 12,
    Ad_Knife_Recovery = 13,
};
// The member name, which is the event name; the number for a value outside the enumeration.
std::string ToString(DefineSdkEvent e);

// The map handed to the SDK with an event: pairs in the order they were put.
struct SdkMap {
    std::vector<std::pair<std::string, std::string>> pairs;
    void clear() { pairs.clear(); }
    void put(std::string key, std::string value) { pairs.emplace_back(std::move(key), std::move(value)); }
};

class SdkBase {
public:
    virtual ~SdkBase() = default;
    virtual void Init(int) {}
    virtual void Login();
    virtual void RecordEventCnt(const std::string&) {}
    virtual void RecordEventData(const std::string&, SdkMap*) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowPopupAd() {}
    virtual void ClosePopupAd() {}
    virtual void InitAd(int) {}
    // Ids of the wifi ad channel; the app holds no secret of its own to pass here.
    virtual void InitWifiAdParam(const std::string& appId, const std::string& secretId, const std::string& channelId,
                                 const std::string& bannerId, const std::string& interstotalId) {}
};

class SdkForAndroid : public SdkBase {};

class SDKConroller : public engine::Component {
public:
    static constexpr const char* kObjectName = "SDKConntroller";
    static inline bool UseWifiLogin = false;
    static inline bool UseFBLogin = false;

    // Creates the persistent object "SDKConntroller" with the facade on first use.
    static SDKConroller* Instance();

    // Replaces the SDK object (tests, or a real analytics back end).
    void SetSdk(std::unique_ptr<SdkBase> sdk) { sdkApi_ = std::move(sdk); }
    SdkBase* sdk() const { return sdkApi_.get(); }

    void RecordEventCnt(DefineSdkEvent eventName);
    void RecordEventValue(DefineSdkEvent eventName, const std::map<std::string, std::string>* dicVal);
    // Fills the one reused map with the pairs; null for no dictionary.
    SdkMap* DicToMap(const std::map<std::string, std::string>* dictionary);
    void ShowBanner();
    // Hides the banner when the rule the root installed says the banner is the SDK's own to hide.
    void HideBanner();
    static void SetBannerRule(std::function<bool()> rule);
    // Makes this layer the receiver of the framework's ad requests (AdRequests::SetFacade): at
    // the root's start and whenever one of the facades is made.
    static void InstallAdRequests();
    void ShowPopupAd() {}
    void ShowPopupAdOrVideo(bool, std::function<void()>, std::function<void()>) {}
    void InitAd() {}
    void InitializeAd() {}
    void RequestInterstitialAd() {}
    void ShowInterstitialAd() {}
    void Init();
    void Login(std::function<void()> afterLoginSuccess);
    // The host's login answer: "2" succeeded, "3" failed, anything else is ignored.
    void OnResponseClient(const std::string& msg);

    std::function<void()> AfterLoginSuccess;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SDKConroller> instance_;
    static inline std::function<bool()> bannerRule_;
    std::unique_ptr<SdkBase> sdkApi_;
    std::unique_ptr<SdkMap> mapData_;
};
