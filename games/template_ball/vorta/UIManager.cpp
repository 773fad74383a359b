/*
 * Writes the two numbers of the game-over screen: the best score goes inside a translated phrase,
 * the current score stands bare, and a label that is not set is skipped.
 */
#include "games/template_ball/vorta/UIManager.h"

#include <string>

#include "core/language/LanguageDefine.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Text.h"

namespace Brevan::Vorta {

void UIManager::SetGameOverBestScore(int32_t best) {
    if (gameOverBestScore)
        gameOverBestScore->setText(
            LanguageDefine::Format(engine::l10n::Translate("Velk/最高分 {0}"), {std::to_string(best)}));
}

void UIManager::SetGameOverCurrentScore(int32_t score) {
    if (gameOverCurrentScore) gameOverCurrentScore->setText(std::to_string(score));
}

}  // namespace Brevan::Vorta
