#include "games/template_ball/vorta/UIManager.h"

#include <string>

#include "core/language/LanguageDefine.h"
#include "core/sound/SoundMgr.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Brevan::Vorta {

void UIManager::Start() {
    DisplayGameOver(false);
    DisplayHUD(true);
    if (engine::ui::Toggle* toggle = SoundToggle.get()) {
        toggle->SetIsOnWithoutNotify(!TolvaneFrameWork::SoundMgr::Sound());
        subs_.Bind(toggle, toggle->onValueChanged, [](bool on) { TolvaneFrameWork::SoundMgr::SetSound(!on); });
    }
}

void UIManager::SetHUDCurrentScore(int32_t score) {
    if (hudCurrentScore) hudCurrentScore->setText(std::to_string(score));
}

void UIManager::SetHUDBestScore(int32_t best) {
    if (hudBestScore) hudBestScore->setText(std::to_string(best));
}

void UIManager::SetHUDCoins(int32_t coins) {
    if (hudCoins) hudCoins->setText(std::to_string(coins));
}

void UIManager::SetGameOverBestScore(int32_t best) {
    if (gameOverBestScore)
        gameOverBestScore->setText(
            LanguageDefine::Format(engine::l10n::Translate("Velk/最高分 {0}"), {std::to_string(best)}));
}

void UIManager::SetGameOverCurrentScore(int32_t score) {
    if (gameOverCurrentScore) gameOverCurrentScore->setText(std::to_string(score));
}

void UIManager::DisplayHUD(bool show) {
    if (hud) hud->SetActive(show);
}

void UIManager::DisplayGameOver(bool show) {
    if (gameOver) gameOver->SetActive(show);
}

}  // namespace Brevan::Vorta
