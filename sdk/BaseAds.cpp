/*
 * Carries ad requests to the host and turns ad events back into callbacks. A request first stores
 * its callbacks in the listener for that kind of ad and then, where the operation has a host
 * method, calls the host. Later onEvent picks the stored callback by event name. Host failures are
 * caught and logged here, so callers see an empty result instead of an exception.
 */
#include "sdk/BaseAds.h"

#include <exception>

#include "core/helpers/DebugUtil.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace {

namespace host = engine::host;

// Logs `entry` (when given), then calls the host method when a host is present; any failure is
// logged as `failure` and leaves the caller with `fallback`.
engine::HostValue Guarded(const char* entry, const char* method, std::vector<std::string> args, const char* failure) {
    if (entry) {
        // The entry line notes the call at error level, as the channel does on the phone; it is
        // a record of normal work, not a failure, and stays off the terminal.
        engine::RecordLines record;
        DebugUtil::Error(entry, false);
    }
    // Without a host the result is an empty value, the same as after a failed call, so callers
    // need only one fallback.
    if (!host::Current().available()) return {};
    try {
        return host::Call(method, args);
    } catch (...) {
        DebugUtil::Error(failure, false);
        return {};
    }
}

// The factory is a pointer to a virtual member, so a channel that overrides it gets its own
// listener. Creation waits for first use because a virtual call from the base constructor would
// not reach the override.
BaseListener* Lazy(std::unique_ptr<BaseListener>& slot, std::unique_ptr<BaseListener> (Pellix::Ads::BaseAds::*make)(),
                   Pellix::Ads::BaseAds* self) {
    if (!slot) slot = (self->*make)();
    return slot.get();
}

}  // namespace

void BaseListener::onEvent(const std::string& adtype, const std::string& eventName, const std::string& paramString) {
    DebugUtil::Info(adtype + "       eventName == " + eventName + "paramString=" + paramString, false);
    // The stored callback is emptied before it runs. A repeated event then does nothing, and a
    // callback that stores a successor does not have it wiped afterwards.
    auto once = [](AdCallback& cb) {
        if (!cb) return;
        AdCallback run = std::move(cb);
        cb = nullptr;
        run();
    };
    if (eventName == "Close") {
        if (CloseCallBack) {
            DebugUtil::Info(adtype + "    onClose ", false);
            // A copy is run because the callback may lead to a new load that replaces
            // CloseCallBack, which would destroy the function while it is running. The stored one
            // stays for the next close.
            AdCallback run = CloseCallBack;
            run();
        }
    } else if (eventName == "Error") {
        if (ErrorCallBack) {
            AdCallback run = ErrorCallBack;
            run();
        }
    } else if (eventName == "Finished") {
        once(FinishedCallBack);
    } else if (eventName == "Reward") {
        // Only the exact text "true" counts as success; "True", "1" or an empty text runs the
        // failure callback. The callback not chosen stays stored until the next ShowVideo replaces
        // it.
        once(paramString == "true" ? SucessCallBack : FailedCallBack);
    }
}

namespace Pellix::Ads {

BaseListener* BaseAds::BannerListener() { return Lazy(bannerListener_, &BaseAds::CreateBannerListener, this); }
BaseListener* BaseAds::InterstitialListener() {
    return Lazy(interstitialListener_, &BaseAds::CreateInterstitialListener, this);
}
BaseListener* BaseAds::VideoListener() { return Lazy(videoListener_, &BaseAds::CreateVideoListenerListener, this); }
BaseListener* BaseAds::FullVideoListener() {
    return Lazy(fullvideoListener_, &BaseAds::CreateFullVideoListenerListener, this);
}

std::unique_ptr<BaseListener> BaseAds::CreateBannerListener() { return std::make_unique<BaseListener>(); }
std::unique_ptr<BaseListener> BaseAds::CreateInterstitialListener() { return std::make_unique<BaseListener>(); }
std::unique_ptr<BaseListener> BaseAds::CreateVideoListenerListener() { return std::make_unique<BaseListener>(); }
std::unique_ptr<BaseListener> BaseAds::CreateFullVideoListenerListener() { return std::make_unique<BaseListener>(); }

// Both callbacks are in place before the host is called, so an event raised during the call
// already finds them.
void BaseAds::LoadBanner(AdCallback errorCloseCallBack, AdCallback closeCallBack) {
    BannerListener()->ErrorCallBack = std::move(errorCloseCallBack);
    BannerListener()->CloseCallBack = std::move(closeCallBack);
    // Made without the presence test; NoHost only logs it.
    try {
        host::Call(host::kLoadBanner);
    } catch (...) {
        DebugUtil::Error("err:LoadBanner", false);
    }
}

void BaseAds::ShowBanner() { Guarded("ShowBanner", host::kShowBannerAd, {}, "err:ShowBanner"); }
void BaseAds::CloseBanner() { Guarded("CloseBannerAd", host::kCloseBannerAd, {}, "err:CloseBannerAd"); }

// Only stores the callbacks; no host method is called, so a retry from the facade just replaces
// them.
void BaseAds::LoadInterstitial(AdCallback errorCloseCallBack, AdCallback closeCallBack) {
    InterstitialListener()->ErrorCallBack = std::move(errorCloseCallBack);
    InterstitialListener()->CloseCallBack = std::move(closeCallBack);
}

// The callback is stored even when no host is present; it then waits for a "Finished" event or for
// the next request to replace it.
void BaseAds::ShowInterstitial(AdCallback callBack) {
    InterstitialListener()->FinishedCallBack = std::move(callBack);
    Guarded("ShowInterstitial", host::kShowInterstitialAd, {"1"}, "err:showInterstitialAd");
}

void BaseAds::LoadVideo(AdCallback errorCloseCallBack, AdCallback closeCallBack) {
    VideoListener()->ErrorCallBack = std::move(errorCloseCallBack);
    VideoListener()->CloseCallBack = std::move(closeCallBack);
}

// The facade passes null for both, since its reward is released through callByAndroid; that also
// clears callbacks left from an earlier request.
void BaseAds::ShowVideo(AdCallback actionReward, AdCallback failedReward) {
    VideoListener()->SucessCallBack = std::move(actionReward);
    VideoListener()->FailedCallBack = std::move(failedReward);
    Guarded(" ShowVideo ", host::kShowRewardVideoAd, {"1"}, "err:showRewardVideoAd");
}

void BaseAds::LoadFullVideo(AdCallback errorCloseCallBack, AdCallback closeCallBack) {
    FullVideoListener()->ErrorCallBack = std::move(errorCloseCallBack);
    FullVideoListener()->CloseCallBack = std::move(closeCallBack);
}

// Replaces the finish callback and calls no host method; the callback runs when a "Finished" event
// reaches this listener.
void BaseAds::ShowFullVideo(AdCallback callBack) { FullVideoListener()->FinishedCallBack = std::move(callBack); }

void BaseAds::ExitGame() { Guarded(nullptr, host::kQuit, {}, "err:quit"); }

void BaseAds::HideInterstitial() {
    Guarded("HideInterstitial", host::kHideNativeInterstitialAd, {}, "err:hideNativeInterstitialAd");
}

// An absent host or a failed call gives an empty value, which is read as 0.
int BaseAds::getLogoIndex() { return Guarded(nullptr, host::kGetLogoIndex, {}, "err:getLogoIndex").AsInt(0); }

// Logs the "onAdClose" event and runs no callback. It derives from IListener directly, so it has
// no callback slots and cannot be returned by CreateBannerListener.
void VivoAds::_BannerListener::onEvent(const std::string& adtype, const std::string& eventName, const std::string&) {
    if (eventName == "onAdClose") DebugUtil::Info(adtype + "       eventName == onAdClose", false);
}

}  // namespace Pellix::Ads

// Logs the event without calling the base version, so callbacks stored in this listener do not run
// from here.
void IappAds::_BannerListener::onEvent(const std::string& adtype, const std::string& eventName, const std::string&) {
    DebugUtil::Info(adtype + "       eventName :" + eventName, false);
}
