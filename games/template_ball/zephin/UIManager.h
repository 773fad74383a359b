#pragma once
// The ball-and-bricks game's screens: the HUD (turn, best, coins, the pull-to-aim tip, the
// speed-up mark, the sound switch) and the game-over screen with its play-again panel. It only
// shows values and hands the buttons' presses on as events; the game manager decides.
#include <cstdint>
#include <functional>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace Brevan::Zephin {

class UIPlayAgain;

class UIManager : public engine::Component {
public:
    // ---- scene
    engine::Handle<engine::GameObject> gameOver;  // carries the play-again panel
    engine::Handle<engine::GameObject> hud;
    engine::Handle<engine::ui::Text> hudCurrentScore, hudBestScore, hudCoins;
    engine::Handle<engine::ui::Text> LabelTutorl;
    engine::Color _colorTutorlOri{0.59607846f, 0.59607846f, 0.59607846f, 1};
    engine::Handle<engine::GameObject> _goSpeedUp;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means sound off
    engine::Handle<UIPlayAgain> _uiPlayAgain;
    std::function<void()> PlayButtonClicked, WatchAdButtonClicked, ShopButtonClicked, RateButtonClicked,
        ReplayButtonClicked, MainMenuButtonClicked;

    void SetHUDCurrentScore(int32_t score);
    void SetHUDBestScore(int32_t best);
    void SetHUDCoins(int32_t coins);
    void DisplayHUD(bool show);
    void DisplayGameOver(bool show);
    // Shown: the tip in its grey at full strength. Hidden: it fades out over 0.3 s.
    void ShowTutorl(bool show);
    void ShowSpeedUp(bool show);

    void OnPlayButton() { Raise(PlayButtonClicked); }
    void OnWatchAdButton() { Raise(WatchAdButtonClicked); }
    void OnShopButton() { Raise(ShopButtonClicked); }
    void OnRateButton() { Raise(RateButtonClicked); }
    void OnReplayButton() { Raise(ReplayButtonClicked); }
    void OnMainMenuButton() { Raise(MainMenuButtonClicked); }

    void Awake() override;
    void Start() override;

private:
    static void Raise(const std::function<void()>& f) {
        if (f) f();
    }
    Subscriptions subs_;
};

}  // namespace Brevan::Zephin
