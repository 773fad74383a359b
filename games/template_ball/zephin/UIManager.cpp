#include "games/template_ball/zephin/UIManager.h"

#include <string>

#include "core/helpers/MethodExtension.h"
#include "core/sound/SoundMgr.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/template_ball/zephin/UIPlayAgain.h"

namespace Brevan::Zephin {

void UIManager::Awake() {
    if (gameOver) _uiPlayAgain = MethodExtension::GetOrAddComponent<UIPlayAgain>(gameOver.get());
}

void UIManager::Start() {
    if (_uiPlayAgain) _uiPlayAgain->Init();
    DisplayGameOver(false);
    DisplayHUD(false);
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

void UIManager::DisplayHUD(bool show) {
    if (hud) hud->SetActive(show);
}

void UIManager::DisplayGameOver(bool show) {
    if (gameOver) gameOver->SetActive(show);
}

void UIManager::ShowTutorl(bool show) {
    engine::ui::Text* label = LabelTutorl.get();
    if (!label) return;
    engine::tween::Kill(label);
    if (show) {
        label->setColor(_colorTutorlOri);
        label->gameObject()->SetActive(true);
    } else {
        engine::tween::FadeTo(label, 0, 0.3f, this);
    }
}

void UIManager::ShowSpeedUp(bool show) {
    if (_goSpeedUp) _goSpeedUp->SetActive(show);
}

}  // namespace Brevan::Zephin
