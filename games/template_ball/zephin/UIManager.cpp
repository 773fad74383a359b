/*
 * Puts the play-again panel on the game-over screen when waking, sets it up before the first
 * screens are shown, and switches two HUD hints.
 */
#include "games/template_ball/zephin/UIManager.h"

#include <string>

#include "core/helpers/MethodExtension.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "games/template_ball/zephin/UIPlayAgain.h"

namespace Brevan::Zephin {

void UIManager::Awake() {
    if (gameOver) _uiPlayAgain = MethodExtension::GetOrAddComponent<UIPlayAgain>(gameOver.get());
}

void UIManager::Start() {
    if (_uiPlayAgain) _uiPlayAgain->Init();
    ShowFirstScreens(false);
}

void UIManager::ShowTutorl(bool show) {
    engine::ui::Text* label = LabelTutorl.get();
    if (!label) return;
    // A fade still running would go on lowering the alpha after the tip's colour is restored.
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
