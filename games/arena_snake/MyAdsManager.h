#pragma once
// The arena's reward-video glue: the ad strategy taken from the channel ad manager, rewarded
// videos requested by a reward id and each id's reward paid once its video is watched, the
// free-coin countdown, the once-a-day game-centre reward, the interstitials of the strategies,
// the menu's ad buttons, the return to the hall, and the arena's language. Its object is named
// "MyAdsManager", the name the host sends the phone's language to.
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "sdk/ADManager.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Kesmiro {

class MyAdsManager : public engine::Component, public ADCallback {
public:
    static constexpr const char* kObjectName = "MyAdsManager";
    static MyAdsManager* instance() { return _instance.get(); }
    using Go = engine::Handle<engine::GameObject>;

    Go vivobtn, vivoUI, freeCoin_But, certainStart_But, doubleXP_But, moreVideoPop, moreGameBtn, moreGameBtn_1;
    // The coin panel's free button: the same free coins, so it waits with the menu's.
    Go coinPanelFree;
    engine::Handle<engine::ui::Text> freeCashTime_Text;
    // Whole seconds before the free-coin button can be used again; the scene's first wait, and
    // the wait put back after every claim.
    int totalTime = 0;
    int freeCoinWait = 60;
    float scondTime = 0;
    bool isAds_GG0 = false, isAds_GG1 = false, isAds_GG2 = false, isAds_GG3 = false, isAds_GG4 = false;
    bool isCanPlayVideo = true;
    bool isCanshowInsert = false;
    float startHitTime = 0;
    const std::string firstOpenFreeCoin = "FirstOpenFreeCoin";
    int fistOpenVal = 0;
    // 0 Chinese, 1 English, 2 Russian, 3 French, 4 German, 5 Arabic, 6 Indonesian, 7 Spanish.
    int languageType = 0;

    // Asks for a rewarded video whose watching pays reward `adsTypeNum`.
    void SetRewardAdsVideo(int adsTypeNum);
    // The reward id waiting for its video, 0 for none.
    int pendingReward() const { return pending_; }

    void onVideoComplete(int adTypeNum) override;
    void onVideoFailed(int) override;
    void onVideoClose(int) override {}
    void onVideoShow(int) override {}

    void PreLoadVideo();
    void IncentiveAndNon() {}
    void PlayCommonInsert();
    void CommonInsertAds();
    void GetJudgmentNumberAds(const std::string& adsNum);
    // The interstitial after a declined double XP: strategy 2 at most one per 10 s, 3 per 5 s.
    void GameOverInterstitial();
    void vivoGameCenter();
    void openVivoUi();
    void MoreGames();
    void privacy();
    void ExitAds();
    void SureExitGame(bool s);
    void GetJudgeLanguageType(const std::string& langNum);

    // The rewards, by id: 1 free coins, 2 a bigger start, 3 double XP, 4 the video total only,
    // 5 a ghost booster, 6 a double-grow booster, 7 a revive.
    void AddFreeCoins();
    void CertainLengthStart();
    void DoubleReward();
    void AddAudioTimes();
    void GetGhost();
    void GetGrow();
    void Resurgence();

    static constexpr int kFreeCoins = 25;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void CountVideo();
    void GameCentreReward();
    void FreeCoinButton(bool usable);
    static inline engine::Handle<MyAdsManager> _instance;
    int pending_ = 0;
};

// Three of the menu's video buttons, and timing values nothing reads.
class adController : public engine::Component {
public:
    static adController* current() { return current_.get(); }
    int startGameDelayTime = 50, ad2adDelayTime = 115, afterIncentivizedDelay = 115;
    int afterIncentivizedDelayForIncentivized = 115;
    int gameStartCounter = 0;
    bool timeCheck = false, timeCheckForIncentivized = true, showAds = true;
    std::function<void()> adSuccess;

    void ShowIncentivizedAdForCoin();
    void ShowIncentivizedAdForDoubleMass();
    void ShowIncentivizedAdForDoubleXP();
    void showAd() {}
    void timeCheckStart(int delayTime);
    void timeCheckStartForIncentivized(int delayTime);
    void timeCheckActivate() { timeCheck = true; }
    void timeCheckActivateForIncentivized() { timeCheckForIncentivized = true; }
    void onGameStart() {}
    void fetchIncentivizedAd() {}

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<adController> current_;
};

}  // namespace Brevan::Kesmiro
