/*
 * Puts a hop run's result on the play-again panel. SetScore compares the run with the stored best,
 * writes only an improvement and then fills the labels. Start looks up the two video objects that
 * Update resets each frame; one that is not found is skipped.
 */
#include "games/hop/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/hop/GameMgr.h"

namespace MiniGamesJump {

void UIPlayAgain::Start() {
    if (engine::Transform* t = transform()->Find("ImageVideoBg/ImageLoadAd")) ImageLoadAd = t->gameObject();
    if (engine::Transform* t = transform()->Find("ImageVideoBg/ButtonFreeRevive"))
        ButtonFreeRevive = t->gameObject()->GetComponent<engine::ui::Button>();
}

void UIPlayAgain::Update() {
    if (ImageLoadAd && ImageLoadAd->activeSelf()) ImageLoadAd->SetActive(false);
    if (ButtonFreeRevive && !ButtonFreeRevive->interactable()) ButtonFreeRevive->setInteractable(true);
}

int32_t UIPlayAgain::StoredHighScore() {
    const int stored = engine::Prefs::GetInt(kHighScoreKey, 0);
    if (stored >= 0) return stored;
    DebugUtil::Error("Jump_HighScore out of range (" + std::to_string(stored) + "), read as 0");
    return 0;
}

void UIPlayAgain::SetScore(int32_t score) {
    _highScore = StoredHighScore();
    // An equal score is no new best and writes nothing.
    const bool newBest = _highScore < score;
    if (newBest) {
        engine::Prefs::SetInt(kHighScoreKey, score);
        _highScore = score;
    }
    ShowScoreLabels(score, _highScore, newBest, 9);
    if (_labelTips) {
        _labelTips->setText(engine::l10n::Translate("Quorrit//提示"));
        _labelTips->gameObject()->SetActive(true);
    }
}

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    const float s = static_cast<float>(std::max(score, 0));
    // A score of 16 gives 2 x 21 = 42.0, while 625 gives 5 x 21 = 105 and is held at 99.9. The
    // score is raised to at least 0 first, as a fractional power of a negative number is not a
    // number.
    const float p = std::min(std::pow(s, 0.25f) * 0.21f * 100.0f, 99.9f);
    return engine::text::FormatNumber(static_cast<double>(p), "0.0");
}

void UIPlayAgain::OnRestartBtnClick() {
    if (GameMgr* gm = GameMgr::Instance()) gm->ReStartGame();
    ReliveData::isRelive = false;
}

}  // namespace MiniGamesJump
