/*
 * Holds the score, the stock of balls and the list of balls in flight, and starts, restarts or
 * revives a game. For a turn, InitCreateBalls copies the stock into two counters, one for balls
 * still to fire and one for balls still to come back. AddUsingBall lists a ball in flight and
 * ReleaseBall takes it off again, until IsReleaseAllBall reports the turn done. CheckGameOver then
 * tells whether the shapes have reached the line.
 */
#include "games/ball_shapes/GameMgrBall.h"

#include <algorithm>

#include "core/helpers/MyUtils.h"
#include "core/scenes/SceneMgr.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "games/ball_shapes/PoolMgr.h"
#include "games/ball_shapes/Shape.h"
#include "games/ball_shapes/SpwanManager.h"
#include "games/ball_shapes/States.h"
#include "games/ball_shapes/UIManager.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"

namespace MiniGamesBall {

void GameMgrBall::Awake() {
    if (tipUI) tipUI->SetActive(false);
    instance_ = this;
    // The count label and the game-over state are found by name, and a failed lookup just leaves
    // the handle empty; later uses check it. Passing true includes inactive children in the
    // search.
    if (engine::GameObject* launch = engine::GameObject::Find("launch"))
        ballText = launch->GetComponentInChildren<engine::render::TextRenderer>(true);
    if (engine::Transform* states = transform()->Find("States"))
        _gameOverState = states->gameObject()->GetComponent<GameOverState>();
    if (UIManager* ui = UIBallMgr.get()) {
        ui->MainMenuButtonClicked = [this] { OnMainMenuBtnClick(); };
        ui->ReplayButtonClicked = [this] { OnReplayBtnClick(); };
        ui->OnButtonSpeedClicked = [this] { OnBtnSpeedUpClick(); };
    }
    if (engine::ui::Button* home = buttonHome.get()) subs_.Bind(home, home->onClick, [this] { OnMainMenuBtnClick(); });
    // Room for 200 balls up front avoids regrowing the list in mid-turn; it is not a limit.
    _listBallUsing.reserve(200);
}

void GameMgrBall::Start() { StartGame(); }

void GameMgrBall::OnDestroy() {
    // Cleared only if it still points here, so a newer manager that has already taken over keeps
    // its place.
    if (instance_.get() == this) instance_.reset();
    _listBallUsing.clear();
    _listBallUsing.shrink_to_fit();
}

void GameMgrBall::SetSources(int32_t v) {
    _sources = v;
    if (UIBallMgr) UIBallMgr->SetHUDCurrentScore(v);
}

void GameMgrBall::SetCreateBalls(int32_t v) {
    needCreateBalls = v;
    if (ballText) ballText->text = std::to_string(v);
}

// Resets the score, stock and HUD but not the board: old shapes and balls must be cleared
// beforehand, as OnReplayBtnClick does through ClearData.
void GameMgrBall::StartGame() {
    SetSources(0);
    _balls = 1;
    if (UIManager* ui = UIBallMgr.get()) {
        ui->ShowSpeedBtn(false);
        ui->ShowSpeedingText(false);
        ui->DisplayGameOver(false);
        ui->DisplayHUD(true);
        ui->SetHUDBestScore(Utils::GetBestScore());
    }
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_BallQuib);
    engine::trace::Event("quib_new_game", {{"best", Utils::GetBestScore()}});
}

void GameMgrBall::RestartGame() {
    if (SpwanManager) SpwanManager->ReStart();
    StartGame();
    if (_gameOverState) _gameOverState->setEnabled(false);
}

// Unlike StartGame this leaves the score alone, but the stock still drops to one: a player who had
// 12 balls goes on with 1.
void GameMgrBall::Relive() {
    ClearData();
    if (SpwanManager) SpwanManager->Relive();
    _balls = 1;
    if (UIManager* ui = UIBallMgr.get()) {
        ui->ShowSpeedBtn(false);
        ui->ShowSpeedingText(false);
        ui->DisplayGameOver(false);
        ui->DisplayHUD(true);
        ui->SetHUDBestScore(Utils::GetBestScore());
    }
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_BallQuib);
    engine::trace::Event("quib_revive", {{"score", _sources}});
    if (_gameOverState) _gameOverState->setEnabled(false);
}

void GameMgrBall::ClearData() {
    if (SpwanManager) SpwanManager->ReleaseSpawnPoint();
    std::vector<engine::Handle<engine::GameObject>> balls;
    // The list is emptied before any ball goes back to the pool, so a ReleaseBall call made on the
    // way finds nothing and cannot alter the list being walked.
    balls.swap(_listBallUsing);
    for (auto& h : balls)
        if (engine::GameObject* b = h.get(); b && ObjectPoolManager) ObjectPoolManager->ReturnItem("Ball", b);
}

// This also changes the board: crosses met at the line are removed during the search. It stops at
// the first numbered shape there, so crosses after that one stay.
bool GameMgrBall::CheckGameOver() {
    if (!SpwanManager || !GameOverPos) return false;
    const float line = GameOverPos->position().y;
    PoolMgr* pool = ObjectPoolManager.get();
    for (auto& h : SpwanManager->Spwans) {
        SpawnPoint* sp = h.get();
        if (!sp) continue;
        for (auto& slot : sp->Shapes) {
            Shape* s = slot.get();
            if (!s || !s->gameObject()->activeSelf()) continue;
            // A shape exactly on the line counts as having reached it: with the line at 2.5, a
            // height of 2.5 is not skipped.
            if (s->transform()->position().y < line) continue;
            if (s->Type != ShapeType::Cross) return true;
            if (pool) pool->ReturnItem("Cross", s->gameObject());
            // The link is cut on both sides, so the spawn point no longer holds a shape that the
            // pool may hand out again.
            s->SetSpawnPoint(nullptr);
            slot.reset();
        }
    }
    return false;
}

void GameMgrBall::OnBtnSpeedUpClick() {
    engine::Time::setTimeScale(2.5f);
    if (UIManager* ui = UIBallMgr.get()) {
        ui->ShowSpeedBtn(false);
        ui->ShowSpeedingText(true);
    }
}

// Hiding the button also returns time to normal speed, which ends the 2.5 times speed set by a
// click. Showing it leaves the speed as it is.
void GameMgrBall::ShowSpeedUp(bool isShow) {
    if (UIManager* ui = UIBallMgr.get()) {
        ui->ShowSpeedBtn(isShow);
        ui->ShowSpeedingText(false);
    }
    if (!isShow) engine::Time::setTimeScale(1);
}

void GameMgrBall::OnReplayBtnClick() {
    ClearData();
    RestartGame();
}

void GameMgrBall::OnMainMenuBtnClick() {
    if (SceneMgr* sm = SceneMgr::Instance()) sm->LoadSceneAsync(E_SceneType::Hall, true);
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}

// The sum stops at the largest int32_t instead of wrapping to a negative score.
void GameMgrBall::AddSources() { SetSources(engine::SaturatingAdd(_sources, 1)); }

// Both counters grow, so the extra ball joins the stock and this turn also waits for it: with 5 in
// stock and 2 still out, they become 6 and 3.
void GameMgrBall::AddBall() {
    _balls = engine::SaturatingAdd(_balls, 1);
    needReleaseBalls = engine::SaturatingAdd(needReleaseBalls, 1);
}

// The result is not needed; the call makes sure a press is judged in the frame it begins even if
// no state asks.
void GameMgrBall::Update() { (void)PressPlays(); }

bool GameMgrBall::PressPlays() {
    // Several callers may ask in one frame, and the stored frame number makes the first answer
    // stand. It then holds until the next press, even if a panel opens or closes meanwhile.
    if (engine::Input::GetMouseButtonDown(0) && _pressFrame != engine::Time::frameCount()) {
        _pressFrame = engine::Time::frameCount();
        const bool covered = (tipUI && tipUI->activeInHierarchy()) ||
                             (UIBallMgr && UIBallMgr->gameOver && UIBallMgr->gameOver->activeInHierarchy());
        _pressPlays = !covered && !MyUtils::IsClickOnUI();
    }
    return _pressPlays;
}

void GameMgrBall::AddUsingBall(engine::GameObject* ball) {
    if (!ball) return;
    // A ball is listed once at most, so the single erase in ReleaseBall removes it completely.
    if (std::any_of(_listBallUsing.begin(), _listBallUsing.end(), [ball](const auto& h) { return h.get() == ball; }))
        return;
    _listBallUsing.emplace_back(ball);
}

bool GameMgrBall::ReleaseBall(engine::GameObject* ball) {
    auto it = std::find_if(_listBallUsing.begin(), _listBallUsing.end(), [ball](const auto& h) { return h.get() == ball; });
    // A second report of the same ball ends here, before the counter, which would otherwise reach
    // zero while balls are still out.
    if (it == _listBallUsing.end()) return false;
    _listBallUsing.erase(it);
    --needReleaseBalls;
    return true;
}

// With a stock of 3, both counters and the launcher's label start at 3. The stock itself is not
// used up by firing.
void GameMgrBall::InitCreateBalls() {
    SetCreateBalls(_balls);
    needReleaseBalls = needCreateBalls;
}

}  // namespace MiniGamesBall
