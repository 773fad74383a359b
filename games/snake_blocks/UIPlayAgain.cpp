/*
 * Settles the stored best before the labels are shown, so a new record appears as the best at
 * once, and turns a score into a percentage text.
 */
#include "games/snake_blocks/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

void UIPlayAgain::SetScore(int32_t score) {
    _highScore = GameController::StoredBestScore();
    // A score equal to the best is no new best.
    const bool newBest = _highScore < score;
    if (newBest) {
        _highScore = score;
        engine::Prefs::SetInt(GameController::kBestScoreKey, score);
    }
    ShowScoreLabels(score, _highScore, newBest, 9);
    if (_labelTips) {
        _labelTips->setText(engine::l10n::Translate("Snake//提示"));
        _labelTips->gameObject()->SetActive(true);
    }
}

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    const float s = static_cast<float>(std::max(score, 0));
    // The clamp above keeps pow away from negative bases, which would give NaN. Score 0 gives
    // "0.0", 100 gives about 36.8, and 1500 would pass 100 and is held at 99.9.
    const float p = std::min(std::pow(s, 0.38f) * 0.064f * 100.0f, 99.9f);
    return engine::text::FormatNumber(static_cast<double>(p), "0.0");
}

void UIPlayAgain::OnRestartBtnClick() {
    if (GameController* gc = GameController::Instance()) gc->ContinueGame();
}

}  // namespace MiniGames::Snake2
