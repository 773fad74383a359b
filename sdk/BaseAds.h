#pragma once
// Ad channels: the one object through which the ad facade reaches the host activity. Every host
// call is made only when a host is present, inside a catch-all that logs an "err:" text. Each
// ad kind has a lazily made listener whose callbacks the facade sets.
#include <functional>
#include <memory>
#include <string>

using AdCallback = std::function<void()>;

namespace Pellix::Ads {

class IListener {
public:
    virtual ~IListener() = default;
    virtual void onEvent(const std::string& adtype, const std::string& eventName, const std::string& paramString) = 0;
};

}  // namespace Pellix::Ads

// Listener of one ad kind: "Close" and "Error" run their callback and keep it; "Finished" and
// "Reward" run theirs once.
class BaseListener : public Pellix::Ads::IListener {
public:
    AdCallback CloseCallBack, ErrorCallBack, FinishedCallBack, SucessCallBack, FailedCallBack;
    void onEvent(const std::string& adtype, const std::string& eventName, const std::string& paramString) override;
};

namespace Pellix::Ads {

class BaseAds {
public:
    virtual ~BaseAds() = default;

    BaseListener* BannerListener();
    BaseListener* InterstitialListener();
    BaseListener* VideoListener();
    BaseListener* FullVideoListener();
    bool IsInterstitialLoaded() const { return true; }
    bool IsVideoLoaded() const { return true; }
    bool IsFullVideoLoaded() const { return true; }

    virtual std::unique_ptr<BaseListener> CreateBannerListener();
    virtual void LoadBanner(AdCallback errorCloseCallBack, AdCallback closeCallBack);
    virtual void ShowBanner();
    virtual void CloseBanner();
    virtual std::unique_ptr<BaseListener> CreateInterstitialListener();
    virtual void CreateInterstitial() {}
    virtual void LoadInterstitial(AdCallback errorCloseCallBack, AdCallback closeCallBack);
    virtual void ShowInterstitial(AdCallback callBack);
    virtual void CloseInterstitial() {}
    virtual void CreateVideo() {}
    virtual std::unique_ptr<BaseListener> CreateVideoListenerListener();
    virtual void LoadVideo(AdCallback errorCloseCallBack, AdCallback closeCallBack);
    virtual void ShowVideo(AdCallback actionReward, AdCallback failedReward);
    virtual void CloseVideo() {}
    virtual void CreateFullVideo() {}
    virtual std::unique_ptr<BaseListener> CreateFullVideoListenerListener();
    virtual void LoadFullVideo(AdCallback errorCloseCallBack, AdCallback closeCallBack);
    virtual void ShowFullVideo(AdCallback callBack);
    virtual void CloseFullVideo() {}
    virtual void ExitGame();

    void HideInterstitial();
    int getLogoIndex();
    void CreateBanner() {}
    void JumpLeisureSubject() {}

private:
    std::unique_ptr<BaseListener> bannerListener_, interstitialListener_, videoListener_, fullvideoListener_;
};

// Channels of the family; none changes the ad operations. The facade builds a VivoAds.
class VivoAds : public BaseAds {
public:
    struct _BannerListener : IListener {
        void onEvent(const std::string& adtype, const std::string& eventName, const std::string&) override;
    };
    struct _InterstitialListener : IListener {
        void onEvent(const std::string&, const std::string&, const std::string&) override {}
    };
    struct _VideoListener : IListener {
        void onEvent(const std::string&, const std::string&, const std::string&) override {}
    };
};
class OppoAds : public BaseAds {
public:
    using _BannerListener = VivoAds::_BannerListener;
    using _InterstitialListener = VivoAds::_InterstitialListener;
    using _VideoListener = VivoAds::_VideoListener;
};
class MeiZuAds : public BaseAds {
public:
    using _BannerListener = VivoAds::_BannerListener;
    using _InterstitialListener = VivoAds::_InterstitialListener;
    using _VideoListener = VivoAds::_VideoListener;
};
class HuaweiAds : public BaseAds {
public:
    using _BannerListener = VivoAds::_InterstitialListener;
    using _InterstitialListener = VivoAds::_InterstitialListener;
    using _VideoListener = VivoAds::_VideoListener;
};

}  // namespace Pellix::Ads

class IappAds : public Pellix::Ads::BaseAds {
public:
    struct _BannerListener : BaseListener {
        void onEvent(const std::string& adtype, const std::string& eventName, const std::string&) override;
    };
    using _InterstitialListener = _BannerListener;
    using _VideoListener = _BannerListener;
};
