#pragma once
// The ad facade: banner and interstitial requests through 2-second gates, the one pending
// rewarded-video reward and its release by the host's "1", a callback-id queue drained each
// frame, and Escape asking the channel to leave the app. Its object is named "AdsManager", the
// name the host answers to.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "sdk/BaseAds.h"

namespace engine::ui {
class Text;
}

namespace Pellix::Ads {

class AdsManager : public engine::Component {
public:
    // The live facade; when there is none, the persistent object "AdsManager" is made for it.
    static AdsManager* Instance();
    static void setInstance(AdsManager* m) { instance_ = m; }

    BaseAds* ads() const { return ads_.get(); }
    bool isBannerOk = true;
    bool isInterstitialOk = true;
    bool isPingCe = false;
    float delayLoadBannerTime = 40;
    engine::Handle<engine::ui::Text> text;

    void ShowBanner();
    void LoadBannerOk() { isBannerOk = true; }
    void ShowInterstitial(AdCallback callBack = nullptr);
    void LoadInterstitialOk() { isInterstitialOk = true; }
    // Stores `reward` as the one pending reward (replacing any other) and asks the host for a
    // video; without a host, or in review mode, the reward runs at once. When `owner` is given,
    // the reward is dropped instead of run once the owner is gone; without one, once the scene
    // that asked for it has been unloaded.
    void ShowVideo(AdCallback reward, engine::Handle<engine::Object> owner = {});
    // The host's answer: "1" runs and clears the pending reward; anything else is ignored.
    void callByAndroid(const std::string& isOk);
    bool HasPendingVideo() const { return static_cast<bool>(callByVideo_); }
    void SetPingCe(bool isp, AdCallback callBack = nullptr);
    void ExitGame();
    int getLogoIndex();
    void HideNativeInterstitialAd();
    void JumpLeisureSubject() {}
    void QuitApplication();

    int CreateCallBackID(AdCallback callBack);
    int CreateID() { return id_++; }
    void AddCommond(int id) { commonds_.push_back(id); }
    // Runs `callBack` (when set) after `seconds` of game time.
    void DelayRun(float seconds, AdCallback callBack);

    void LoadBanner();
    void ReloadBanner();
    void LoadInterstitial();
    void LoadFullVideo();
    void ShowFullVideo(AdCallback callBack = nullptr);
    void CloseBanner();
    void CloseInterstitial();
    void CloseFullVideo();
    void CloseVideo();
    void CreateInterstitial();
    void CreateFullVideo();
    void CreateBanner() {}
    void CreateVideo() {}
    void LoadVideo() {}
    void OnBannerClose() {}
    bool IsInterstitialLoaded() const { return true; }
    bool IsVideoLoaded() const { return true; }
    bool IsFullVideoLoaded() const { return true; }

    void TestShowInter();
    void TestVideo();
    void TestFullVideo();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AppendText(const std::string& s);
    // Registers an error id and a close id that both run `retry` after their delays, and gives
    // the channel listener callbacks that only queue them.
    void LoadWithRetry(void (BaseAds::*load)(AdCallback, AdCallback), float errorDelay, float closeDelay,
                       void (AdsManager::*retry)());

    static inline engine::Handle<AdsManager> instance_;
    std::unique_ptr<BaseAds> ads_;
    AdCallback callByVideo_;
    bool videoOwned_ = false;
    engine::Handle<engine::Object> videoOwner_;
    uint64_t videoScene_ = 0;  // the scene that asked for the pending reward
    std::map<int, AdCallback> callBackEvents_;
    std::deque<int> commonds_;
    int id_ = 0;
};

}  // namespace Pellix::Ads
