/*
 * Gives the play-again panel its score, best score and beat percent, and turns the restart button
 * into a new ready state.
 */
#include "games/tower/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "games/tower/GameManager.h"

namespace MiniGames::Tower {

void UIPlayAgain::OnInit() {
    if (GameManager* gm = GameManager::Instance()) _highScore = gm->bestScore;
    if (_labelTips) _labelTips->gameObject()->SetActive(false);
}

void UIPlayAgain::OnRestartBtnClick() {
    if (GameManager* gm = GameManager::Instance()) gm->onGameReadyAction();
}

void UIPlayAgain::SetScore(int32_t score) {
    // Equalling the best does not count as a new one.
    const bool newBest = _highScore < score;
    if (newBest) _highScore = score;
    ShowScoreLabels(score, _highScore, newBest, 9);
}

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    // Scores up to 7 fall below the curve's zero (and 0 would be minus infinity): they beat nobody.
    double v = (std::log(static_cast<double>(std::max(score, 0))) * 0.274 - 0.559) * 100.0;
    if (!std::isfinite(v) || v < 0) v = 0;
    // A score of 100 gives 4.605 * 0.274 - 0.559 = 0.703, shown as 70.3; from about 295 upwards
    // the cap applies.
    v = std::min(v, 99.9);
    return engine::text::FormatNumber(v, "0.0");
}

}  // namespace MiniGames::Tower
