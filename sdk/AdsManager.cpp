/*
 * Requests for ads come in here and go out through the channel object that Start builds; before
 * Start there is no channel, and the calls that need it are skipped. Channel events do not run
 * game code directly: they queue a callback id, and Update runs the queued ids on the next frame.
 * The rewarded video takes another path, with one stored reward that callByAndroid releases.
 * Lambdas that outlive a call hold a handle to the facade and test it before use.
 */
#include "sdk/AdsManager.h"

#include "core/helpers/DebugUtil.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "sdk/LoadAdsFinished.h"
#include "sdk/SDKConroller.h"

namespace Pellix::Ads {

namespace {
constexpr float kGateSeconds = 2;
}

// Awake fills instance_, so the value returned after a creation relies on AddComponent waking the
// new component before it returns.
AdsManager* AdsManager::Instance() {
    if (!instance_) engine::GameObject::Create(engine::host::kAdFacadeObject)->AddComponent<AdsManager>();
    return instance_.get();
}

void AdsManager::Awake() {
    instance_ = this;
    SDKConroller::InstallAdRequests();  // the framework's ad requests reach the facades from now on
    engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    // The bridge's one-slot hand-off lives with the facade for the whole run, so the hall's and
    // the games' posts find it in every scene.
    if (!gameObject()->GetComponent<LoadAdsFinished>()) gameObject()->AddComponent<LoadAdsFinished>();
    // The registered names must match the strings passed to Invoke in ShowBanner and
    // ShowInterstitial, or the gates would not reopen by timer.
    RegisterMethod("LoadBannerOk", [this] { LoadBannerOk(); });
    RegisterMethod("LoadInterstitialOk", [this] { LoadInterstitialOk(); });
    RegisterMessage("callByAndroid", [this](const std::string& isOk) { callByAndroid(isOk); });
}

void AdsManager::Start() { ads_ = std::make_unique<VivoAds>(); }

// Only the facade that holds the slot clears it, so destroying a second one leaves the live
// instance reachable.
void AdsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void AdsManager::Update() {
    while (!commonds_.empty()) {
        int next = commonds_.front();
        commonds_.pop_front();
        auto it = callBackEvents_.find(next);
        if (it == callBackEvents_.end()) continue;
        // The callback leaves the map before it runs, so it may register or queue other ids
        // freely. An id queued twice runs once: the second lookup finds nothing and is skipped.
        // Ids queued by a running callback are handled in this same pass.
        AdCallback run = std::move(it->second);
        callBackEvents_.erase(it);
        if (run) run();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ads_) ads_->ExitGame();
}

void AdsManager::ShowBanner() {
    if (ads_ && isBannerOk) {
        isBannerOk = false;
        ads_->ShowBanner();
        Invoke("LoadBannerOk", kGateSeconds);
    } else {
        isBannerOk = true;
    }
}

void AdsManager::ShowInterstitial(AdCallback) {
    if (ads_ && isInterstitialOk) {
        isInterstitialOk = false;
        ads_->ShowInterstitial(nullptr);
        Invoke("LoadInterstitialOk", kGateSeconds);
    } else {
        isInterstitialOk = true;
    }
}

void AdsManager::ShowVideo(AdCallback reward, engine::Handle<engine::Object> owner) {
    callByVideo_ = std::move(reward);
    // An empty handle looks the same whether no owner was given or the owner has since died, so
    // this flag records which case it was at the time of the request.
    videoOwned_ = static_cast<bool>(owner);
    videoOwner_ = owner;
    videoScene_ = engine::World::Get().currentSceneId();
    // This comes after the owner and scene are stored, because callByAndroid reads them. In review
    // mode with a host present, the reward is paid here and the video is still requested below;
    // the host's later "1" then finds nothing pending.
    if (!engine::host::Current().available() || isPingCe) callByAndroid("1");
    if (ads_) ads_->ShowVideo(nullptr, nullptr);
}

void AdsManager::callByAndroid(const std::string& isOk) {
    // Any answer other than "1" leaves the reward stored, so a later "1" can still release it.
    if (isOk != "1" || !callByVideo_) return;
    // The slot and owner are cleared before the reward runs, so a reward that asks for another
    // video keeps its new request, and a repeated "1" pays nothing.
    AdCallback run = std::move(callByVideo_);
    callByVideo_ = nullptr;
    // With an owner only the owner's life counts, even across scene loads. Without one the scene
    // ids are compared: a reward asked for in scene 7 is dropped if scene 8 is current.
    bool ownerGone = videoOwned_ ? !videoOwner_ : videoScene_ != engine::World::Get().currentSceneId();
    videoOwned_ = false;
    videoOwner_.reset();
    if (ownerGone) {
        DebugUtil::Warning("AdsManager: the video's requester is gone; its reward is dropped", false);
        return;
    }
    run();
}

void AdsManager::SetPingCe(bool isp, AdCallback callBack) {
    isPingCe = isp;
    if (callBack) callBack();
}

void AdsManager::ExitGame() {
    if (ads_) ads_->ExitGame();
}

int AdsManager::getLogoIndex() { return ads_ ? ads_->getLogoIndex() : 0; }

void AdsManager::HideNativeInterstitialAd() {
    if (ads_) ads_->HideInterstitial();
}

// Asks the engine itself to quit, while ExitGame goes through the channel to the host.
void AdsManager::QuitApplication() { engine::World::Get().RequestQuit(); }

// Ids count up from 0, so the -1 given for an empty callback matches no entry and Update skips it
// if it is queued.
int AdsManager::CreateCallBackID(AdCallback callBack) {
    if (!callBack) return -1;
    int newId = id_++;
    callBackEvents_[newId] = std::move(callBack);
    return newId;
}

void AdsManager::DelayRun(float seconds, AdCallback callBack) {
    // The delay and callback are passed as parameters because a coroutine copies those into its
    // own frame. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartCoroutine([](float s, AdCallback cb) -> engine::Routine {
        co_await engine::WaitSeconds(s);
        if (cb) cb();
    }(seconds, std::move(callBack)));
}

void AdsManager::LoadWithRetry(void (BaseAds::*load)(AdCallback, AdCallback), float errorDelay, float closeDelay,
                               void (AdsManager::*retry)()) {
    if (!ads_) return;
    engine::Handle<AdsManager> self(this);
    // Builds the callback stored under an id: when Update runs it, it starts the delay, and the
    // delay then calls the load method again, which registers a fresh pair of ids.
    auto again = [self, retry](float delay) {
        return [self, retry, delay] {
            if (self) self->DelayRun(delay, [self, retry] {
                    if (self) (self.get()->*retry)();
                });
        };
    };
    int errorId = CreateCallBackID(again(errorDelay));
    int closeId = CreateCallBackID(again(closeDelay));
    (ads_.get()->*load)(
        [self, errorId, closeId] {
            // An event queues its own id and removes the other one, so a single load leads to at
            // most one retry.
            if (!self) return;
            self->AddCommond(errorId);
            self->callBackEvents_.erase(closeId);
        },
        [self, errorId, closeId] {
            if (!self) return;
            self->AddCommond(closeId);
            self->callBackEvents_.erase(errorId);
        });
}

// A failed banner is loaded again after 1 second, a closed one after delayLoadBannerTime, 40 by
// default. The delay is read when the load starts, so later changes apply from the next load.
void AdsManager::LoadBanner() { LoadWithRetry(&BaseAds::LoadBanner, 1, delayLoadBannerTime, &AdsManager::LoadBanner); }

void AdsManager::ReloadBanner() {
    engine::Handle<AdsManager> self(this);
    DelayRun(delayLoadBannerTime, [self] {
        if (self) self->LoadBanner();
    });
}

void AdsManager::LoadInterstitial() {
    LoadWithRetry(&BaseAds::LoadInterstitial, 0.1f, 0.1f, &AdsManager::LoadInterstitial);
}

void AdsManager::LoadFullVideo() { LoadWithRetry(&BaseAds::LoadFullVideo, 0.1f, 0.1f, &AdsManager::LoadFullVideo); }

void AdsManager::ShowFullVideo(AdCallback callBack) {
    if (!ads_) return;
    if (!callBack) {
        // Passing null also clears a finish callback left from an earlier request.
        ads_->ShowFullVideo(nullptr);
        return;
    }
    int finished = CreateCallBackID(std::move(callBack));
    engine::Handle<AdsManager> self(this);
    ads_->ShowFullVideo([self, finished] {
        if (self) self->AddCommond(finished);
    });
}

void AdsManager::CloseBanner() {
    if (ads_) ads_->CloseBanner();
}
void AdsManager::CloseInterstitial() {
    if (ads_) ads_->CloseInterstitial();
}
void AdsManager::CloseFullVideo() {
    if (ads_) ads_->CloseFullVideo();
}
void AdsManager::CloseVideo() {
    if (ads_) ads_->CloseInterstitial();
}
void AdsManager::CreateInterstitial() {
    if (ads_) ads_->CreateInterstitial();
}
void AdsManager::CreateFullVideo() {
    if (ads_) ads_->CreateFullVideo();
}

void AdsManager::AppendText(const std::string& s) {
    if (text) text->setText(text->text() + s);
}

void AdsManager::TestShowInter() {
    engine::Handle<AdsManager> self(this);
    ShowInterstitial([self] {
        if (self) self->AppendText("获取插屏");
    });
}

void AdsManager::TestVideo() {
    engine::Handle<AdsManager> self(this);
    // No owner is passed, so this reward is dropped once another scene is current.
    ShowVideo([self] {
        if (self) self->AppendText("获取激励");
    });
}

void AdsManager::TestFullVideo() {
    engine::Handle<AdsManager> self(this);
    ShowFullVideo([self] {
        if (self) self->AppendText("获取全屏视频");
    });
}

}  // namespace Pellix::Ads
