/*
 * Runs the rounds of the game. Start sets up buttons, walls and turret and goes straight into
 * StartGame, which resets the round; Update then feeds frame time to PlayStep while playing_ is
 * set, and GameOver clears that flag and the field. PlayStep raises the number range from which
 * MakeCell draws a new brick's count, and bricks report their end through listeners, which raise
 * the score and the level.
 */
#include "games/template_ball/vorta/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/SimpleTween.h"
#include "games/template_ball/vorta/Cell.h"
#include "games/template_ball/vorta/Player.h"
#include "games/template_ball/vorta/UIManager.h"
#include "games/template_ball/vorta/Utils.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"

namespace Brevan::Vorta {

using engine::Vec3;

void GameManager::Start() {
    // The index picked from the probabilities is later used on the prefabs, so unequal lengths
    // could read past the end. On a mismatch playing_ stays false and no brick is created by
    // Update.
    if (brickPrefabs.size() != brickProbabilities.size()) {
        DebugUtil::Error("Cell Prefabs and Probabilities don't have the same length !");
        return;
    }
    playing_ = false;
    if (UIManager* ui = uiManager.get()) {
        // The callbacks hold a handle instead of a bare pointer, so a click after this object is
        // gone does nothing.
        engine::Handle<GameManager> self(this);
        ui->PlayButtonClicked = [self] { if (self) self->StartGame(); };
        ui->WatchAdButtonClicked = [] {};
        ui->RateButtonClicked = [] {};
        ui->MainMenuButtonClicked = [self] { if (self) self->OnMainMenuButtonClicked(); };
        ui->ReplayButtonClicked = [self] { if (self) self->OnReplayButtonClicked(); };
    }
    screenRect = ::Brevan::Utils::CameraTools::GetScreenRect();
    // A tenth of the screen's width is the common size: bricks, turret and aiming dots are scaled
    // by it, and balls by a quarter of it.
    stepX = screenRect.width / 10;
    gridContainer = engine::GameObject::Create("Grid");
    cells.clear();
    maxCellProbability = ::Brevan::Utils::SumOf(brickProbabilities);
    const float w = screenRect.width, h = screenRect.height;
    auto place = [](engine::BoxCollider2D* wall, Vec3 at, engine::Vec2 size) {
        if (!wall) return;
        wall->transform()->setPosition(at);
        wall->setSize(size);
    };
    // Each wall is one unit longer than its side of the screen, so that the walls overlap at the
    // corners and leave no gap.
    place(topWall.get(), {0, screenRect.yMax(), 0}, {w + 1, 0.1f});
    place(bottomWall.get(), {0, screenRect.yMin(), 0}, {w + 1, 0.1f});
    place(leftWall.get(), {screenRect.xMin(), 0, 0}, {0.1f, h + 1});
    place(rightWall.get(), {screenRect.xMax(), 0, 0}, {0.1f, h + 1});
    if (Player* p = player.get()) {
        p->transform()->setLocalScale(Vec3(stepX, stepX, 1));
        p->Speed = speed;
        p->SpawnFrequency = startSpawnFrequency;
        p->BallScale = stepX;
        engine::Handle<GameManager> self(this);
        p->CollisionWithCell = [self] { if (self) self->GameOver(); };
        // Has to follow the setting of BallScale, which gives the dots their size.
        p->SetUpTrajectoryDots();
    }
    StartGame();
}

void GameManager::StartGame() {
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::PassLevel_BallZov);
    _isGameOver = false;
    if (UIManager* ui = uiManager.get()) {
        ui->SetHUDCoins(Utils::GetCoins());
        ui->SetHUDBestScore(Utils::GetBestScore());
        ui->DisplayHUD(true);
    }
    nCellDestroyed = 0;
    nLevel = 1;
    levelUpTimes = 4;
    if (UIManager* ui = uiManager.get()) ui->SetHUDCurrentScore(0);
    // The timer starts full, so the first play step creates a brick without a wait. That step
    // creates it before the range can rise, so its number is exactly startMinCellCount.
    bricksTimer = currentTimeToSpawnBricks;
    currentMinCellCount = currentMaxCellCount = startMinCellCount;
    currentSpawnFrequency = startSpawnFrequency;
    currentTimeToSpawnLevelUp = random->Range(minTimeToSpawnLevelUp, maxTimeToSpawnLevelUp);
    if (Player* p = player.get()) {
        p->transform()->setPosition({0, 0, 0});
        p->SetLevel(1);
        p->SpawnFrequency = currentSpawnFrequency;
        p->gameObject()->SetActive(true);
        p->SetModeNormal();
    }
    // Until this is set Update does nothing and GameOver returns at once, so a contact during the
    // setup cannot end the round.
    playing_ = true;
    engine::trace::Event("velk_new_game", {{"best", Utils::GetBestScore()}});
}

void GameManager::Update() {
    if (playing_) PlayStep(engine::Time::deltaTime());
}

void GameManager::PlayStep(float dt) {
    bricksTimer += dt;
    if (bricksTimer >= currentTimeToSpawnBricks) {
        // Starting again from 0 drops any excess, so one long frame creates a single brick and not
        // a burst.
        bricksTimer = 0;
        currentTimeToSpawnBricks = random->Range(minTimeToSpawnBricks, maxTimeToSpawnBricks);
        CreateBrick();
    }
    levelUpTimer += dt;
    if (levelUpTimer >= currentTimeToSpawnLevelUp && levelUpTimes > 0) {
        --levelUpTimes;
        levelUpTimer = 0;
        currentTimeToSpawnLevelUp = random->Range(minTimeToSpawnLevelUp, maxTimeToSpawnLevelUp);
        CreateLevelUpBrick();
    }
    // The two ends of the range rise on separate clocks. With the default 4 and 1 seconds, about
    // 12 seconds of play raise the lowest number 3 times and the highest 12 times.
    minCellTimer += dt;
    if (minCellTimer >= timeToUpgradeMinCellCount) {
        minCellTimer = 0;
        currentMinCellCount += upgradeMinCellCount;
    }
    maxCellTimer += dt;
    if (maxCellTimer >= timeToUpgradeMaxCellCount) {
        maxCellTimer = 0;
        currentMaxCellCount += upgradeMaxCellCount;
    }
}

engine::GameObject* GameManager::MakeCell(const std::string& path) {
    engine::GameObject* go = engine::World::Get().Instantiate(path);
    Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
    // An object without a Cell gets no number, colours or listener, but the caller still places
    // it.
    if (!cell) return go;
    engine::Handle<GameManager> self(this);
    cell->AddOnDestroyedByBall([self](Cell* c) {
        if (self) self->Cell_OnDestroyedByBall(c);
    });
    // The lowest number may pass the highest, as each rises by its own amount. Range leaves out
    // its upper end, hence the + 1: 3 and 5 give 3, 4 or 5, while 6 and 5 give 6.
    const int max = std::max(currentMinCellCount, currentMaxCellCount);
    cell->setCount(random->Range(currentMinCellCount, max + 1));
    cell->SetColors(cellColors, colorStep);
    return go;
}

void GameManager::CreateBrick() {
    // Drawing up to the sum gives each prefab a share equal to its weight over the total: weights
    // 1 and 3 come up about a quarter and three quarters of the time.
    const int index = ::Brevan::Utils::PickWeighted(brickProbabilities, random->Range(0.0f, maxCellProbability));
    if (index < 0) return;
    const float a = random->Range(0.0f, 2 * engine::kPi);
    // An ellipse around the origin; half the width or height would be the screen's edge. On a
    // centred 10 by 20 screen, angle 0 gives (7.5, 0) against an edge at 5, and 45 degrees gives
    // about (5.3, 10.6), still outside the corner at (5, 10).
    const Vec3 at{screenRect.width * 0.75f * std::cos(a), screenRect.height * 0.75f * std::sin(a), 0};
    engine::GameObject* go = MakeCell(brickPrefabs[static_cast<size_t>(index)]);
    if (!go) return;
    go->transform()->setPosition(at);
    if (gridContainer) go->transform()->SetParent(gridContainer->transform(), true);
    go->transform()->setLocalScale(Vec3(stepX, stepX, 1));
    // Listed so that GameOver can clear the field; Forget takes the entry out when the brick is
    // destroyed in play.
    cells.emplace_back(go->transform());
    ::Brevan::Utils::SimpleTween::DOMove(go->transform(), at, {0, 0, 0}, brickTravelingTime, 0);
}

void GameManager::CreateLevelUpBrick() {
    engine::GameObject* go = MakeCell(levelUpPrefab);
    if (!go) return;
    if (auto* up = go->GetComponent<LevelUpCell>()) {
        engine::Handle<GameManager> self(this);
        // The brick also carries the listener from MakeCell, so destroying it raises the score as
        // well as the level.
        up->LevelUp.AddListener([self](LevelUpCell* c) {
            if (self) self->OnLevelUp(c);
        });
    }
    const float a = random->Range(0.0f, 2 * engine::kPi);
    // 0.35 is less than half, so the centre of the brick is on screen at any angle: on a width of
    // 10 it is at most 3.5 from the middle, with the edge at 5.
    go->transform()->setPosition({screenRect.width * 0.35f * std::cos(a), screenRect.height * 0.35f * std::sin(a), 0});
    if (gridContainer) go->transform()->SetParent(gridContainer->transform(), true);
    go->transform()->setLocalScale(Vec3(stepX, stepX, 1));
    cells.emplace_back(go->transform());
    engine::trace::Event("velk_level_up_brick", {{"left", levelUpTimes}});
}

void GameManager::Forget(const Cell* cell) {
    // A level-up brick comes here twice, from OnLevelUp and then from Cell_OnDestroyedByBall; the
    // second search finds nothing and changes nothing.
    auto it = std::find_if(cells.begin(), cells.end(), [cell](const auto& t) { return cell && t.get() == cell->transform(); });
    if (it != cells.end()) cells.erase(it);
}

void GameManager::Cell_OnDestroyedByBall(Cell* cell) {
    Forget(cell);
    ++nCellDestroyed;
    if (UIManager* ui = uiManager.get()) ui->SetHUDCurrentScore(nCellDestroyed);
}

void GameManager::OnLevelUp(LevelUpCell* cell) {
    ++nLevel;
    // With the defaults the interval goes from 0.25 to about 0.2, 0.15 and 0.1 and then stays at
    // the floor, so a fourth level-up no longer speeds up the firing.
    currentSpawnFrequency = std::max(currentSpawnFrequency - upgradeSpawnFrequency, kFloorSpawnFrequency);
    if (Player* p = player.get()) {
        p->SpawnFrequency = currentSpawnFrequency;
        p->SetLevel(nLevel);
    }
    Forget(cell);
    engine::trace::Event("velk_level_up", {{"level", nLevel}, {"interval", currentSpawnFrequency}});
}

void GameManager::GameOver() {
    // More than one brick may touch the turret before the field is cleared; the first contact ends
    // the round and the others stop here, so the sound, the ad and the result come once.
    if (_isGameOver || !playing_) return;
    _isGameOver = true;
    if (TolvaneFrameWork::SoundMgr::Sound() && source && gameOver) source->PlayOneShot(gameOver);
    SDKConroller::Instance()->ShowPopupAdOrVideo(false, nullptr, nullptr);
    playing_ = false;
    // The bricks are destroyed through the engine and not through Cell::Destroy, so their
    // listeners stay silent: clearing the field adds no score and does not change the list during
    // the loop.
    for (size_t i = cells.size(); i-- > 0;)
        if (engine::Transform* t = cells[i].get(); t && !t->gameObject()->IsDestroying()) engine::Destroy(t->gameObject());
    cells.clear();
    if (Player* p = player.get()) {
        p->SetModeVoid();
        p->gameObject()->SetActive(false);
    }
    // Stored before it is read back, so the panel shows this round's score as the best when it
    // beat the old one.
    Utils::SetBestScore(nCellDestroyed);
    const int32_t best = Utils::GetBestScore();
    if (UIManager* ui = uiManager.get()) {
        ui->DisplayHUD(false);
        ui->SetGameOverBestScore(best);
        ui->SetGameOverCurrentScore(nCellDestroyed);
        ui->DisplayGameOver(true);
    }
    engine::trace::Event("velk_game_over", {{"score", nCellDestroyed}, {"best", best}, {"level", nLevel}});
}

void GameManager::OnReplayButtonClicked() { Replay(); }

void GameManager::OnMainMenuButtonClicked() {
    SceneMgr* scenes = LeavingForHall();
    if (!scenes) return;
    scenes->LoadSceneAsync(E_SceneType::Hall, true);
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}

}  // namespace Brevan::Vorta
