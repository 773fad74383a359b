/*
 * Runs a posted callback from Update rather than inside the call that posted it, and gives the
 * small ad components their bodies. InitAd fills the slot and raises a flag; Update empties both
 * and then runs the callback. The ad helper's notices end in Note, which writes them to the log
 * and changes no state.
 */
#include "sdk/LoadAdsFinished.h"

#include "core/helpers/DebugUtil.h"
#include "core/timers/Timer.h"
#include "core/windows/OpenPanels.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LoadAdsFinished::InitAd(OnLoadFinished onLoadFinished) {
    // An empty post returns before the slot is touched, so a callback already waiting is kept.
    if (!onLoadFinished) return;
    onLoadFinished_ = std::move(onLoadFinished);
    isLoadAdSuccess_ = true;
}

void LoadAdsFinished::Update() {
    if (!isLoadAdSuccess_) return;
    // The slot is emptied first, so a callback that posts again keeps its post for the next pass.
    OnLoadFinished run = std::move(onLoadFinished_);
    // A moved-from function has no guaranteed state, so the slot is emptied explicitly.
    onLoadFinished_ = nullptr;
    isLoadAdSuccess_ = false;
    if (run) run();
}

void LoadAdsFinished::OnDestroy() {
    // A later component may have taken the slot in its Awake; it stays registered when an older
    // one is destroyed.
    if (instance_.get() == this) instance_ = {};
}

void LoadShowAdmob::OnEnable() { OpenPanels::Add(gameObject()); }
void LoadShowAdmob::OnDisable() { OpenPanels::Remove(gameObject()); }

// The children are found by name. A missing child or component leaves its handle empty, and
// OnDisable tests for that.
void LoadingAdUI::Awake() {
    if (engine::Transform* t = transform()->Find("ImageProgress")) imageProgress = t->gameObject()->GetComponent<engine::ui::Image>();
    if (engine::Transform* t = transform()->Find("TextTime")) textTime = t->gameObject()->GetComponent<engine::ui::Text>();
}

// Resets the time and the bar on hiding, so the next showing starts from zero.
void LoadingAdUI::OnDisable() {
    time = 0;
    if (imageProgress) imageProgress->setFillAmount(0);
}

void RewardedVideoButton::OnEnable() {
    Timer::Schedule(this, 0.1f, [] {});
}

void RewardedVideoButton::OnClick() {
    DebugUtil::Error("You need to install Admob plugin to use this feature", false);
}

void RewardedVideoCallBack::Start() {
    Timer::Schedule(this, 0.1f, [] {});
}

namespace {
void Note(const char* name, const std::string& ending) { DebugUtil::Info(std::string("===> ") + name + ending, false); }
}  // namespace

// The #fn operator turns the method name into the logged text, so the log follows a rename.
#define GB_EXIT_AD_CALLBACK(fn) \
    void PolyAdsHelper::fn(const std::string&) { Note(#fn, " Callback"); }
// Only the place id is logged; the second argument is ignored.
#define GB_PLACE_CALLBACK(fn) \
    void PolyAdsHelper::fn(const std::string& placeId, const std::string&) { Note(#fn, " Callback at: " + placeId); }

// Each name here needs a matching declaration in the header. Notices with an empty body there must
// not be listed, or they would be defined twice.
GB_EXIT_AD_CALLBACK(actionForSdkExitAdDidShow)
GB_EXIT_AD_CALLBACK(actionForSdkExitAdDidClick)
GB_EXIT_AD_CALLBACK(actionForSdkExitAdDidClickMore)
GB_EXIT_AD_CALLBACK(actionForSdkExitAdOnExit)
GB_EXIT_AD_CALLBACK(actionForSdkExitAdDidOnCancel)
GB_PLACE_CALLBACK(actionForIntsLoadFail)
GB_PLACE_CALLBACK(actionForIntsLoadSuccess)
GB_PLACE_CALLBACK(actionForRewardLoadSuccess)
GB_PLACE_CALLBACK(actionForSdkRewardDidOpen)
GB_PLACE_CALLBACK(actionForSdkRewardDidClick)
GB_PLACE_CALLBACK(actionForSdkBannerRemove)
GB_PLACE_CALLBACK(actionForSdkBannerDidClick)
GB_PLACE_CALLBACK(actionForSdkBannerDidShow)
GB_PLACE_CALLBACK(actionForInterstitialDidShow)
GB_PLACE_CALLBACK(actionForInterstitialDidClick)
GB_PLACE_CALLBACK(actionForInterstitialDidClose)

#undef GB_EXIT_AD_CALLBACK
#undef GB_PLACE_CALLBACK

void PolyAdsHelper::actionForSdkInitFinish(bool result, const std::string& msg) {
    // A successful start with the message "ok" logs "===> actionForSdkInitFinish Callback r: True,
    // msg: ok".
    Note("actionForSdkInitFinish", std::string(" Callback r: ") + (result ? "True" : "False") + ", msg: " + msg);
}
