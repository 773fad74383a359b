/*
 * Shows the result of a finished game and keeps the best score in Prefs. SetScore is the entry
 * point: it runs Init, compares the score with the stored best, saves a better one and fills in
 * the labels. Missing children are skipped, so a partial panel still works.
 */
#include "games/snake_blocks/older/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/older/GameMgrSnake.h"

namespace MiniGames::Snake {

// A negative stored value is logged and read as 0, so any positive score can replace it.
int32_t Utils::GetBestScore() {
    const int stored = engine::Prefs::GetInt(PLAYER_PREFS_BEST_SCORE, 0);
    if (stored >= 0) return stored;
    DebugUtil::Error(std::string(PLAYER_PREFS_BEST_SCORE) + " out of range (" + std::to_string(stored) + "), read as 0");
    return 0;
}

namespace {
// Gives null if either the child or the component is absent; callers test for it.
template <class T>
T* Child(engine::Transform* parent, const char* name) {
    engine::Transform* t = parent->Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void UIPlayAgain::Init() {
    // SetScore calls this every time; without the guard each call would add another listener, and
    // one click would restart the game several times.
    if (_hasInit) return;
    _hasInit = true;
    if (auto* home = Child<engine::ui::Button>(transform(), "ButtonHome"))
        home->onClick.AddListener([] {
            if (SceneMgr* scenes = SceneMgr::Instance()) scenes->LoadSceneAsync(E_SceneType::Hall, true);
        });
    if (auto* again = Child<engine::ui::Button>(transform(), "ButtonPlayAgain"))
        again->onClick.AddListener([] {
            // The manager is looked up at the click, not captured, so the listener holds no
            // pointer that could go stale.
            if (GameMgrSnake* gm = GameMgrSnake::Instance()) gm->ReStartGame();
        });
    if (engine::Transform* t = transform()->Find("GoScoreCurrent")) _goScoreCurrent = t->gameObject();
    if (engine::Transform* t = transform()->Find("GoHighScore")) _goScoreHigh = t->gameObject();
    _labelScoreCurrent = Child<engine::ui::Text>(transform(), "TextScore");
    _labelScoreHigh = Child<engine::ui::Text>(transform(), "TextHighScore");
    _labelOverHead = Child<engine::ui::Text>(transform(), "TextOverHead");
    _highScore = Utils::GetBestScore();
    if (_labelScoreHigh)
        _labelScoreHigh->setText(
            LanguageDefine::Format(engine::l10n::Translate("历史最高得分:{0}"), {std::to_string(_highScore)}));
}

void UIPlayAgain::SetScore(int32_t score) {
    Init();
    _highScore = Utils::GetBestScore();
    // Strictly less: equalling a best of 50 shows the ordinary heading and writes nothing.
    const bool newBest = _highScore < score;
    if (newBest) {
        // Updated before the labels are filled, so a new best shows itself as the highest score.
        _highScore = score;
        engine::Prefs::SetInt(Utils::PLAYER_PREFS_BEST_SCORE, score);
        engine::Prefs::Save();
    }
    if (_goScoreHigh) _goScoreHigh->SetActive(newBest);
    if (_goScoreCurrent) _goScoreCurrent->SetActive(!newBest);
    if (_labelScoreCurrent) _labelScoreCurrent->setText(std::to_string(score));
    if (_labelScoreHigh)
        _labelScoreHigh->setText(
            LanguageDefine::Format(engine::l10n::Translate("历史最高得分:{0}"), {std::to_string(_highScore)}));
    if (_labelOverHead) {
        _labelOverHead->setText(
            LanguageDefine::Format(engine::l10n::Translate("超越了小伙伴"), {GetOverHeadPercent(score)}));
        // The percentage appears from a score of 10, where the curve gives about 7.2.
        _labelOverHead->gameObject()->SetActive(score > 9);
    }
}

std::string UIPlayAgain::GetOverHeadPercent(int32_t score) {
    // Scores up to 7 fall below the curve's zero (and 0 would be minus infinity): they beat nobody.
    double v = (std::log(static_cast<double>(std::max(score, 0))) * 0.274 - 0.559) * 100.0;
    if (!std::isfinite(v) || v < 0) v = 0;
    return engine::text::FormatNumber(std::min(v, 99.9), "0.0");
}

}  // namespace MiniGames::Snake
