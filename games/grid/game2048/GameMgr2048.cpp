/*
 * Runs a round of 2048 as a loop of states: a swipe stores currentDir and triggers the move, then
 * moving, merging, checking and spawning lead back to waiting. The board decides what happens and
 * hands out tile ids; spawnedTiles maps the same ids to scene objects, so the two have to change
 * together. One timer, set by the move, is counted down by checking and spawning. Both endings
 * store the score first and then fill and show a panel.
 */
#include "games/grid/game2048/GameMgr2048.h"

#include <cmath>

#include "core/data/ReliveData.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "games/grid/game2048/PlayerState.h"
#include "games/grid/game2048/TileBehavior.h"
#include "games/grid/kit/UIScreenDisplay.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"

namespace {

using S = GameManagerState;
using T = GameManagerStateTran;

// Null when the object or its text component is absent; the users of the labels test for that, so
// a scene may leave a label out.
engine::ui::Text* LabelNamed(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::ui::Text>() : nullptr;
}

std::string Whole(float v) { return engine::text::FormatNumber(v, "0"); }

LudraGame::UIScreenDisplay* DisplayOf(engine::GameObject* go) {
    return go ? go->GetComponent<LudraGame::UIScreenDisplay>() : nullptr;
}

}  // namespace

// Minutes do not roll over into hours: 75.9 gives "01:15" and 3600 gives "60:00". A negative time
// shows as "00:00".
std::string GameMgr2048::ClockText(float seconds) {
    // Whole seconds, cut down (rounding would show "00:60" in the last half second of a minute).
    const double t = std::max(0.0, static_cast<double>(seconds));
    return engine::text::Format("{0:00}:{1:00}", std::floor(t / 60), std::floor(std::fmod(t, 60.0)));
}

void GameMgr2048::Awake() {
    instance = this;
    if (tipUI) tipUI->SetActive(false);
    _labelCurrentScore = LabelNamed("CurrentScoreLabel");
    _labelBestScore = LabelNamed("BestScoreLabel");
    _labelTime = LabelNamed("TimeLabel");
}

void GameMgr2048::OnDestroy() {
    // Clears the handle only if it still points here, so a manager that has already taken over
    // stays reachable.
    if (instance.get() == this) instance.reset();
}

void GameMgr2048::Start() {
    // The new board replaces the old one whole, so the random sources have to be handed over after
    // this line, and set on this component before Start.
    board = Board2048(boardSize);
    if (randomValue) board.value01 = randomValue;
    if (randomRange) board.range = randomRange;
    for (int32_t i = 0; i < boardSize * boardSize; ++i) ++totalCells;
    spawnedTiles.clear();

    stateMachine.CreateState(S::STARTING, [this] { OnStarting(); });
    stateMachine.CreateState(S::WAITING, [this] { OnWaiting(); });
    stateMachine.CreateState(S::MOVING, [this] { OnMoving(); });
    stateMachine.CreateState(S::MERGING, [this] { OnMerging(); });
    stateMachine.CreateState(S::SPAWNING, [this] { OnSpawning(); });
    stateMachine.CreateState(S::CHECKING, [this] { OnChecking(); });
    stateMachine.CreateState(S::WIN);
    stateMachine.CreateState(S::GAMEOVER);
    // WAITING is left only by MOVE and CHECKING only by SPAWN, WIN or LOSE. WIN and GAMEOVER have
    // no way out, so the round stays there until the scene is loaded again.
    stateMachine.CreateTransition(S::STARTING, S::WAITING, T::DONE);
    stateMachine.CreateTransition(S::WAITING, S::MOVING, T::MOVE);
    stateMachine.CreateTransition(S::MOVING, S::MERGING, T::DONE);
    stateMachine.CreateTransition(S::MERGING, S::CHECKING, T::DONE);
    stateMachine.CreateTransition(S::CHECKING, S::SPAWNING, T::SPAWN);
    stateMachine.CreateTransition(S::CHECKING, S::WIN, T::WIN, [this] { OnWinIn(); });
    stateMachine.CreateTransition(S::CHECKING, S::GAMEOVER, T::LOSE, [this] { OnGameOverIn(); });
    stateMachine.CreateTransition(S::SPAWNING, S::WAITING, T::DONE);
    // Comes after the table above is complete, because STARTING needs its handler and its DONE
    // transition.
    stateMachine.SetCurrentState(S::STARTING);

    PlayerState* holder = PlayerState::Instance();
    // Offering 0 creates entry 0 in an empty record and leaves an existing best as it is, so the
    // label below has a number to show on a first run.
    holder->AddScore(0, 0);
    if (!holder->data.scores.empty() && _labelBestScore) _labelBestScore->setText(Whole(holder->data.scores[0].amount));
    // Only the score survives a revive; the board is new and gets two starting tiles like any
    // other. Setting the total here shows it before the first check has scored the board.
    if (ReliveData::isGame2048Relive) {
        totalScore = ReliveData::game2048Score;
        if (_labelCurrentScore) _labelCurrentScore->setText(Whole(totalScore));
    }
    engine::trace::Event("game2048_start", {{"score", totalScore}, {"revive", ReliveData::isGame2048Relive}});
}

void GameMgr2048::Update() {
    // The states run before the labels, so a score or clock changed in this frame is shown in this
    // frame.
    stateMachine.Update();
    UpdateLabels();
    // Developer keys: W wins and L loses at once, outside the flow.
    if (!engine::input::DeveloperKeys()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) OnWinIn();
    else if (engine::Input::GetKeyDown(engine::KeyCode::L)) OnGameOverIn();
}

void GameMgr2048::UpdateLabels() {
    if (_labelCurrentScore) _labelCurrentScore->setText(Whole(totalScore));
    if (!removedTutorial && currentGameTime >= kTutorialSeconds) {
        // Set even when no "Tutorial" object is found, so the search by name happens once and not
        // in every later frame.
        removedTutorial = true;
        if (auto* tutorial = DisplayOf(engine::GameObject::Find("Tutorial"))) tutorial->Hide();
    }
    if (_labelTime) _labelTime->setText(ClockText(currentGameTime));
}

// ---------------------------------------------------------------- swipes

void GameMgr2048::OnDragStep(engine::Vec2 d) {
    // A step that arrives while tiles are moving or being checked is dropped, not queued.
    if (!stateMachine.InState(S::WAITING)) return;
    if (TolvaneFrameWork::SoundMgr::Sound())
        if (engine::AudioSource* s = source.get(); s && hitBrick) s->PlayOneShot(hitBrick);
    // The gap itself is not enough: with 12, a step of 12 does nothing and 13 swipes. A step of
    // (20, -15) passes the down test and then the right test, so currentDir ends as RIGHT.
    const float g = static_cast<float>(dragGap);
    // Each passing test is a swipe; in a diagonal step the last one decides the direction.
    if (d.x < -g) OnLeft();
    if (d.y < -g) OnDown();
    if (d.x > g) OnRight();
    if (d.y > g) OnUp();
}

void GameMgr2048::Move(MoveDir dir) {
    // Stored before the trigger because OnMoving reads it to sweep the board.
    currentDir = dir;
    stateMachine.ProcessTriggerEvent(T::MOVE);
}

// ---------------------------------------------------------------- the flow

void GameMgr2048::OnStarting() {
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::PassLevel_PuzzleNum);
    CreateNewTile();
    CreateNewTile();
    stateMachine.ProcessTriggerEvent(T::DONE);
}

void GameMgr2048::OnWaiting() {
    // Held at the full step while waiting. The clock grows only here, so the time spent on moves
    // is not counted.
    timer = kStepSeconds;
    currentGameTime += engine::Time::deltaTime();
}

void GameMgr2048::OnMoving() {
    totalMoved = 0;
    // The board is swept in one go; the steps then tell the scene objects what has already
    // happened to their ids.
    const Board2048::Sweep sweep = board.SweepBoard(currentDir);
    for (const Board2048::Step& step : sweep.steps) {
        // The merge goes first so that the absorbed tile leaves spawnedTiles before the mover is
        // sent to its cell. With two 2s swept left, the mover becomes 4 and glides on, and the
        // other one is removed.
        if (step.mergedInto >= 0) MergeTile(step.mergedInto, step.tileID);
        engine::GameObject* go = Tile(step.tileID);
        if (!go) continue;
        auto* tile = go->GetComponent<TileBehavior>();
        tile->currentCol = step.col;
        tile->currentRow = step.row;
        // Every tile glides, also one that stays in place.
        tile->MoveTo(static_cast<float>(step.col) * tileWidth, static_cast<float>(step.row) * tileWidth);
    }
    // Zero means that the swipe changed nothing, and OnSpawning then adds no tile.
    totalMoved = sweep.totalMoved;
    engine::trace::Event("game2048_swipe", {{"dir", ToString(currentDir)}, {"moved", totalMoved}});
    // Starts the wait that OnChecking counts down, as long as a tile's glide, so scoring follows
    // the movement.
    timer = kStepSeconds;
    stateMachine.ProcessTriggerEvent(T::DONE);
}

void GameMgr2048::MergeTile(int32_t aid, int32_t bid) {
    engine::GameObject* a = Tile(aid);
    engine::GameObject* b = Tile(bid);
    TileBehavior* ta = a ? a->GetComponent<TileBehavior>() : nullptr;
    // A tile that has already merged in this sweep is not absorbed again. OnMerging lifts the mark
    // for the next swipe.
    if (ta && ta->hasMerged) return;
    if (ta) ta->hasMerged = true;
    if (b) b->GetComponent<TileBehavior>()->UpgradeTile();
    // Forgotten at once although the object lives a little longer, so later loops and lookups no
    // longer meet it.
    spawnedTiles.erase(aid);
    // Gone just before the mover arrives on its cell.
    if (a) engine::Destroy(a, 0.1f);
}

void GameMgr2048::OnMerging() {
    // The marks on the board and on the tiles are two separate sets; one left standing would carry
    // over into the next sweep.
    board.ClearMerged();
    for (auto& [id, go] : spawnedTiles)
        if (go) go->GetComponent<TileBehavior>()->hasMerged = false;
    stateMachine.ProcessTriggerEvent(T::DONE);
}

void GameMgr2048::OnChecking() {
    timer -= engine::Time::deltaTime();
    // With frames of 0.016 s the 0.15 s step lasts through nine updates (0.006 left) and ends in
    // the tenth.
    if (timer >= 0) {
        currentDir = MoveDir::NONE;
        return;
    }
    // The total is replaced at each check, not added to, so the carried score has to go in every
    // time.
    const float carried = ReliveData::isGame2048Relive ? ReliveData::game2048Score : 0;
    const Board2048::Scoring s = board.Score(carried);
    totalScore = s.totalScore;
    biggestScore = std::max(biggestScore, static_cast<float>(s.biggest));
    // Tested before the full board, so a winning tile on a full board wins.
    if (s.won) {
        stateMachine.ProcessTriggerEvent(T::WIN);
        return;
    }
    // On a 4 by 4 board the sixteenth tile may still be spawned, and the player gets one more
    // swipe. If that swipe merges nothing, the count is still 16 here and the round is lost.
    if (board.tileCount() < totalCells) stateMachine.ProcessTriggerEvent(T::SPAWN);
    else stateMachine.ProcessTriggerEvent(T::LOSE);
    currentDir = MoveDir::NONE;
}

void GameMgr2048::OnSpawning() {
    timer -= engine::Time::deltaTime();
    // OnChecking leaves with the timer already below zero, so there is no second wait before the
    // new tile.
    if (timer >= 0) return;
    if (totalMoved > 0) {
        if (!CreateNewTile()) return;  // again next frame
        timer = kStepSeconds;
    }
    stateMachine.ProcessTriggerEvent(T::DONE);
}

// ---------------------------------------------------------------- tiles

engine::GameObject* GameMgr2048::Tile(int32_t id) const {
    // An id with no entry, such as that of a tile merged away, gives null.
    auto it = spawnedTiles.find(id);
    return it == spawnedTiles.end() ? nullptr : it->second.get();
}

engine::GameObject* GameMgr2048::CreateNewTile() {
    // The board picks the cell and records the tile first; the object is then built from that
    // record.
    const std::optional<int32_t> id = board.CreateNewTile();
    return id ? ShowTile(*id) : nullptr;
}

engine::GameObject* GameMgr2048::PlaceTile(int32_t col, int32_t row, int32_t value) {
    const std::optional<int32_t> id = board.Place(col, row, value);
    return id ? ShowTile(*id) : nullptr;
}

engine::GameObject* GameMgr2048::ShowTile(int32_t id) {
    // The board must hold this id. Both callers pass one it has just returned.
    const Tile2048& t = *board.Tile(id);
    // The same mapping as in OnMoving: column 2, row 3 and width 1 give (2, 0, 3). If the two
    // differed, tiles would shift on their first swipe.
    engine::GameObject* go = engine::World::Get().Instantiate(
        tilePrefab, {static_cast<float>(t.currentCol) * tileWidth, 0, static_cast<float>(t.currentRow) * tileWidth},
        engine::Quat(1, 0, 0, 0));
    if (!go) return nullptr;
    auto* tile = go->GetOrAddComponent<TileBehavior>();
    // TileBehavior::Start draws tileAmount, so the values have to be in place before it runs.
    tile->tileID = t.tileID;
    tile->currentCol = t.currentCol;
    tile->currentRow = t.currentRow;
    tile->tileAmount = t.tileAmount;
    spawnedTiles[t.tileID] = go;
    return go;
}

TileBehavior* GameMgr2048::GetTile(int32_t col, int32_t row) const {
    engine::GameObject* go = Tile(board.At(col, row));
    return go ? go->GetComponent<TileBehavior>() : nullptr;
}

// ---------------------------------------------------------------- the end

float GameMgr2048::StoredBest() const {
    PlayerState* holder = PlayerState::Instance();
    return holder->data.scores.empty() ? 0 : holder->data.scores[0].amount;
}

// Call it after the score is stored, with the best read before that. With a best of 500 and a
// score of 620, the comparison uses 500 and the high score line shows 620. An equal score is no
// new best, and a missing child is skipped.
void GameMgr2048::FillEndPanel(engine::GameObject* panel, float previousBest) {
    if (!panel) return;
    const bool newBest = totalScore > previousBest;
    auto child = [panel](const char* name) -> engine::GameObject* {
        engine::Transform* t = panel->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    };
    if (engine::GameObject* g = child("GoHighScore")) g->SetActive(newBest);
    if (engine::GameObject* g = child("GoScoreCurrent")) g->SetActive(!newBest);
    if (engine::GameObject* g = child("TextScore")) g->GetComponent<engine::ui::Text>()->setText(Whole(totalScore));
    if (engine::GameObject* g = child("TextHighScore"))
        g->GetComponent<engine::ui::Text>()->setText(
            LanguageDefine::Format(engine::l10n::Translate("Game2048/最高分 {0}"), {Whole(StoredBest())}));
}

void GameMgr2048::OnWinIn() {
    // Read before AddScore, which raises the stored best to at least this score; read later, no
    // score could count as a new best.
    const float before = StoredBest();
    PlayerState::Instance()->AddScore(0, totalScore);
    engine::GameObject* panel = engine::GameObject::Find("WinPanel");
    FillEndPanel(panel, before);
    if (auto* d = DisplayOf(panel)) d->Show();
    engine::trace::Event("game2048_win", {{"score", totalScore}, {"best", StoredBest()}});
}

void GameMgr2048::OnGameOverIn() {
    // The old best has to be taken before the score is stored, as for a win.
    const float before = StoredBest();
    PlayerState::Instance()->AddScore(0, totalScore);
    engine::GameObject* panel = GameOverPanel.get();
    if (panel) panel->SetActive(true);
    FillEndPanel(panel, before);
    if (auto* d = DisplayOf(panel)) d->Show();
    engine::trace::Event("game2048_game_over", {{"score", totalScore}, {"best", StoredBest()}, {"tiles", board.tileCount()}});
}

// Start and OnChecking use this value only while isGame2048Relive is set. In a revived run the
// total already includes the carried score, so call this right before the reload; a later check
// would count the tiles twice.
void GameMgr2048::SaveTotalScore() { ReliveData::game2048Score = totalScore; }

void GameMgr2048::OnBackHomeBtnClick() {
    if (SceneMgr* s = SceneMgr::Instance()) s->LoadSceneAsync(E_SceneType::Hall, true);
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}
