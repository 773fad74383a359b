#pragma once
// The knife game's stage loop (scene "KnifeGame"): a target per stage, the stage's knives handed
// out one at a time and thrown by a press on the play field (not on a button, and not while a
// panel covers the field), the target's burst and the next stage, a boss with
// banners every fifth stage; after a strike the revive panel (coins, video, ad continue) or the
// result popup.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/Subscription.h"
#include "core/scenes/SceneType.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/knife/Circle.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Knife {

class Knife;

class GamePlayManager : public engine::Component {
public:
    static GamePlayManager* instance() { return instance_.get(); }

    // ---- scene values
    engine::Handle<engine::ui::Text> textVideoContent, textCoinContent, textCoins;
    engine::Handle<engine::GameObject> tipUI;  // the scene's message box
    std::vector<std::string> circlePrefabs;    // target templates of the normal stages
    std::vector<Bosses> BossPrefabs;
    engine::Handle<engine::Transform> circleSpawnPoint;
    float circleWidthByScreen = 0.5f;
    std::string knifePrefab;  // the default knife template
    engine::Handle<engine::Transform> KnifeSpawnPoint;
    float knifeHeightByScreen = 0.1f;
    std::string ApplePrefab;
    engine::Handle<engine::ui::Text> lblScore, lblStage;
    std::vector<engine::Handle<engine::ui::Image>> stageIcons;  // the last stands for the boss
    engine::Color stageIconActiveColor = engine::Color::White(), stageIconNormalColor = engine::Color::Gray();
    engine::Handle<engine::GameObject> bossFightStart, bossFightEnd;
    std::vector<std::shared_ptr<engine::AudioClip>> bossFightStartSounds, bossFightEndSounds;
    engine::Handle<engine::GameObject> adsShowView;  // the revive panel
    engine::Handle<engine::ui::Image> adTimerImage;
    engine::Handle<engine::ui::Text> adSocreLbl;
    engine::Handle<engine::GameObject> gameOverView;  // the result popup
    engine::Handle<engine::ui::Text> gameOverSocreLbl, gameOverStageLbl;
    engine::Handle<engine::GameObject> newBestScore;
    engine::Handle<engine::GameObject> shopView;  // the knife shop's panel, opened over play
    int32_t cLevel = 1;
    bool isDebug = false;
    engine::Handle<engine::ui::Button> buttonRelive, buttonFreeRevive;

    // ---- run state
    std::string currentBossName;
    engine::Handle<Circle> currentCircle;
    engine::Handle<Knife> currentKnife;
    bool usedAdContinue = false;
    bool doneWatchingAd = false;
    engine::Coroutine currentShowingAdsPopup;
    int32_t totalSpawnKnife() const { return _totalSpawnKnife; }
    void setTotalSpawnKnife(int32_t v) { _totalSpawnKnife = v; }

    // ---- the loop
    void startGame();
    void setupGame();
    void spawnCircle();
    engine::Routine GenerateKnife();
    // The current knife thrown (what a press does).
    void Throw();
    // A press that throws: one that did not begin on a widget, while no panel (revive, result,
    // shop, message box) covers the play field.
    bool PressPlays() const;
    void NextLevel();
    void GameOver();
    void UpdateLable();
    void CheckCoin();

    // ---- revive panel and result popup
    engine::Routine showAdPopup();
    void CancleAdsShow();
    void OnRelive();
    void OnFreeRevive();
    void OnShowAds();
    void Relive();
    void AdShowSucessfully();
    void OnFinishWatchTv();
    void OnNotFinishWatchTv();
    void HandleRewardBasedVideoClosed() { OnNotFinishWatchTv(); }
    void OnLoadADSFinished();
    void showGameOverPopup();

    // ---- buttons
    void RestartGame();
    void BackToHome();
    void OpenShop();
    void FBClick();
    void ShareClick();
    void SettingClick();

    // A button of the scene runs one of the handlers above (held until this goes).
    void Bind(engine::ui::Button* button, void (GamePlayManager::*handler)());

    // The template index of a normal stage, drawn where the stage is past the fixed run.
    int TemplateIndexFor(int stage) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<GamePlayManager> instance_;
    engine::Routine BossBanner(engine::Handle<engine::GameObject> banner,
                               const std::vector<std::shared_ptr<engine::AudioClip>>* clips);
    void StopAdPopup();
    void Load(E_SceneType scene);
    int32_t _totalSpawnKnife = 0;
    Subscriptions subs_;
};

}  // namespace Knife
