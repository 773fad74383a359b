/*
 * Drives a knife run from the first stage to the result. setupGame builds a target and starts
 * GenerateKnife, which hands out one knife at a time; a press throws it, and the burst of the
 * target calls NextLevel, which leads back to setupGame. A lost knife ends in GameOver, which
 * offers a revive or shows the result. GameManager holds the score, the stage and the game-over
 * flag, while _totalSpawnKnife counts the knives handed out for the current target. Every revive
 * ends in AdShowSucessfully, which takes the lost knife off that count and lets play go on.
 */
#include "games/knife/GamePlayManager.h"

#include <algorithm>

#include "framework/GameMgr.h"
#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "core/helpers/MyUtils.h"
#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "core/messages/EventNode.h"
#include "core/scenes/SceneMgr.h"
#include "core/timers/Timer.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/knife/GameManager.h"
#include "games/knife/Knife.h"
#include "games/knife/KnifeCounter.h"
#include "games/knife/SoundManager.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"
#include "sdk/SDKConroller.h"

namespace Knife {

namespace tween = engine::tween;
using GameCore::EMessageType;
using TolvaneFrameWork::EventDefine;
using TolvaneFrameWork::EventMgr;

namespace {
// The width of a renderer's picture in the world, at the object's current scale.
float WorldWidth(engine::GameObject* go) {
    auto* r = go->GetComponentInChildren<engine::render::SpriteRenderer>(true);
    // The size does not depend on mirroring: a negative scale counts by its absolute value.
    // Without a renderer the width is 0, which callers take as unknown.
    return r ? r->sprite.worldSize().x * std::abs(r->transform()->lossyScale().x) : 0;
}
float WorldHeight(engine::GameObject* go) {
    auto* r = go->GetComponentInChildren<engine::render::SpriteRenderer>(true);
    return r ? r->sprite.worldSize().y * std::abs(r->transform()->lossyScale().y) : 0;
}
std::string StageText(int stage) { return engine::text::Format(engine::l10n::Translate("Tower/关卡 {0}"), stage); }
}  // namespace

// ---------------------------------------------------------------- lifecycle

void GamePlayManager::Awake() {
    if (tipUI) tipUI->SetActive(false);
    // The first live manager stays the shared one; a later one does not replace it.
    if (!instance_) instance_ = this;
    if (buttonFreeRevive) buttonFreeRevive->setInteractable(true);
    // NextLevel starts setupGame by this name through Invoke, so both strings must match.
    RegisterMethod("setupGame", [this] { setupGame(); });
}

void GamePlayManager::OnEnable() {
    Timer::Schedule(this, 0.1f, [] {});
    CheckCoin();
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}

void GamePlayManager::Start() {
    startGame();
    if (GameMgr* root = GameMgr::Instance()) root->WindowLists.clear();
}

void GamePlayManager::OnDestroy() {
    // Only the shared manager clears the pointer, so the end of another one leaves it in place.
    if (instance_.get() == this) instance_.reset();
}

void GamePlayManager::Update() {
    if (engine::Input::GetMouseButtonDown(0) && PressPlays()) Throw();
}

bool GamePlayManager::PressPlays() const {
    // A press that belongs to an open panel must not throw a knife as well.
    for (const engine::Handle<engine::GameObject>* panel : {&adsShowView, &gameOverView, &shopView, &tipUI})
        if (*panel && (*panel)->activeInHierarchy()) return false;
    return !MyUtils::IsClickOnUI();
}

// ---------------------------------------------------------------- the loop

void GamePlayManager::startGame() {
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::PassLevel_Knife);
    GameManager::setScore(0);
    // Must come before setupGame, which picks the target by the stage.
    GameManager::setStage(1);
    GameManager::isGameOver = false;
    // A new run may show the revive panel again.
    usedAdContinue = false;
    if (isDebug) GameManager::setStage(cLevel);
    setupGame();
}

void GamePlayManager::setupGame() {
    // The target comes first, because the counter takes its number of knives from it.
    spawnCircle();
    if (KnifeCounter* counter = KnifeCounter::intance()) counter->setUpCounter(currentCircle ? currentCircle->totalKnife : 0);
    // Back to 0 before GenerateKnife starts, as that routine compares this count with the new
    // target's totalKnife.
    _totalSpawnKnife = 0;
    engine::trace::Event("knife_stage", {{"stage", GameManager::Stage()}, {"boss", GameManager::Stage() % 5 == 0}});
    StartCoroutine(GenerateKnife());
}

int GamePlayManager::TemplateIndexFor(int stage) const {
    const int n = static_cast<int>(circlePrefabs.size());
    if (n == 0) return -1;
    // Stages count from 1 and templates from 0: stage 3 takes template 2. A stage below 1 is
    // treated as 1.
    const int fixed = std::max(stage, 1) - 1;
    if (stage <= ReliveData::reliveCoin && fixed < n) return fixed;
    // Past the fixed run the draw leaves out the first eleven and the last template; a shorter
    // list than that draws from all of it.
    int lo = 11, hi = n - 1;
    // The upper end is left out of the draw. Twenty templates give 11 to 18; twelve give an empty
    // range (11 to 11), so all of 0 to 11 are drawn from.
    if (hi <= lo) lo = 0, hi = n;
    return engine::Random::Range(lo, hi);
}

void GamePlayManager::spawnCircle() {
    if (!circleSpawnPoint) return;
    const int s = GameManager::Stage();
    std::string path;
    // Every fifth stage is a boss stage, as long as there are boss targets to draw from.
    if (s % 5 == 0 && !BossPrefabs.empty()) {
        const Bosses& boss = BossPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(BossPrefabs.size())))];
        path = boss.BossPrefab;
        currentBossName = "Boss : " + engine::l10n::Translate("Kettrin/" + boss.Bossname);
        // The labels were last set when the stage changed, before this boss was drawn, so they are
        // refreshed for its name.
        UpdateLable();
    } else {
        if (s % 5 == 0) DebugUtil::Error("knife: no boss targets, a normal target stands in");
        const int index = TemplateIndexFor(s);
        if (index < 0) {
            DebugUtil::Error("knife: no target templates");
            return;
        }
        path = circlePrefabs[static_cast<size_t>(index)];
    }
    engine::GameObject* go =
        engine::World::Get().Instantiate(path, circleSpawnPoint->position(), engine::Quat(1, 0, 0, 0), circleSpawnPoint.get());
    if (!go) return;
    engine::Transform* t = go->transform();
    // The width is measured at scale 1 so that the factor below comes out right.
    t->setLocalScale({1, 1, 1});
    const float w = WorldWidth(go);
    // Makes the target fill a fixed share of the screen's width. A screen 5.625 wide, a share of
    // 0.5 and a picture 3 wide give 5.625 x 0.5 / 3 = 0.9375. An unknown width keeps scale 1.
    const float a = w > 0 ? GameManager::ScreenWidth() * circleWidthByScreen / w : 1;
    // Starts small, so that the tween lets the target pop up to its final size.
    t->setLocalScale({0.2f, 0.2f, 0.2f});
    tween::ScaleTo(t, a, 0.3f).SetEase(tween::Ease::OutBounce);
    currentCircle = go->GetComponent<Circle>();
}

engine::Routine GamePlayManager::GenerateKnife() {
    // Until the last knife has left the spawn point (stuck in a target or gone).
    while (KnifeSpawnPoint && KnifeSpawnPoint->childCount() > 0) co_await engine::NextFrame();
    engine::Transform* spawn = KnifeSpawnPoint.get();
    // Checked after the wait, since frames have passed and the spawn point or the target may be
    // gone.
    if (!spawn || !currentCircle) co_return;
    // The routine also starts after the last throw. With totalKnife at 5 it ends here once five
    // knives are out, and it hands out nothing after a game over.
    if (_totalSpawnKnife >= currentCircle->totalKnife || GameManager::isGameOver) co_return;
    ++_totalSpawnKnife;
    const std::string& path = GameManager::selectedKnifePrefab.empty() ? knifePrefab : GameManager::selectedKnifePrefab;
    // The knife appears 2 units below the spawn point and slides up to it in 0.1 seconds.
    const engine::Vec3 at = spawn->position() - engine::Vec3(0, 2, 0);
    engine::GameObject* go = engine::World::Get().Instantiate(path, at, engine::Quat(1, 0, 0, 0), spawn);
    if (!go) co_return;
    engine::Transform* t = go->transform();
    t->setLocalScale({1, 1, 1});
    const float h = WorldHeight(go);
    // The same reckoning as for the target, by height: the knife takes a fixed share of the
    // visible height.
    const float s = h > 0 ? GameManager::ScreenHeight() * knifeHeightByScreen / h : 1;
    t->setLocalScale({s, s, s});
    tween::LocalMoveYTo(t, 0, 0.1f);
    go->name = "Knife" + std::to_string(_totalSpawnKnife);
    currentKnife = go->GetComponent<Knife>();
}

void GamePlayManager::Throw() {
    // The thrown knife stays the current one until the next is handed out, so this stops a second
    // press from throwing it again.
    if (!currentKnife || currentKnife->isFire) return;
    if (KnifeCounter* counter = KnifeCounter::intance()) counter->setHitedKnife(_totalSpawnKnife);
    currentKnife->ThrowKnife();
    // The routine starts at once but waits until the thrown knife has left the spawn point.
    StartCoroutine(GenerateKnife());
}

void GamePlayManager::NextLevel() {
    // The old target and its knives go before setupGame builds the next ones.
    if (currentCircle) currentCircle->destroyMeAndAllKnives();
    const int old = GameManager::Stage();
    GameManager::setStage(old + 1);
    // The stage just finished decides first. After 5 the end banner plays and stage 6 follows;
    // after 4 the start banner plays and boss stage 5 follows; after 1, stage 2 comes 0.3 seconds
    // later without a banner. All three ways lead to setupGame.
    if (old % 5 == 0)
        StartCoroutine(BossBanner(bossFightEnd, &bossFightEndSounds));
    else if ((old + 1) % 5 != 0)
        Invoke("setupGame", 0.3f);
    else
        StartCoroutine(BossBanner(bossFightStart, &bossFightStartSounds));
}

engine::Routine GamePlayManager::BossBanner(engine::Handle<engine::GameObject> banner,
                                            const std::vector<std::shared_ptr<engine::AudioClip>>* clips) {
    if (banner) banner->SetActive(true);
    // The last clip is left out of the draw, unless it is the only one.
    if (!clips->empty()) {
        // Four clips draw from 0 to 2. With one clip the upper end is raised to 1, so the range is
        // not empty.
        const int hi = std::max(1, static_cast<int>(clips->size()) - 1);
        SoundManager::PlaySingle((*clips)[static_cast<size_t>(engine::Random::Range(0, hi))], 1);
    }
    co_await engine::WaitSeconds(2);
    if (banner) banner->SetActive(false);
    // The next target comes only once the banner has been hidden.
    setupGame();
}

void GamePlayManager::UpdateLable() {
    if (lblScore) lblScore->setText(std::to_string(GameManager::score()));
    const int stage = GameManager::Stage();
    const int pips = static_cast<int>(stageIcons.size());
    if (stage % 5 != 0) {
        if (lblStage) {
            lblStage->setText(StageText(stage));
            lblStage->setColor(stageIconNormalColor);
        }
        for (int i = 0; i < pips; ++i)
            if (auto* pip = stageIcons[static_cast<size_t>(i)].get()) {
                pip->gameObject()->SetActive(true);
                // Lights one pip per stage since the last boss: with five pips, stage 3 lights
                // three and stage 7 lights two. An empty list never gets here, so there is no
                // division by zero.
                pip->setColor(i < stage % pips ? stageIconActiveColor : stageIconNormalColor);
            }
    } else {
        for (int i = 0; i < pips; ++i)
            if (auto* pip = stageIcons[static_cast<size_t>(i)].get()) {
                // On a boss stage the last pip stands alone, in the active colour.
                pip->gameObject()->SetActive(i == pips - 1);
                if (i == pips - 1) pip->setColor(stageIconActiveColor);
            }
        if (lblStage) {
            lblStage->setColor(stageIconActiveColor);
            // Until spawnCircle has drawn the boss of this stage, this still holds the earlier
            // name.
            lblStage->setText(currentBossName);
        }
    }
}

void GamePlayManager::CheckCoin() {
    if (textCoinContent)
        textCoinContent->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {std::to_string(ReliveData::RevivePrice())}));
    if (textCoins) textCoins->setText(std::to_string(CoinEntity::Instance().coin));
    if (buttonRelive) buttonRelive->setInteractable(true);
}

void GamePlayManager::GameOver() {
    // Set before anything is shown: GenerateKnife hands out nothing while it is true, and a last
    // hit does not burst the target.
    GameManager::isGameOver = true;
    engine::trace::Event("knife_game_over",
                         {{"score", GameManager::score()}, {"stage", GameManager::Stage()}, {"panel", !usedAdContinue}});
    // Only OnShowAds sets this flag during play. After such a revive the next loss goes straight
    // to the result; a revive by coins or video leaves the flag alone, so the panel can come
    // again.
    if (usedAdContinue)
        showGameOverPopup();
    else
        currentShowingAdsPopup = StartCoroutine(showAdPopup());
}

// ---------------------------------------------------------------- revive panel

engine::Routine GamePlayManager::showAdPopup() {
    if (adsShowView) adsShowView->SetActive(true);
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowInterstitial();
    if (adSocreLbl) adSocreLbl->setText(std::to_string(GameManager::score()));
    SoundManager::TimerOn();
    if (!ReliveData::isRelive) {
        // Without that flag there is no countdown: the panel stays until a button's handler stops
        // this routine through StopAdPopup.
        for (;;) co_await engine::WaitSeconds(0.1f);
    }
    float fill = 1;
    if (adTimerImage) adTimerImage->setFillAmount(fill);
    for (;;) {
        co_await engine::WaitSeconds(0.1f);
        // A hundredth every 0.1 seconds empties the picture in about ten seconds.
        fill -= 0.01f;
        if (fill > 0) {
            if (adTimerImage) adTimerImage->setFillAmount(fill);
            continue;
        }
        // This routine ends here on its own: it must not be stopped from inside.
        currentShowingAdsPopup = {};
        CancleAdsShow();
        SoundManager::TimerOff();
        co_return;
    }
}

void GamePlayManager::StopAdPopup() {
    // An empty handle means that no countdown is running, so a repeated call does nothing.
    if (currentShowingAdsPopup) StopCoroutine(currentShowingAdsPopup);
    currentShowingAdsPopup = {};
}

void GamePlayManager::CancleAdsShow() {
    SoundManager::TimerOff();
    StopAdPopup();
    if (adsShowView) adsShowView->SetActive(false);
    // Giving up skips the result panel; the best score is still kept, in Load.
    BackToHome();
}

void GamePlayManager::OnRelive() {
    if (tipUI) tipUI->SetActive(true);
    // Shows the price with the player's coins in brackets: a price of 100 and 250 coins read
    // 100(250).
    const std::string offer = std::to_string(ReliveData::RevivePrice()) + "(" + std::to_string(CoinEntity::Instance().coin) + ")";
    engine::Handle<GamePlayManager> self(this);
    DelPositive confirm = [self] {
        if (!self) return;
        // Price and coins are read again on confirming, as both may have changed while the
        // question was open.
        const int price = ReliveData::RevivePrice();
        const int before = CoinEntity::Instance().coin;
        if (before < price) {
            EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                          LanguageDefine::Get(LanguageKey::LackCoin), DelPositive{});
            return;
        }
        CoinSystem::SubCoin(price);
        // Only a payment that really went through revives.
        if (CoinEntity::Instance().coin != before - price) {
            DebugUtil::Error("knife: the revive price was not paid");
            return;
        }
        if (self->tipUI) self->tipUI->SetActive(false);
        engine::trace::Event("knife_revive", {{"by", "coins"}, {"price", price}, {"score", GameManager::score()}});
        self->Relive();
    };
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {offer}), confirm,
                                  DelNegative{});
}

void GamePlayManager::OnFreeRevive() {
    auto* ads = Pellix::Ads::AdsManager::Instance();
    if (!ads) return;
    engine::Handle<GamePlayManager> self(this);
    ads->ShowVideo(
        [self] {
            // The video can end after the play scene has gone, so the manager is looked up through
            // its handle.
            if (!self) return;
            engine::trace::Event("knife_revive", {{"by", "video"}, {"score", GameManager::score()}});
            self->Relive();
        },
        engine::Handle<engine::Object>(this));
}

void GamePlayManager::Relive() {
    ReliveData::DoubleReliveTime();
    doneWatchingAd = false;
    SoundManager::TimerOff();
    SoundManager::Button();
    // The countdown has to end here; running out during the ad, it would send the player home.
    StopAdPopup();
    SDKConroller::Instance()->ShowPopupAdOrVideo(true, {}, {});
    doneWatchingAd = true;
    AdShowSucessfully();
    // Brings the price and the coins on the panel up to date for the next loss.
    CheckCoin();
}

void GamePlayManager::OnShowAds() {
    doneWatchingAd = false;
    SoundManager::TimerOff();
    SoundManager::Button();
    // Makes this revive the last one offered: the next game over shows the result at once.
    usedAdContinue = true;
    StopAdPopup();
    SDKConroller::Instance()->ShowPopupAdOrVideo(true, {}, {});
    doneWatchingAd = true;
    engine::trace::Event("knife_revive", {{"by", "ad"}, {"score", GameManager::score()}});
    AdShowSucessfully();
}

void GamePlayManager::OnLoadADSFinished() {
    LoadAdsFinished* hand = LoadAdsFinished::instance();
    if (!hand) return;
    engine::Handle<GamePlayManager> self(this);
    // Everything below runs only when the callback arrives, not when the button is pressed.
    hand->InitAd([self] {
        if (!self) return;
        if (self->buttonFreeRevive) self->buttonFreeRevive->setInteractable(false);
        // From now on showAdPopup runs its countdown instead of waiting without end.
        ReliveData::isRelive = true;
        self->doneWatchingAd = false;
        SoundManager::TimerOff();
        SoundManager::Button();
        self->StopAdPopup();
        SDKConroller::Instance()->ShowPopupAdOrVideo(true, {}, {});
        self->doneWatchingAd = true;
        self->AdShowSucessfully();
    });
}

void GamePlayManager::AdShowSucessfully() {
    doneWatchingAd = true;
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Ad_Knife_Recovery);
    if (adsShowView) adsShowView->SetActive(false);
    // The lost knife does not count against the target. If it was the fourth, the count drops to 3
    // and the next knife handed out is the fourth again.
    --_totalSpawnKnife;
    // Must be cleared before GenerateKnife gets to its check, or it would hand out no knife.
    GameManager::isGameOver = false;
    if (KnifeCounter* counter = KnifeCounter::intance()) counter->setHitedKnife(_totalSpawnKnife);
    // Otherwise the lost knife still fades under the spawn point, and the knife routine of the
    // fatal throw hands out the next knife once it is gone.
    if (KnifeSpawnPoint && KnifeSpawnPoint->childCount() == 0) StartCoroutine(GenerateKnife());
}

void GamePlayManager::OnFinishWatchTv() {
    // Matters only after OnShowAds; the other ways to revive do not set this flag.
    if (!usedAdContinue) return;
    doneWatchingAd = true;
    AdShowSucessfully();
}

void GamePlayManager::OnNotFinishWatchTv() {
    // An ad already counted as watched is not taken back by a late report, so a run that goes on
    // is not ended.
    if (!usedAdContinue || doneWatchingAd) return;
    if (adsShowView) adsShowView->SetActive(false);
    usedAdContinue = false;
    showGameOverPopup();
}

void GamePlayManager::showGameOverPopup() {
    const int score = GameManager::score();
    // The draw gives 0 to 9 and eight of the ten values pass, so a score above 25 brings an ad in
    // about 80 percent of cases. Lower scores never draw.
    if (score > 25 && engine::Random::Range(0, 10) <= 7) SDKConroller::Instance()->ShowPopupAdOrVideo(false, {}, {});
    if (gameOverView) gameOverView->SetActive(true);
    if (gameOverSocreLbl) gameOverSocreLbl->setText(std::to_string(score));
    if (gameOverStageLbl) gameOverStageLbl->setText(StageText(GameManager::Stage()));
    // Runs before the trace below, so the best score reported there already includes this run.
    const bool best = GameManager::KeepBest();
    if (newBestScore) newBestScore->SetActive(best);
    engine::trace::Event("knife_result", {{"score", score}, {"stage", GameManager::Stage()}, {"best", GameManager::HighScore()}});
}

// ---------------------------------------------------------------- buttons

void GamePlayManager::Load(E_SceneType scene) {
    // Every way out of the play scene ends the run (giving up, the countdown's end, home, play
    // again): the run is compared with the best before it goes.
    GameManager::KeepBest();
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(scene, true);
    else
        DebugUtil::Error("从_Init场景启动");
}

void GamePlayManager::RestartGame() {
    SoundManager::Button();
    Load(E_SceneType::KnifeGame);
}

void GamePlayManager::BackToHome() {
    SoundManager::Button();
    Load(E_SceneType::KnifeHome);
}

void GamePlayManager::OpenShop() {
    SoundManager::Button();
    if (EventMgr* hub = EventMgr::Instance.get()) hub->SendEvent(EventDefine::Knife_ShowShopUI);
}

void GamePlayManager::Bind(engine::ui::Button* button, void (GamePlayManager::*handler)()) {
    if (!button) return;
    engine::Handle<GamePlayManager> self(this);
    subs_.Bind(button, button->onClick, [self, handler] {
        // Calls the handler on the manager only while it still exists, so a late click does
        // nothing.
        if (self) (self.get()->*handler)();
    });
}

// This button and the two below only play the click sound.
void GamePlayManager::FBClick() { SoundManager::Button(); }
void GamePlayManager::ShareClick() { SoundManager::Button(); }
void GamePlayManager::SettingClick() { SoundManager::Button(); }

}  // namespace Knife
