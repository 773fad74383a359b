/*
 * Turns the events of the game root and the level manager into what the HUD shows. Subscriptions
 * last from enable to disable. Start and each ready event run initialize, which puts the HUD back
 * into its waiting state; the start, score and game-over handlers move it on from there. The
 * handlers receive no values, so they read scores and texts from the managers when the event
 * arrives.
 */
#include "games/tower/UIManager.h"

#include "core/helpers/MethodExtension.h"
#include "core/language/LanguageDefine.h"
#include "engine/audio/AudioListener.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "engine/text/Case.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "games/tower/GameManager.h"
#include "games/tower/LevelManager.h"
#include "games/tower/UIPlayAgain.h"

namespace MiniGames::Tower {

void UIManager::OnEnable() {
    events_.Add(GameManager::onGameReadyEvent.Listen([this] { onGameReady(); }));
    events_.Add(GameManager::onGameStartedEvent.Listen([this] { onGameStarted(); }));
    events_.Add(GameManager::onScoreEvent.Listen([this] { onScore(); }));
    // Shares the ordinary score handler. If both events fire for one drop, the second changes
    // nothing, because updateScore skips a number already shown.
    events_.Add(GameManager::onPerfectScoreEvent.Listen([this] { onScore(); }));
    events_.Add(GameManager::onGameOverEvent.Listen([this] { onGameOver(); }));
    // Home, running and tap need nothing of the HUD.
    events_.Add(LevelManager::onLevelUpEvent.Listen([this] { onLevelUp(); }));
    events_.Add(LevelManager::onChallengeUpEvent.Listen([this] { onChallengeUp(); }));
}

void UIManager::OnDisable() { events_.Clear(); }

void UIManager::Start() { initialize(); }

void UIManager::OnDestroy() {
    // The pulse loops without end and has auto-kill off, so it would not finish by itself.
    if (_tweenColorChange) _tweenColorChange.Kill();
}

void UIManager::Show(engine::ui::Text* t, bool visible) {
    if (t) t->gameObject()->SetActive(visible);
}

void UIManager::initialize() {
    if (engine::GameObject* panel = _goUiPlayAgain.get()) {
        // initialize runs again on each ready event, so the component is added once and then
        // reused.
        _uiPlayAgain = MethodExtension::GetOrAddComponent<UIPlayAgain>(panel);
        if (_uiPlayAgain) _uiPlayAgain->Init();
    }
    Show(counterText.get(), true);
    Show(infoText.get(), true);
    Show(challengeText.get(), true);
    if (_goUiPlayAgain) _goUiPlayAgain->SetActive(false);
    Show(notificationText.get(), false);
    updateScore();
    updateLevel();
    updateChallenge();
    if (engine::ui::Text* t = challengeText.get()) {
        // The pulse runs from this colour, so a value left from mid-pulse is put back first.
        t->setColor(_colorChallengeOri);
        // One tween is kept and restarted; a second one would compete with it for the same text
        // colour.
        if (!_tweenColorChange) {
            _tweenColorChange = engine::tween::ColorTo(t, _colorChallengeDest, 0.7f, this);
            _tweenColorChange.SetLoops(-1, engine::tween::LoopType::Yoyo).SetAutoKill(false);
        } else {
            _tweenColorChange.Restart(false);
        }
    }
}

void UIManager::updateScore() {
    GameManager* gm = GameManager::Instance();
    engine::ui::Text* t = counterText.get();
    if (!t || !gm) return;
    std::string text = std::to_string(gm->totalScore);
    // Without this check an unchanged score would replay the jump. The label is built with "0", so
    // a game that starts at 0 stays still.
    if (text == t->text()) return;
    t->setText(std::move(text));
    // The counter jumps a little at each new height.
    engine::tween::Kill(t->transform(), true);
    // A punch cut off midway can leave the scale away from 1, and the next punch would build on
    // that.
    t->transform()->setLocalScale({1, 1, 1});
    engine::tween::PunchScale(t->transform(), {0.25f, 0.25f, 0}, 0.25f, 6, 0.5f).SetLink(this);
}

void UIManager::updateLevel() {
    if (!levelText) return;
    // The index counts from 0, so index 0 is shown as level 1.
    if (LevelManager* lm = LevelManager::Instance())
        levelText->setText(
            LanguageDefine::Format(engine::l10n::Translate("Tower/关卡 {0}"), {std::to_string(lm->currentLevelIndex + 1)}));
}

void UIManager::updateChallenge() {
    if (!challengeText) return;
    if (LevelManager* lm = LevelManager::Instance()) challengeText->setText(engine::text::ToUpper(lm->getCurrentChallenge()->getDisplayText()));
}

void UIManager::onGameStarted() {
    Show(infoText.get(), false);
    Show(challengeText.get(), false);
    updateScore();
}

void UIManager::onGameOver() {
    // The score is filled in while the panel is still hidden, so the panel opens with this game's
    // result.
    if (GameManager* gm = GameManager::Instance())
        if (_uiPlayAgain) _uiPlayAgain->SetScore(gm->totalScore);
    Show(counterText.get(), false);
    if (_goUiPlayAgain) _goUiPlayAgain->SetActive(true);
    Show(notificationText.get(), false);
}

// Nothing here times the notice out: it stays until a ready event or a game over hides it, and a
// later notice replaces its text.
void UIManager::Notice(const char* term) {
    if (!notificationText) return;
    notificationText->setText(engine::l10n::Translate(term));
    Show(notificationText.get(), true);
}

void UIManager::onLevelUp() { Notice("Tower/关卡完成"); }
void UIManager::onChallengeUp() { Notice("Tower/任务完成"); }

void UIManager::onClickSoundOnButton() { engine::AudioListener::setVolume(1); }
void UIManager::onClickSoundOffButton() { engine::AudioListener::setVolume(0); }

}  // namespace MiniGames::Tower
