/*
 * Decides which adverts the arena shows and pays the rewards for watched videos. A request goes
 * through SetRewardAdsVideo, which remembers the reward id and asks the channel's ad manager;
 * onVideoComplete pays only the remembered id and then counts the video. Awake sets the strategy
 * flags and registers the names that the delayed calls use, so it must run before those calls.
 * Update runs the wait between free coin claims. The smaller component at the end turns button
 * presses into reward ids and runs two restartable timers.
 */
#include "games/arena_snake/MyAdsManager.h"

#include <climits>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/CoinBurst.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/XpManager.h"

namespace Brevan::Kesmiro {

namespace {
// Stored names: changing one restarts the video total or forgets the day of the last game-centre
// claim.
constexpr const char* kVideoTotal = "LookAudioTimesSave";
constexpr const char* kGameCentreDay = "vivo_gamecenter_day";
// Indexed by reward id from 1 to 7, with an empty entry at 0. A new reward needs a text here, a
// case in onVideoComplete and a higher limit in its check.
const char* const kRewardTexts[] = {"", "免费蛇币", "一定长度开始游戏", "双倍经验奖励", "视频累计奖励",
                                    "幽灵道具奖励", "2倍发育速度奖励", "复活奖励"};

// An unset handle is ignored, and an object already in the wanted state gets no second SetActive.
void Show(engine::Handle<engine::GameObject>& g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// The day number alone, from 1 to 31, which leaves 0 free to mean that nothing was claimed yet.
int Today() { return engine::datetime::LocalNow().day; }

// Adds one to a stored count (a booster's videos of today).
void CountUp(const std::string& key) {
    engine::Prefs::SetInt(key, Items::SaturatingAdd(Items::ReadInt(key.c_str(), 0, 0, INT_MAX), 1));
    engine::Prefs::Save();
}
}  // namespace

void MyAdsManager::Awake() {
    _instance = this;
    isCanPlayVideo = true;
    isCanshowInsert = false;
    RegisterMessage("GetJudgeLanguageType", [this](const std::string& s) { GetJudgeLanguageType(s); });
    // Invoke and InvokeRepeating find their targets by these names. They are registered before the
    // strategy is applied below, since strategy 4 starts a repeating call at once.
    RegisterMethod("CommonInsertAds", [this] { CommonInsertAds(); });
    RegisterMethod("ResetTimeGG", [this] { isCanPlayVideo = true; });
    RegisterMethod("HideMoreVideoPop", [this] { Show(moreVideoPop, false); });

    ADManager* ad = ADManager::_instance();
    // Without an ad manager the type is 0, the strategy that hides the reward buttons.
    const int type = ad ? ad->getGGType() : 0;
    if (type == 0) isAds_GG0 = true;
    else if (type == 1) {
        isAds_GG0 = false;
        isAds_GG1 = true;
    } else if (type == 2) isAds_GG2 = true;
    else if (type == 3) isAds_GG3 = true;

    const int day = Items::ReadInt(kGameCentreDay, 0, 0, 31);
    engine::LogInfo("=======recourdday:" + std::to_string(day));
    Show(vivobtn, Today() != day);
    // Hands the same number on as text. Type 4 has no branch above and gets its flag only in this
    // call.
    GetJudgmentNumberAds(std::to_string(type));
}

void MyAdsManager::OnDestroy() {
    // A newer instance may have taken the place already; only the current holder clears it.
    if (_instance.get() == this) _instance = {};
}

// Strategies 1 to 3 set their flag and preload, 4 also starts timed interstitials, and other text,
// such as "0", hides the video offers.
void MyAdsManager::GetJudgmentNumberAds(const std::string& adsNum) {
    engine::LogInfo("广告策略值）））--" + adsNum);
    if (adsNum == "1" || adsNum == "2" || adsNum == "3") {
        (adsNum == "1" ? isAds_GG1 : adsNum == "2" ? isAds_GG2 : isAds_GG3) = true;
        PreLoadVideo();
    } else if (adsNum == "4") {
        isAds_GG4 = true;
        engine::LogInfo("播放原生广告-***）））--");
        isCanshowInsert = true;
        CommonInsertAds();
        // The direct call above shows the first interstitial now; the repeats follow after 30
        // seconds and then every 30.
        InvokeRepeating("CommonInsertAds", 30, 30);
        PreLoadVideo();
    } else {
        isAds_GG0 = true;
        Show(freeCoin_But, false);
        Show(certainStart_But, false);
        Show(doubleXP_But, false);
        if (GUiManager* g = GUiManager::instance()) {
            // The two booster video buttons belong to the menu manager, so they can be hidden only
            // when it exists.
            for (auto* b : {&g->lookAudio_GhostBut, &g->lookAudio_GrowBut})
                if (*b && (*b)->gameObject()->activeSelf()) (*b)->gameObject()->SetActive(false);
        }
    }
}

void MyAdsManager::SetRewardAdsVideo(int adsTypeNum) {
    ADManager* ad = ADManager::_instance();
    if (!ad) {
        engine::LogWarning("arena: no channel ad manager; the video is not asked for");
        return;
    }
    // Set before the request, so that a host answering within showVideo finds its id waiting. A
    // newer request replaces an older one, whose completion then pays nothing.
    pending_ = adsTypeNum;
    ad->showVideo(this, adsTypeNum);
}

// A reward is paid once, for the video that was asked for: a second or stray completion (the
// host repeating itself, an id nothing waits for) pays nothing.
void MyAdsManager::onVideoComplete(int adTypeNum) {
    // The range check also protects the text lookup below, and it refuses id 0, which would
    // otherwise match the idle value of the pending id.
    if (adTypeNum < 1 || adTypeNum > 7 || adTypeNum != pending_) {
        engine::LogWarning("arena: video reward " + std::to_string(adTypeNum) + " is not waiting; nothing is paid");
        return;
    }
    // Cleared before the payout, so a repeated completion arriving during it finds nothing
    // waiting.
    pending_ = 0;
    engine::LogInfo(std::string("看完视频，发放奖励：") + kRewardTexts[adTypeNum]);
    switch (adTypeNum) {
        case 1: AddFreeCoins(); break;
        case 2: CertainLengthStart(); break;
        case 3: DoubleReward(); break;
        case 4: AddAudioTimes(); break;
        case 5: GetGhost(); break;
        case 6: GetGrow(); break;
        case 7: Resurgence(); break;
    }
    CountVideo();
}

void MyAdsManager::onVideoFailed(int) {
    if (ADManager* ad = ADManager::_instance()) ad->androidToast("暂时无广告请稍后再试");
}

void MyAdsManager::CountVideo() {
    // The stored total rises first, so the skin manager's copy below is read with this video
    // included.
    CountUp(kVideoTotal);
    if (SkinManager* s = SkinManager::instance()) s->lookAudioTimes = Items::ReadInt(kVideoTotal, 0, 0, INT_MAX);
}

void MyAdsManager::AddFreeCoins() {
    GUiManager* g = GUiManager::instance();
    if (g) {
        g->AfterEarnCoinWithVideo();
        if (g->coinParticleEarndVideo) g->coinParticleEarndVideo->Play();
    }
    // Outside the menu check: the coins are paid even when there is no menu to show them.
    Items::AddCoins(kFreeCoins);
    Invoke("HideMoreVideoPop", 1);
    // The wait starts again after every claim, so the button is not free again at once.
    totalTime = freeCoinWait;
    scondTime = 0;
    FreeCoinButton(false);
}

void MyAdsManager::CertainLengthStart() {
    GameManager* gm = GameManager::instance;
    // Leaves a running match alone: when a snake with id 1 is already there, nothing is started.
    if (!gm || gm->GetPlayerWithID(1)) return;
    gm->StartGame(true);
    gm->isCanResurgence = true;
}

void MyAdsManager::DoubleReward() {
    if (XpManager* xp = XpManager::instance()) xp->CalculateXPlevel(true);
}

// Reward 4 hands out nothing itself; its effect is the total that CountVideo raises after the
// switch.
void MyAdsManager::AddAudioTimes() {}

void MyAdsManager::GetGhost() {
    GUiManager* g = GUiManager::instance();
    // The fallback key lets the count go on without a menu; the booster itself is handed over only
    // through the menu.
    CountUp(g ? g->getTimes_GhostSave : "GetTimes_GhostSave");
    if (g) g->GetGhostDeal();
}

void MyAdsManager::GetGrow() {
    GUiManager* g = GUiManager::instance();
    CountUp(g ? g->getTimes_GrowSave : "GetTimes_GrowSave");
    if (g) g->GetGrowDeal();
}

void MyAdsManager::Resurgence() {
    GameManager* gm = GameManager::instance;
    if (!gm || gm->GetPlayerWithID(1)) return;
    gm->Resurgence(true);
    // Withdraws the offer once it is used; CertainLengthStart is where this class grants it again.
    gm->isCanResurgence = false;
    gm->resurgencePopUp = false;
    gm->menus().ShowResurgencePopUp(false);
}

void MyAdsManager::PreLoadVideo() { engine::LogInfo("预加载视频"); }

void MyAdsManager::PlayCommonInsert() {
    engine::LogInfo(std::string("播放原生广告-***--") + (isCanshowInsert ? "True" : "False"));
    CommonInsertAds();
}

void MyAdsManager::CommonInsertAds() {
    if (ADManager* ad = ADManager::_instance()) ad->showInsert();
}

void MyAdsManager::GameOverInterstitial() {
    for (auto [on, wait] : {std::pair{isAds_GG2, 10.0f}, std::pair{isAds_GG3, 5.0f}}) {
        // The first pass closes the gate for the second: with both flags set, one interstitial is
        // shown and the wait is 10 seconds, not 5.
        if (!on || !isCanPlayVideo) continue;
        CommonInsertAds();
        isCanPlayVideo = false;
        Invoke("ResetTimeGG", wait);
    }
}

void MyAdsManager::Update() {
    // No wait is left, so the countdown label goes away and the free coin buttons open.
    if (totalTime <= 0) {
        if (freeCashTime_Text && freeCashTime_Text->gameObject()->activeSelf()) freeCashTime_Text->gameObject()->SetActive(false);
        FreeCoinButton(true);
        return;
    }
    FreeCoinButton(false);
    scondTime += engine::Time::deltaTime();
    // The remainder is dropped and a frame takes off at most one second. With frames of 0.3
    // seconds a tick comes after four of them, at 1.2, so the countdown never outruns the clock.
    if (scondTime >= 1) {
        --totalTime;
        scondTime = 0;
    }
    if (freeCashTime_Text) {
        freeCashTime_Text->gameObject()->SetActive(true);
        freeCashTime_Text->setText(languageType == 0 ? "领取时间剩余：\n" + std::to_string(totalTime) + "秒"
                                                     : "Remaining：\n" + std::to_string(totalTime) + "seconds");
    }
}

void MyAdsManager::FreeCoinButton(bool usable) {
    // The same offer stands in two places; both get the same look and state, and a button that is
    // not set is skipped.
    for (const Go& button : {freeCoin_But, coinPanelFree}) {
        if (!button) continue;
        if (auto* group = button->GetComponent<engine::ui::CanvasGroup>()) group->alpha = usable ? 1 : 0.3f;
        if (auto* b = button->GetComponent<engine::ui::Button>()) b->setInteractable(usable);
    }
}

void MyAdsManager::vivoGameCenter() {
    ADManager* ad = ADManager::_instance();
    if (!ad) return;
    // The callback may come after this component is gone, so it holds a handle and checks it
    // instead of keeping a raw pointer.
    engine::Handle<MyAdsManager> self(this);
    ad->enterVivoGameCenter([self] {
        if (MyAdsManager* m = self.get()) m->GameCentreReward();
    });
}

// Once a day: a repeated success notice on the day of a claim pays nothing.
void MyAdsManager::GameCentreReward() {
    if (Items::ReadInt(kGameCentreDay, 0, 0, 31) == Today()) {
        engine::LogWarning("arena: the game-centre reward was already claimed today");
        return;
    }
    Show(vivobtn, false);
    Show(vivoUI, false);
    if (ADManager* ad = ADManager::_instance()) ad->androidToast("恭喜获得奖励");
    // The day is stored before the boosters are given, so a second notice during the payout is
    // refused as already claimed.
    engine::Prefs::SetInt(kGameCentreDay, Today());
    engine::Prefs::Save();
    GetGhost();
    // Each booster counts as one video, so a claim raises the total by two.
    CountVideo();
    GetGrow();
    CountVideo();
}

void MyAdsManager::openVivoUi() { engine::World::Get().LoadScene("Hall"); }

void MyAdsManager::MoreGames() {
    if (ADManager* ad = ADManager::_instance()) ad->more();
}
void MyAdsManager::privacy() {
    if (ADManager* ad = ADManager::_instance()) ad->yizc();
}
void MyAdsManager::ExitAds() {
    if (ADManager* ad = ADManager::_instance()) ad->exitGame();
}

// Quits only when the player said yes.
void MyAdsManager::SureExitGame(bool s) {
    engine::LogInfo(std::string("确认退出") + (s ? "True" : "False"));
    if (s) engine::World::Get().RequestQuit();
}

void MyAdsManager::GetJudgeLanguageType(const std::string& langNum) {
    engine::LogInfo("当前系统语言种类" + langNum);
    // The result selects the wording of the countdown in Update, where 0 gives the Chinese text.
    languageType = LanguageOfHostAnswer(langNum);
}

void MyAdsManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        engine::LogInfo("进入后台");
        // Real time since startup, noted at the moment the app loses focus.
        startHitTime = engine::Time::realtimeSinceStartup();
    } else {
        engine::LogInfo("进入前台----");
    }
}

void adController::Awake() { current_ = this; }
void adController::OnDestroy() {
    if (current_.get() == this) current_ = {};
}

void adController::ShowIncentivizedAdForCoin() {
    // The ids passed here and below must match the cases in onVideoComplete: 1 coins, 2 the long
    // start, 3 double XP.
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(1);
}

void adController::ShowIncentivizedAdForDoubleMass() {
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(2);
    // Logged whether or not a manager took the request.
    AnalyticLogManager::VideoForDoubleMassStart();
}

void adController::ShowIncentivizedAdForDoubleXP() {
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(3);
    AnalyticLogManager::VideoForXPbooster();
}

void adController::timeCheckStart(int delayTime) {
    timeCheck = false;
    // Drops a call still waiting, so a restart begins the full delay again: started at 0 and at 20
    // with a delay of 30, the activation comes at 50, not at 30.
    CancelInvoke("timeCheckActivate");
    RegisterMethod("timeCheckActivate", [this] { timeCheckActivate(); });
    Invoke("timeCheckActivate", static_cast<float>(delayTime));
}

void adController::timeCheckStartForIncentivized(int delayTime) {
    timeCheckForIncentivized = false;
    CancelInvoke("timeCheckActivateForIncentivized");
    // Has its own name and flag, so restarting this timer leaves the other one running.
    RegisterMethod("timeCheckActivateForIncentivized", [this] { timeCheckActivateForIncentivized(); });
    Invoke("timeCheckActivateForIncentivized", static_cast<float>(delayTime));
}

}  // namespace Brevan::Kesmiro
