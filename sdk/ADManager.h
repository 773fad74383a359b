#pragma once
// The channel ad manager: keeps the arena's callback object and reward index for the current
// rewarded video, forwards banner, interstitial and video requests to the ad facade, refreshes the
// banner every 15 s of real time, runs timed callbacks, and takes the host's video and game-centre
// notices on its object "ADManager". Also the small widgets that lean on it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class ADCallback {
public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;
    virtual void onVideoFailed(int i) = 0;
    virtual void onVideoClose(int i) = 0;
    virtual void onVideoShow(int i) = 0;
};

class ADManager : public engine::Component {
public:
    enum class gnhw { EN = 0, CN = 1 };
    // A timed callback; the same one can be pending only once.
    using TimedCallback = std::shared_ptr<std::function<void()>>;

    static ADManager* _instance() { return instance_.get(); }
    // The scene object "ADManager" with its manager, set up for that region and threshold before
    // it wakes; the live manager when there is one already (it survives scene loads).
    static ADManager* Create(gnhw area = gnhw::EN, int startAdtime = 0);

    gnhw Locale_area = gnhw::EN;
    bool isGuoNei = false;
    int ggtype = 0;
    int startAdtime = 0;
    float bannertimejg = 15;
    float bjgcount = 0;
    int ADIndex = 0;
    std::function<void()> action, falsecb, evgcsuccb, exitcb;
    engine::Handle<engine::GameObject> logoimg, banerobj, insertTest, videoTest, gameCenterDialog;

    // The ad strategy this edition answers (1: rewarded videos on); tests set the others.
    int getGGType() const { return adKind_; }
    void SetGGType(int kind) { adKind_ = kind; }
    void showBanner();
    void showInsert();
    // Keeps `adc` and `index` for this video and asks the ad facade for it. When `adc` is a scene
    // object, its events stop once it is gone.
    void showVideo(ADCallback* adc, int index);
    void showVideo(std::function<void()>, std::function<void()>) {}
    ADCallback* adcallback() const;
    void enterVivoGameCenter(std::function<void()> succcb) { evgcsuccb = std::move(succcb); }
    void yizc();
    void more();
    void exitGame() {}
    void androidToast(const std::string&) {}
    // False when that callback is already pending.
    bool setTimeOut(TimedCallback acb, float time);
    size_t PendingTimeouts() const { return times_.size(); }
    void reigstExitCb(std::function<void()> ecb) { exitcb = std::move(ecb); }
    void onExitNotice();

    // The host's notices.
    void onVideoComplete();
    void onVideoFailed();
    void onVideoClose();
    void onVideoShow();
    void enterVivoGameCenterSucccess();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<ADManager> instance_;
    ADCallback* adcallback_ = nullptr;
    bool adcallbackOwned_ = false;
    engine::Handle<engine::Object> adcallbackOwner_;
    bool rewardDue_ = false;  // the current video has not paid yet
    int adKind_ = 1;
    std::vector<std::pair<TimedCallback, float>> times_;
};

// Hides its object shortly after it is enabled when the manager has not started yet.
class ADGGType : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
};

// Counts enables across all such widgets; above the manager's threshold each enable asks for an
// interstitial.
class InertEnable : public engine::Component {
public:
    static inline int intime = 0;
    bool isdelay = false;
    void Awake() override;
    void OnEnable() override;

private:
    void Check();
};

// Privacy-policy button: shown only in the CN region.
class YszcScripte : public engine::Component {
public:
    void Start() override;
    void clickMore();
};

// More-games button: shown only in the CN region.
class MoreScript : public engine::Component {
public:
    void Start() override;
    void clickMore();
};

class AllShowInster : public engine::Component {
public:
    void OnEnable() override;
};

class AdmobIntAds : public engine::Component {
public:
    static AdmobIntAds* instance() { return instance_.get(); }
    void Awake() override { instance_ = this; }
    void ShowInterstitialAd() {}

private:
    static inline engine::Handle<AdmobIntAds> instance_;
};

// Sample screen of the channel manager's operations.
class Demo : public engine::Component {
public:
    engine::Handle<engine::GameObject> menu;
    engine::Handle<engine::Component> goodnum;
    void hide();
    void show();
    void showInsert();
    void showBanner();
    void more();
    void yszc();
    void exitgame();
    void showVideo();
    void enterGameCenter();
};
