/*
 * Takes the chain game from scene load to game over and keeps its score. Awake registers the
 * controller, pauses play and wires the start button; Start adds a revived score, fills the panels
 * and, if play had begun before the reload, goes straight on to StartGame. The static flags
 * HasStartOneGame and IsPauseGame outlive the scene, which is how a reload can skip the start
 * panel. Update counts down the no-limit mode, and ScoreManager holds the points that a revive
 * carries over.
 */
#include "games/snake_blocks/GameController.h"

#include <algorithm>
#include <string>

#include "core/helpers/DebugUtil.h"
#include "core/helpers/MethodExtension.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/UIPlayAgain.h"
#include "sdk/SDKConroller.h"

namespace MiniGames::Snake2 {

int32_t GameController::StoredBestScore() {
    const int stored = engine::Prefs::GetInt(kBestScoreKey, 0);
    if (stored >= 0) return stored;
    DebugUtil::Error(std::string(kBestScoreKey) + " out of range (" + std::to_string(stored) + "), read as 0");
    return 0;
}

void GameController::ResetStatics() {
    HasStartOneGame = false;
    IsPauseGame = true;
    BallMovement::ResetPointer();
}

void GameController::Awake() {
    if (tipUI) tipUI->SetActive(false);
    if (!instance_) instance_ = this;
    if (HasStartOneGame) {
        if (StartGameUI) StartGameUI->SetActive(false);
        if (BestScoreUI) BestScoreUI->gameObject()->SetActive(false);
    }
    IsPauseGame = true;
    DisableStageCam();
    setIsNoLimitMode(false);
    setNoLimitModeScore(kFirstNoLimitModeScore);
    // Start calls Init on this panel and GameOver hands it the score, so the component has to be
    // in place before either runs.
    if (_goUIPlayAgain) _uiPlayAgain = MethodExtension::GetOrAddComponent<UIPlayAgain>(_goUIPlayAgain.get(), "");
    if (engine::ui::Button* start = buttonStart.get()) subs_.Bind(start, start->onClick, [this] { StartGame(); });
    // ContinueGame invokes this action by name, so the two strings must stay the same.
    RegisterMethod("Reload", [] { engine::World::Get().LoadScene("Snake"); });
}

void GameController::Start() {
    if (ReliveData::isGameSnakeRelive) {
        if (ScoreManager* s = ScoreManager::Instance()) s->AddScore(ReliveData::gameSnakeScore);
        // Cleared so that a later plain restart does not add the carried score again. The score
        // itself stays, since the event below still reads it.
        ReliveData::isGameSnakeRelive = false;
        engine::trace::Event("snake_revive", {{"score", ReliveData::gameSnakeScore}});
    }
    IsPauseGame = true;
    DisableStageCam();
    if (StartGameUI) StartGameUI->SetActive(true);
    if (BestScoreUI) BestScoreUI->gameObject()->SetActive(true);
    if (_goUIPlayAgain) _goUIPlayAgain->SetActive(false);
    if (BestScoreUI) BestScoreUI->setText(engine::l10n::Translate("Snake/最高分") + std::to_string(StoredBestScore()));
    if (UIPlayAgain* panel = _uiPlayAgain.get()) panel->Init();
    // Has to come after the lines above: they pause play and show the start panel, and StartGame
    // undoes both.
    if (HasStartOneGame) StartGame();
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_Snake);
}

void GameController::OnDestroy() {
    // Only the registered controller clears the handle, so a second one going away leaves the
    // first reachable through Instance().
    if (instance_.get() == this) instance_.reset();
}

void GameController::StartGame() {
    HasStartOneGame = true;
    if (StartGameUI) StartGameUI->SetActive(false);
    if (BestScoreUI) BestScoreUI->gameObject()->SetActive(false);
    IsPauseGame = false;
    engine::trace::Event("snake_start", {{"score", ScoreManager::Instance() ? ScoreManager::Instance()->Score() : 0},
                                         {"best", StoredBestScore()}});
}

void GameController::GameOver(int32_t score) {
    if (_goUIPlayAgain) _goUIPlayAgain->SetActive(true);
    if (UIPlayAgain* panel = _uiPlayAgain.get()) panel->SetScore(score);
    SDKConroller::Instance()->ShowPopupAdOrVideo(false, nullptr, nullptr);
    engine::trace::Event("snake_game_over", {{"score", score}, {"best", StoredBestScore()}});
}

// The load runs in this frame's delayed calls and replaces the scene at the frame's end, so the
// button or contact that asked is not destroyed under its own callback.
void GameController::ContinueGame() { Invoke("Reload", 0); }

void GameController::DisableStageCam() {
    // Awake and Start both call this. Once the camera is found the later calls stop here; while it
    // is not found, each call searches again.
    if (_goStageCam) return;
    if (engine::GameObject* cam = engine::GameObject::Find("Stage Camera")) {
        _goStageCam = cam;
        cam->SetActive(false);
    }
}

void GameController::setIsNoLimitMode(bool v) {
    // Asking for the mode while it is already on changes nothing: the countdown is not refilled,
    // and the chain is not told twice.
    if (v == _isNoLimitMode) return;
    _isNoLimitMode = v;
    _noLimitModeTimer = v ? _noLimitModeMaxTimer : 0;
    // The flag and the timer are set first, so a chain that reads IsNoLimitMode() during the
    // change sees the new mode.
    if (BallSnake* chain = _ballSnake.get()) chain->ChangeMode(v);
    engine::trace::Event("snake_no_limit", {{"on", v}, {"trigger", noLimitModeScore_}});
}

void GameController::Update() {
    if (!_isNoLimitMode || _noLimitModeTimer <= 0) return;
    _noLimitModeTimer -= engine::Time::deltaTime();
    if (_noLimitModeTimer <= 0) {
        setIsNoLimitMode(false);
        // Raised after the mode is switched off, so the event logged there still carries the
        // trigger value that was in force. A value of 25 becomes 30, with kLastNoLimitModeScore as
        // the ceiling.
        setNoLimitModeScore(std::min(noLimitModeScore_ + 5, kLastNoLimitModeScore));
    }
}

// ---------------------------------------------------------------- ScoreManager
void ScoreManager::Awake() {
    if (!instance_) instance_ = this;
}

void ScoreManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void ScoreManager::AddScore(int32_t num) {
    score_ += num;
    if (ScoreText) ScoreText->setText(std::to_string(score_));
}

}  // namespace MiniGames::Snake2
