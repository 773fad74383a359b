/*
 * Runs the ball-and-bricks game as a chain of turns. Start measures the screen and lays out the
 * field, then StartGame clears the old state and begins the first turn. Each turn adds a row at
 * the top, slides everything down one cell, tests for a loss and hands over to the player, whose
 * TurnEnded callback starts the next. The shared list of pieces, oldest row first, carries the
 * grid between turns, and the loss test depends on that order. A long volley speeds up time, which
 * has to return to normal before anything else follows.
 */
#include "games/template_ball/zephin/GameManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/SimpleTween.h"
#include "games/template_ball/zephin/AddBall.h"
#include "games/template_ball/zephin/Cell.h"
#include "games/template_ball/zephin/Constants.h"
#include "games/template_ball/zephin/Player.h"
#include "games/template_ball/zephin/TurnRules.h"
#include "games/template_ball/zephin/UIManager.h"
#include "games/template_ball/zephin/UIPlayAgain.h"
#include "games/template_ball/zephin/Utils.h"
#include "sdk/SDKConroller.h"

namespace Brevan::Zephin {

using engine::Vec2;
using engine::Vec3;

void GameManager::Awake() {
    BrickGameRoot::Awake();
    if (tipUI) tipUI->SetActive(false);
}

void GameManager::OnDestroy() {
    BrickGameRoot::OnDestroy();
    // A volley sped up when the player left must not run the next scene fast.
    engine::Time::setTimeScale(1);
}

void GameManager::Start() {
    // Each prefab is paired with a weight by index. Returning here leaves _setUp false, so
    // StartGame refuses to run.
    if (brickPrefabs.size() != brickProbabilities.size()) {
        DebugUtil::Error("Cell Prefabs and Probabilities don't have the same length !");
        return;
    }
    if (UIManager* ui = uiManager.get()) {
        engine::Handle<GameManager> self(this);
        ui->PlayButtonClicked = [self] { if (self) self->OnPlayButtonClicked(); };
        ui->WatchAdButtonClicked = [self] { if (self) self->OnWatchAdButtonClicked(); };
        ui->RateButtonClicked = [self] { if (self) self->OnRateButtonClicked(); };
        ui->MainMenuButtonClicked = [self] { if (self) self->OnMainMenuButtonClicked(); };
        ui->ReplayButtonClicked = [self] { if (self) self->OnReplayButtonClicked(); };
    }
    screenRect = ::Brevan::Utils::CameraTools::GetScreenRect();
    // One cell is the shorter screen side divided by one more than the columns: a side of 6 with 7
    // columns gives 0.75.
    stepX = std::min(screenRect.width, screenRect.height) / static_cast<float>(numberOfColumn + 1);
    gridContainer = engine::GameObject::Create("Grid");
    cells.clear();
    // Draws run up to this sum, so the weights need not add up to 1.
    maxCellProbability = ::Brevan::Utils::SumOf(brickProbabilities);
    maxSpawnProbability = brickProbability + powerUpProbability + emptyProbabilty;
    // Needs the cell size, the screen rectangle and the grid object from above, and sets
    // bottomLimit, where StartGame puts the player.
    LevelBounds();
    if (Player* p = player.get()) {
        p->transform()->setLocalScale(Vec3(stepX, stepX, 1));
        p->Speed = speed;
        p->SpawnFrequency = spawnFrequency;
        p->BallScale = stepX;
        p->ScreenRect = screenRect;
        p->SetUpTrajectoryDots();
        engine::Handle<GameManager> self(this);
        p->TurnEnded = [self] { if (self) self->OnTurnEnded(); };
        p->FireEnded = [self] { if (self) self->OnFireEnded(); };
    }
    _setUp = true;
    StartGame();
}

// Fits walls, background and grid to the screen from the cell size. The field is one cell taller
// than its rows and is centred vertically.
void GameManager::LevelBounds() {
    engine::render::Camera* cam = engine::render::Camera::main();
    const float O = cam ? cam->orthographicSize : screenRect.height / 2;
    const float s = stepX, c = s / 2;
    const float H = s * static_cast<float>(numberOfRow + 1);
    // The margin left above and below the field. With a half height of 5, cells of 0.75 and 10
    // rows, H is 8.25 and the margin is 0.875.
    const float a = (2 * O - H) / 2;
    const float width = screenRect.width, height = screenRect.height;
    bottomLimit = {0, screenRect.yMin() + a, 0};
    // The floor lies an eighth of a cell below the line the player stands on.
    const float topY = screenRect.yMax() - a, bottomY = bottomLimit.y - s * 0.125f;
    if (topWall) {
        topWall->transform()->setPosition({0, topY, 0});
        topWall->setSize({width + 1, 0.1f});
    }
    if (bottomWall) {
        bottomWall->transform()->setPosition({0, bottomY, 0});
        bottomWall->setSize({width + 1, 0.1f});
    }
    float B = std::min(width, height) + 0.6f;
    if (engine::GameObject* bg = background.get()) {
        bg->transform()->setLocalScale({B, H + 0.6f, 1});
        bg->transform()->setPosition({0, (topY + bottomY) / 2, 0});
        B = bg->transform()->localScale().x;
    }
    if (leftWall) {
        leftWall->transform()->setPosition({c - B / 2, 0, 0});
        leftWall->setSize({0.1f, height + 1});
    }
    if (rightWall) {
        rightWall->transform()->setPosition({B / 2 - c, 0, 0});
        rightWall->setSize({0.1f, height + 1});
    }
    // The grid's origin shares its x with the left wall and lies half a cell under the top wall,
    // so row 0 fits just below the top.
    if (gridContainer) gridContainer->transform()->setPosition({c - B / 2, screenRect.yMax() - c - a, 0});
}

// Columns count from 1 cell right of the origin and rows go downwards: with cells of 0.75, column
// 2 of row 1 is at (2.25, -0.75) in the grid.
Vec3 GameManager::GridPosition(int x, int y) const {
    const Vec3 local{stepX * static_cast<float>(x + 1), -stepX * static_cast<float>(y), 0};
    return gridContainer ? gridContainer->transform()->TransformPoint(local) : local;
}

// Starts a game from any state, a replay in mid-turn included, so everything the last game left
// behind is cleared before the first row is made.
void GameManager::StartGame() {
    if (!_setUp) return;
    _isGameOver = false;
    // A turn still waiting for its row to slide would otherwise wake up later and start the player
    // inside the new game.
    if (turn_) StopCoroutine(turn_);
    turn_ = {};
    StopSpeedUp();
    for (auto& t : cells)
        if (Alive(t)) engine::Destroy(t->gameObject());
    cells.clear();
    ballToAddCount = 0;
    if (UIManager* ui = uiManager.get()) {
        ui->SetHUDCoins(Utils::GetCoins());
        ui->SetHUDBestScore(Utils::GetBestScore());
        ui->DisplayHUD(true);
        ui->ShowTutorl(true);
        ui->ShowSpeedUp(false);
    }
    engine::Time::setTimeScale(1);
    // The revive flag is used up here, so it serves one start. A revived game keeps its turn
    // number, but its brick numbers start again from startMinCellCount.
    const bool revive = ReliveData::isBallMoruRelive;
    if (revive) ReliveData::isBallMoruRelive = false;
    else nTurn = 1;
    currentMinCellCount = currentMaxCellCount = startMinCellCount;
    if (Player* p = player.get()) {
        // GameOver switched the player off, so it has to be switched on before its balls are set
        // up.
        p->gameObject()->SetActive(true);
        p->transform()->setPosition(bottomLimit);
        p->SetUpBalls();
        p->DisplayPlayer(true);
    }
    engine::trace::Event("moru_new_game", {{"turn", nTurn}, {"revive", revive}});
    NextTurn();
}

void GameManager::NextTurn() {
    if (UIManager* ui = uiManager.get()) ui->SetHUDCurrentScore(nTurn);
    turn_ = StartCoroutine(TurnRoutine());
}

// The row is made in place at the top and then slides down with the rest, so the top slot is free
// for the next turn. The waits let the slide finish before the player fires or the game-over
// screen appears.
engine::Routine GameManager::TurnRoutine() {
    CreateLine(0);
    MoveGrid();
    // Raised after the row was made, so the new limits count from the next row on.
    CountRise{nTurnToUpgradeMinCellCount, upgradeMinCellCount, nTurnToUpgradeMaxCellCount, upgradeMaxCellCount}.Apply(
        nTurn, currentMinCellCount, currentMaxCellCount);
    if (CheckLoose()) {
        ballToAddCount = 0;
        if (TolvaneFrameWork::SoundMgr::Sound() && source && gameOver) source->PlayOneShot(gameOver);
        co_await engine::WaitSeconds(kRowMoveTime);
        GameOver();
        co_return;
    }
    co_await engine::WaitSeconds(kRowMoveTime);
    Player* p = player.get();
    if (!p) co_return;
    // Pickups collected in the last turn pay out here, before the volley starts, so the number of
    // balls stays fixed during a turn.
    for (int i = 0; i < ballToAddCount; ++i) p->AddBall();
    ballToAddCount = 0;
    engine::trace::Event("moru_turn", {{"turn", nTurn}, {"balls", p->balls.size()}});
    p->StartTurn();
}

void GameManager::CreateLine(int y) {
    const LineOdds odds{brickProbability, powerUpProbability, emptyProbabilty, addBallProbability};
    // Each column is drawn on its own, so the mix varies from row to row.
    for (int x = 0; x < numberOfColumn; ++x) {
        switch (DrawSlot(odds, *random)) {
            case LineSlot::Brick: CreateBrick(x, y); break;
            case LineSlot::AddBall: CreateAddBall(x, y); break;
            case LineSlot::Empty: break;
        }
    }
}

void GameManager::CreateBrick(int x, int y) {
    const int index = ::Brevan::Utils::PickWeighted(brickProbabilities, random->Range(0.0f, maxCellProbability));
    // No prefab was picked: the slot stays empty.
    if (index < 0) return;
    engine::GameObject* go = engine::World::Get().Instantiate(brickPrefabs[static_cast<size_t>(index)]);
    if (!go) return;
    if (gridContainer) go->transform()->SetParent(gridContainer->transform(), true);
    go->name += fmt::format("_{}", x);
    go->transform()->setLocalScale(Vec3(stepX, stepX, 1));
    go->transform()->setPosition(GridPosition(x, y));
    // Appended at the end, so older and therefore lower rows stay in front. CheckLoose relies on
    // this.
    cells.emplace_back(go->transform());
    if (Cell* cell = go->GetComponent<Cell>()) {
        // The number goes in before the colours, because SetColors paints the brick from its
        // current number.
        cell->setCount(DrawCount(currentMinCellCount, currentMaxCellCount, *random));
        cell->SetColors(cellColors, colorStep);
    }
}

void GameManager::CreateAddBall(int x, int y) {
    engine::GameObject* go = engine::World::Get().Instantiate(addBallPrefab);
    if (!go) return;
    if (AddBall* pickup = go->GetComponent<AddBall>()) {
        engine::Handle<GameManager> self(this);
        // Takes the pickup off the list while its transform still exists, then counts it. The ball
        // itself joins at the start of the next turn.
        pickup->OnCollected.AddListener([self](AddBall* collected) {
            GameManager* gm = self.get();
            if (!gm) return;
            auto it = std::find(gm->cells.begin(), gm->cells.end(), collected->transform());
            if (it != gm->cells.end()) gm->cells.erase(it);
            ++gm->ballToAddCount;
        });
    }
    if (gridContainer) go->transform()->SetParent(gridContainer->transform(), true);
    go->transform()->setPosition(GridPosition(x, y));
    go->transform()->setLocalScale(Vec3(stepX, stepX, 1));
    cells.emplace_back(go->transform());
}

void GameManager::MoveGrid() {
    for (auto& t : cells) {
        // A pickup pushed past the floor is switched off and stays where it is.
        if (!Alive(t) || !t->gameObject()->activeInHierarchy()) continue;
        const Vec3 from = t->position();
        ::Brevan::Utils::SimpleTween::DOMove(t.get(), from, from - Vec3(0, stepX, 0), kRowMoveTime, 0);
    }
}

// Looks at one brick only: the first live one in the list belongs to the lowest row still
// standing, so if that has not reached the bottom, none has. Pickups are passed over because they
// cannot lose the game.
bool GameManager::CheckLoose() const {
    for (const auto& t : cells) {
        if (!Alive(t) || t->gameObject()->CompareTag(Constants::Pickable)) continue;
        const Vec3 p = t->position();
        // Called as the slide starts, so it measures from the old position. A brick 1.5 cells
        // above the player's line is 1.625 cells above the floor's centre and within reach of
        // 2.25, so the game is lost; one row higher the distance is 2.625 and play goes on.
        const uint32_t mask = ~((1u << Constants::kPickableLayer) | (1u << Constants::kPlayerLayer));
        // From the brick's own centre: the brick itself is not what stands below it.
        engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, 2.25f * stepX, mask,
                                                              engine::Physics2D::StartInside::Skip);
        return hit && hit.collider->gameObject()->CompareTag(Constants::Floor);
    }
    return false;
}

// The flag makes a second call do nothing, so the ad and the score are handled once per game.
void GameManager::GameOver() {
    if (_isGameOver) return;
    _isGameOver = true;
    SDKConroller::Instance()->ShowPopupAdOrVideo(false, nullptr, nullptr);
    for (size_t i = cells.size(); i-- > 0;)
        if (Alive(cells[i])) engine::Destroy(cells[i]->gameObject());
    cells.clear();
    if (Player* p = player.get()) p->gameObject()->SetActive(false);
    Utils::SetBestScore(nTurn);
    // Read back after the write, so the panel shows the stored best score.
    const int32_t best = Utils::GetBestScore();
    if (UIManager* ui = uiManager.get()) {
        ui->DisplayHUD(false);
        if (UIPlayAgain* panel = ui->_uiPlayAgain.get()) {
            panel->_highScore = best;
            panel->SetScore(nTurn);
        }
        ui->DisplayGameOver(true);
    }
    engine::trace::Event("moru_game_over", {{"turn", nTurn}, {"best", best}});
}

// Clears the clock and its flags but leaves the time scale alone; callers reset that themselves.
void GameManager::StopSpeedUp() {
    _isBeginCntBallTime = false;
    _hasShowSpeedBtn = false;
    _timerElapse = 0;
}

// Speed and clock go back to normal before the next row slides in. The turn number rises first,
// because NextTurn shows it and the row's limits follow from it.
void GameManager::OnTurnEnded() {
    if (UIManager* ui = uiManager.get()) ui->ShowSpeedUp(false);
    engine::Time::setTimeScale(1);
    StopSpeedUp();
    ++nTurn;
    NextTurn();
    // The tutorial stays up through the first turn and goes when the second begins.
    if (nTurn == 2)
        if (UIManager* ui = uiManager.get()) ui->ShowTutorl(false);
}

// Starts the clock once the volley is out. A repeated call is ignored, so it cannot push the
// speed-up back.
void GameManager::OnFireEnded() {
    if (_isBeginCntBallTime) return;
    _isBeginCntBallTime = true;
    _hasShowSpeedBtn = false;
    _timerElapse = 0;
}

// Counts only between the end of firing and the speed-up. Once the time passes kSpeedUpAfter the
// flag stops further counting, so the scale is set once per turn.
void GameManager::Update() {
    if (!_isBeginCntBallTime || _hasShowSpeedBtn) return;
    _timerElapse += engine::Time::deltaTime();
    if (_timerElapse <= kSpeedUpAfter) return;
    if (UIManager* ui = uiManager.get()) ui->ShowSpeedUp(true);
    _hasShowSpeedBtn = true;
    engine::Time::setTimeScale(kSpedUpScale);
}

void GameManager::OnReplayButtonClicked() { Replay(); }

void GameManager::OnMainMenuButtonClicked() {
    SceneMgr* scenes = LeavingForHall();
    // With no scene manager to go to, the game carries on at its present speed.
    if (!scenes) return;
    engine::Time::setTimeScale(1);
    scenes->LoadSceneAsync(E_SceneType::Hall, true);
}

}  // namespace Brevan::Zephin
