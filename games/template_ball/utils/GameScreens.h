#pragma once
// What both games' screen managers share: the HUD's figures, the HUD and the game-over screen
// shown or hidden, the sound switch tied to the stored sound setting, and the buttons' presses
// handed on as events to the game. Each game's manager adds its own screens and chooses at its
// start what shows first.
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

namespace Brevan::Utils {

class GameScreens : public engine::Component {
public:
    engine::Handle<engine::GameObject> gameOver;
    engine::Handle<engine::GameObject> hud;
    engine::Handle<engine::ui::Text> hudCurrentScore, hudBestScore, hudCoins;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means sound off
    std::function<void()> PlayButtonClicked, WatchAdButtonClicked, ShopButtonClicked, RateButtonClicked,
        ReplayButtonClicked, MainMenuButtonClicked;

    void SetHUDCurrentScore(int32_t score);
    void SetHUDBestScore(int32_t best);
    void SetHUDCoins(int32_t coins);
    void DisplayHUD(bool show);
    void DisplayGameOver(bool show);

    void OnPlayButton() { Raise(PlayButtonClicked); }
    void OnWatchAdButton() { Raise(WatchAdButtonClicked); }
    void OnShopButton() { Raise(ShopButtonClicked); }
    void OnRateButton() { Raise(RateButtonClicked); }
    void OnReplayButton() { Raise(ReplayButtonClicked); }
    void OnMainMenuButton() { Raise(MainMenuButtonClicked); }

protected:
    // The game-over screen hidden, the HUD as asked, the sound switch showing the setting.
    void ShowFirstScreens(bool hudShown);

private:
    static void Raise(const std::function<void()>& f) {
        if (f) f();
    }
    Subscriptions subs_;
};

}  // namespace Brevan::Utils
