#pragma once
// The turret game's screens: the HUD (bricks destroyed, best, coins, the sound switch) and the
// game-over screen (score, best, play again, home). Presses go on as events to the game.
#include <cstdint>
#include <functional>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace Brevan::Vorta {

class UIManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> gameOver, hud;
    engine::Handle<engine::ui::Text> gameOverCurrentScore, gameOverBestScore, hudCurrentScore, hudBestScore, hudCoins;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means sound off
    std::function<void()> PlayButtonClicked, WatchAdButtonClicked, ShopButtonClicked, RateButtonClicked,
        ReplayButtonClicked, MainMenuButtonClicked;

    void SetHUDCurrentScore(int32_t score);
    void SetHUDBestScore(int32_t best);
    void SetHUDCoins(int32_t coins);
    // "最高分 " and the number, in the current language.
    void SetGameOverBestScore(int32_t best);
    void SetGameOverCurrentScore(int32_t score);
    void DisplayHUD(bool show);
    void DisplayGameOver(bool show);

    void OnPlayButton() { Raise(PlayButtonClicked); }
    void OnWatchAdButton() { Raise(WatchAdButtonClicked); }
    void OnShopButton() { Raise(ShopButtonClicked); }
    void OnRateButton() { Raise(RateButtonClicked); }
    void OnReplayButton() { Raise(ReplayButtonClicked); }
    void OnMainMenuButton() { Raise(MainMenuButtonClicked); }

    void Start() override;

private:
    static void Raise(const std::function<void()>& f) {
        if (f) f();
    }
    Subscriptions subs_;
};

}  // namespace Brevan::Vorta
