/*
 * Puts figures into the HUD, shows or hides the screens and ties the sound switch to the sound
 * setting. Each piece is optional: where its handle is empty, the call does nothing.
 */
#include "games/template_ball/utils/GameScreens.h"

#include <string>

#include "core/sound/SoundMgr.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Brevan::Utils {

void GameScreens::ShowFirstScreens(bool hudShown) {
    DisplayGameOver(false);
    DisplayHUD(hudShown);
    if (engine::ui::Toggle* toggle = SoundToggle.get()) {
        // The switch is on when sound is off, hence the negation here and in the handler. Setting
        // it without notifying keeps this first display from writing the setting back.
        toggle->SetIsOnWithoutNotify(!TolvaneFrameWork::SoundMgr::Sound());
        subs_.Bind(toggle, toggle->onValueChanged, [](bool on) { TolvaneFrameWork::SoundMgr::SetSound(!on); });
    }
}

void GameScreens::SetHUDCurrentScore(int32_t score) {
    if (hudCurrentScore) hudCurrentScore->setText(std::to_string(score));
}

void GameScreens::SetHUDBestScore(int32_t best) {
    if (hudBestScore) hudBestScore->setText(std::to_string(best));
}

void GameScreens::SetHUDCoins(int32_t coins) {
    if (hudCoins) hudCoins->setText(std::to_string(coins));
}

void GameScreens::DisplayHUD(bool show) {
    if (hud) hud->SetActive(show);
}

void GameScreens::DisplayGameOver(bool show) {
    if (gameOver) gameOver->SetActive(show);
}

}  // namespace Brevan::Utils
