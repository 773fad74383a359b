/*
 * Keeps the stored best score and drives the HUD, the game-over panel and the moving aim hint.
 * UIManager finds its parts in Awake, then in Start initialises the panel, hides both screens and
 * ties the mute switch to the sound setting. Button presses leave through its callback members,
 * and the panel's restart button takes the same way by looking up the UIManager above it. Scene
 * parts are tested before use, so a screen without one of them simply shows less.
 */
#include "games/ball_shapes/UIManager.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "core/helpers/MethodExtension.h"
#include "core/language/LanguageDefine.h"
#include "core/sound/SoundMgr.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace MiniGamesBall {

// ---------------------------------------------------------------- Utils
int32_t Utils::GetBestScore() { return Checked(engine::Prefs::GetInt(PLAYER_PREFS_BEST_SCORE, 0)); }

// Negative values are replaced only in the result; the stored number stays as it is until a higher
// score is written.
int32_t Utils::Checked(int v) {
    if (v < 0) {
        DebugUtil::Warning(std::string("damaged ") + PLAYER_PREFS_BEST_SCORE + " " + std::to_string(v) + ": read as 0");
        return 0;
    }
    return v;
}

void Utils::SetBestScore(int32_t score) {
    // Compared with the checked value, so a stored -5 counts as 0: a score of 0 writes nothing, a
    // score of 1 replaces it. Equal scores cause no write.
    if (score <= GetBestScore()) return;
    engine::Prefs::SetInt(PLAYER_PREFS_BEST_SCORE, score);
    engine::Prefs::Save();
}

// ---------------------------------------------------------------- UIPlayAgain
UIManager* UIPlayAgain::Mgr() {
    // The search starts at the parent and the result is cached; while nothing is found, each call
    // tries again.
    if (!_uiMgr)
        if (engine::Transform* p = transform()->parent()) _uiMgr = p->gameObject()->GetComponentInParent<UIManager>();
    return _uiMgr.get();
}

void UIPlayAgain::OnInit() {
    if (_labelTips) _labelTips->gameObject()->SetActive(false);
}

void UIPlayAgain::OnRestartBtnClick() {
    if (UIManager* m = Mgr()) m->OnReplayButton();
}

void UIPlayAgain::SetGameOverScore(int32_t score, int32_t bestScore) {
    // Must be set before SetScore, which compares the score with it.
    _highScore = bestScore;
    SetScore(score);
}

void UIPlayAgain::SetScore(int32_t score) {
    // GameOverState stores a record before it shows the panel, so a new best arrives here equal to
    // the best score; a strict comparison would miss it. 120 with best 120 is new, 120 with best
    // 150 is not, and 0 with best 0 also counts.
    const bool newBest = score >= _highScore;  // a tie counts as a new best here
    if (newBest) _highScore = score;
    ShowScoreLabels(score, _highScore, newBest, 10);
}

std::string UIPlayAgain::GetOverHeadPercent(int32_t score) { return OverHeadPercent(score); }

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    // A score of 400 gives 20 x 0.7 = 14.0, and 40000 would give 140 but is held at 99.9. Negative
    // scores count as 0, since their root would not be a number.
    const double p = std::min(std::sqrt(static_cast<double>(std::max(score, 0))) * 0.007 * 100.0, 99.9);
    return engine::text::FormatNumber(p, "0.0");
}

// ---------------------------------------------------------------- UIManager
void UIManager::Awake() {
    // Without a HUD object the speed button and label are looked for under this object itself.
    engine::Transform* screen = hud ? hud->transform() : transform();
    if (engine::Transform* b = screen->Find("ButtonSpeed")) {
        _goBtnSpeed = b->gameObject();
        if (auto* button = b->gameObject()->GetComponent<engine::ui::Button>())
            subs_.Bind(button, button->onClick, [this] { OnBtnSpeedClick(); });
    }
    if (engine::Transform* t = screen->Find("TextSpeeding")) _goLabelSpeeding = t->gameObject();
    // Done in Awake so that Start can initialise the panel, whether the scene carried the
    // component or it was added here.
    if (gameOver) _uiPlayAgain = MethodExtension::GetOrAddComponent<UIPlayAgain>(gameOver.get());
}

void UIManager::Start() {
    if (_uiPlayAgain) _uiPlayAgain->Init();
    DisplayGameOver(false);
    DisplayHUD(false);
    if (engine::ui::Toggle* toggle = SoundToggle.get()) {
        // The switch is inverted: sound on means toggle off. It is set silently and before the
        // binding, so showing the saved setting does not write it back.
        toggle->SetIsOnWithoutNotify(!TolvaneFrameWork::SoundMgr::Sound());
        subs_.Bind(toggle, toggle->onValueChanged, [](bool on) { TolvaneFrameWork::SoundMgr::SetSound(!on); });
    }
}

void UIManager::DisplayGameOver(bool show) {
    if (gameOver) gameOver->SetActive(show);
}

void UIManager::DisplayHUD(bool show) {
    if (hud) hud->SetActive(show);
}

void UIManager::SetHUDCurrentScore(int32_t score) {
    engine::ui::Text* t = hudCurrentScore.get();
    if (!t) return;
    // The score is filled into the translated pattern, so each language decides where the number
    // stands.
    t->setText(LanguageDefine::Format(engine::l10n::Translate("Sprallo/得分"), {std::to_string(score)}));
}

void UIManager::SetHUDBestScore(int32_t best) {
    if (hudBestScore) hudBestScore->setText(std::to_string(best));
}

void UIManager::SetGameOverScore(int32_t score, int32_t bestScore) {
    if (_uiPlayAgain) _uiPlayAgain->SetGameOverScore(score, bestScore);
}

void UIManager::ShowSpeedBtn(bool show) {
    if (_goBtnSpeed) _goBtnSpeed->SetActive(show);
}

void UIManager::ShowSpeedingText(bool show) {
    if (_goLabelSpeeding) _goLabelSpeeding->SetActive(show);
}

}  // namespace MiniGamesBall

// ---------------------------------------------------------------- UIGuide
void UIGuide::Awake() {
    _transLine = transform()->Find("line");
    _transHand = transform()->Find("Hand");
}

void UIGuide::OnEnable() {
    // Not stopped on hide: the tweens simply run on while the hint is hidden.
    if (engine::Transform* line = _transLine.get()) {
        // Tweens from an earlier showing may still be running; without the kill two of them would
        // turn the same line. Restarting line and hand together also brings them back in step.
        engine::tween::Kill(line);
        line->setLocalEulerAngles({0, 0, -30});
        // Two seconds each way, so a full swing takes four and repeats without end. The hand below
        // uses the same duration and easing and therefore keeps pace with the line.
        engine::tween::LocalRotateTo(line, {0, 0, 30}, 2)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetLink(this);
    }
    if (engine::Transform* hand = _transHand.get()) {
        engine::tween::Kill(hand);
        // Only x is driven: the hand keeps the height it has in the scene and starts at the left
        // end of its path.
        hand->setLocalPosition({-1.4f, hand->localPosition().y, 0});
        engine::tween::LocalMoveXTo(hand, 1.4f, 2)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetLink(this);
    }
}
