#pragma once
// The screens of the ball-and-shapes game: the play HUD (score, best, sound switch, speed-up
// label), the game-over panel on the shared play-again base, the stored best score and the aim
// hint shown before the first shot.
#include <cstdint>
#include <functional>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "hall/playagain/UIPlayAgainBase.h"

namespace engine::ui {
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace MiniGamesBall {

class UIManager;

class UIPlayAgain : public UIPlayAgainBase {
public:
    int32_t _highScore = 0;
    engine::Handle<UIManager> _uiMgr;

    void SetScore(int32_t score) override;
    void SetGameOverScore(int32_t score, int32_t bestScore);
    std::string GetOverHeadPercent(int32_t score) override;
    // The beat-percent figure: sqrt(score) x 0.7, at most 99.9, one decimal.
    static std::string OverHeadPercent(int32_t score);

protected:
    void OnInit() override;
    void OnRestartBtnClick() override;

private:
    UIManager* Mgr();
};

class UIManager : public engine::Component {
public:
    // ---- scene
    engine::Handle<engine::GameObject> gameOver;
    engine::Handle<engine::GameObject> hud;
    engine::Handle<engine::ui::Text> hudCurrentScore;
    engine::Handle<engine::ui::Text> hudBestScore;
    std::function<void()> PlayButtonClicked, WatchAdButtonClicked, ShopButtonClicked, RateButtonClicked,
        ReplayButtonClicked, MainMenuButtonClicked, OnButtonSpeedClicked;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means muted
    engine::Handle<engine::GameObject> _goBtnSpeed;
    engine::Handle<engine::GameObject> _goLabelSpeeding;
    engine::Handle<UIPlayAgain> _uiPlayAgain;

    void DisplayGameOver(bool show);
    void DisplayHUD(bool show);
    void DisplayTitlecard(bool) {}
    void SetHUDCurrentScore(int32_t score);
    void SetHUDBestScore(int32_t best);
    void SetGameOverScore(int32_t score, int32_t bestScore);
    void ShowSpeedBtn(bool show);
    void ShowSpeedingText(bool show);
    void OnPlayButton() { Run(PlayButtonClicked); }
    void OnWatchAdButton() { Run(WatchAdButtonClicked); }
    void OnShopButton() { Run(ShopButtonClicked); }
    void OnRateButton() { Run(RateButtonClicked); }
    void OnReplayButton() { Run(ReplayButtonClicked); }
    void OnMainMenuButton() { Run(MainMenuButtonClicked); }
    void OnBtnSpeedClick() { Run(OnButtonSpeedClicked); }

    void Awake() override;
    void Start() override;

private:
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
    Subscriptions subs_;
};

// The stored best score.
struct Utils {
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = "Quib_BEST_SCORE";
    // 0 when absent; a stored value below 0 is damaged: 0, with a log line.
    static int32_t GetBestScore();
    // A stored value as the game takes it: below 0 is damaged and counts as 0 (with a log line).
    static int32_t Checked(int stored);
    // Stores and saves only a score above the stored one.
    static void SetBestScore(int32_t score);
};

}  // namespace MiniGamesBall

// The aim hint: the line swings between -30 and 30 degrees and the hand slides from side to side.
class UIGuide : public engine::Component {
public:
    engine::Handle<engine::Transform> _transLine, _transHand;
    void Awake() override;
    void OnEnable() override;
};
