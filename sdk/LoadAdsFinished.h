/*
 * Lets one part of the program leave work for a component to do in its own frame update, and
 * declares simple scene components beside it. A post travels from InitAd through the stored
 * function and its flag to Update, which runs it once. The component registers itself when it
 * wakes, so callers must expect a null instance before that and after it is destroyed. The
 * remaining types are independent of the hand-off and of each other.
 */
#pragma once
// The one-slot hand-off that runs a posted callback in its next per-frame pass, and the small
// ad-related components scenes carry. None of them calls the host.
#include <functional>
#include <string>

#include "core/messages/EMessageType.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
// Only handles to these types are held here, so the full headers are needed just in the source
// file.
class Image;
class Text;
}  // namespace engine::ui

using OnLoadFinished = std::function<void()>;
using LoadingAdFailed = std::function<void()>;
using NormalSign = std::function<void()>;

// There is a single slot and no queue: if A and then B are posted before the next Update, only B
// runs. A poster that cannot afford to lose its callback must first check isLoadAdSuccess.
class LoadAdsFinished : public engine::Component {
public:
    static LoadAdsFinished* instance() { return instance_.get(); }
    // Posts a callback, replacing any waiting one; a missing callback is ignored.
    void InitAd(OnLoadFinished onLoadFinished);
    // True while a post is waiting for Update; it says nothing about whether an advert was loaded.
    bool isLoadAdSuccess() const { return isLoadAdSuccess_; }

    // The last component to wake becomes the instance; an earlier one still runs what was already
    // posted to it.
    void Awake() override { instance_ = this; }
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LoadAdsFinished> instance_;
    OnLoadFinished onLoadFinished_;
    // Raised and cleared together with onLoadFinished_, so Update can return early on frames with
    // nothing waiting.
    bool isLoadAdSuccess_ = false;
};

// Keeps its object in the root's list of open windows while enabled.
class LoadShowAdmob : public engine::Component {
public:
    // Enable and disable form a pair: each object added to the open windows is removed again when
    // it is hidden.
    void OnEnable() override;
    void OnDisable() override;
};

// A loading panel whose progress bar and time text are looked up among its children on waking.
// Disabling it clears the elapsed time and the bar but leaves limitTime and the callbacks as they
// were set.
class LoadingAdUI : public engine::Component {
public:
    float limitTime = 0;
    float time = 0;
    // Filled by Awake from the child "ImageProgress"; empty when that child or its image is
    // missing, so test it before use.
    engine::Handle<engine::ui::Image> imageProgress;
    engine::Handle<engine::ui::Text> textTime;
    LoadingAdFailed loadingAdFailed;
    DelPositive delPostive;
    DelNegative delNegative;
    NormalSign normalSign;

    void Awake() override;
    void OnDisable() override;
};

class RewardedVideoButton : public engine::Component {
public:
    // The same text is declared again in RewardedVideoCallBack; change both together if they are
    // to stay equal.
    static constexpr const char* ACTION_NAME = "rewarded_video";
    void OnEnable() override;
    // Only logs a message; no video is requested and no reward is given.
    void OnClick();
};

class RewardedVideoCallBack : public engine::Component {
public:
    static constexpr const char* ACTION_NAME = "rewarded_video";
    void Start() override;
};

// The mediation helper of another ad channel; nothing here shows an advert.
struct PolyAdsHelper {
    static constexpr const char* BannerId = "banner_1";
    static constexpr const char* IntersitialId = "Intersitial_1";
    static constexpr const char* RewardId = "RewardVideo_1";
    static inline bool inited = false;
    static inline std::function<void()> _handleFinished, _handleNotFinishClosed;
    static inline bool _hasFinsh = false;

    // These operations do nothing. ShowReward drops both of its callbacks without running either,
    // so a caller must not wait for one of them to continue.
    static void Init() {}
    static void ShowBanner() {}
    static void HideBanner() {}
    static void ShowInterstitial() {}
    static void ShowReward(std::function<void()>, std::function<void()>) {}
    // Both readiness tests answer false, so code that checks them before showing an advert takes
    // its branch for no advert.
    static bool IsImterstitialReady() { return false; }
    static bool IsRewardReady() { return false; }

    // The notices declared without a body write a log line; those with an empty body further down
    // leave no trace.
    static void actionForSdkExitAdDidShow(const std::string& msg);
    static void actionForSdkExitAdDidClick(const std::string& msg);
    static void actionForSdkExitAdDidClickMore(const std::string& msg);
    static void actionForSdkExitAdOnExit(const std::string& msg);
    static void actionForSdkExitAdDidOnCancel(const std::string& msg);
    static void actionForIntsLoadFail(const std::string& placeId, const std::string& msg);
    static void actionForIntsLoadSuccess(const std::string& placeId, const std::string& msg);
    static void actionForRewardLoadSuccess(const std::string& placeId, const std::string& msg);
    static void actionForSdkRewardDidOpen(const std::string& placeId, const std::string& msg);
    static void actionForSdkRewardDidClick(const std::string& placeId, const std::string& msg);
    static void actionForSdkBannerRemove(const std::string& placeId, const std::string& msg);
    static void actionForSdkBannerDidClick(const std::string& placeId, const std::string& msg);
    static void actionForSdkBannerDidShow(const std::string& placeId, const std::string& msg);
    static void actionForInterstitialDidShow(const std::string& placeId, const std::string& msg);
    static void actionForInterstitialDidClick(const std::string& placeId, const std::string& msg);
    static void actionForInterstitialDidClose(const std::string& placeId, const std::string& msg);
    static void actionForSdkInitFinish(bool result, const std::string& msg);
    static void actionForRewardLoadFail(const std::string&, const std::string&) {}
    static void actionForSdkRewardDidClose(const std::string&, const std::string&) {}
    static void actionForSdkRewardDidGiven(const std::string&, const std::string&) {}
    static void actionForSdkRewardDidAbandon(const std::string&, const std::string&) {}
};

// Both of its methods accept the call and do nothing, so calling them has no effect on the ads.
class AdsSpawner : public engine::Component {
public:
    std::string gameID;
    void OnShowAdsFM(int) {}
    void OnShowAdsSimple() {}
};
