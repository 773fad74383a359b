/*
 * Runs the rounds as coroutines: Begin measures the screen and loads the pools once, then
 * StartGame lays the first ten rows, and ReStartGame later runs StartGame again. _isReady holds
 * back both frame methods until the first set-up is done, while _isGameOver stops the camera and
 * the making of rows between rounds. Placed items are kept in _listGoUseing, which CreateLine
 * fills and LateUpdate and ReStartGame empty back into the pools.
 */
#include "games/snake_blocks/older/GameMgrSnake.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/CourseRandom.h"
#include "games/snake_blocks/older/Items.h"
#include "games/snake_blocks/older/Player.h"
#include "games/snake_blocks/older/PoolMgr.h"
#include "games/snake_blocks/older/UIPlayAgain.h"

namespace MiniGames::Snake {

using engine::Vec3;

void GameMgrSnake::Awake() {
    if (!instance_) instance_ = this;
    course.SetColumns(course._numberOfColumn);
    _listGoUseing.reserve(kLiveCapacity);
}

void GameMgrSnake::OnDestroy() {
    // Only the registered instance clears the handle, so destroying a second one leaves the first
    // reachable.
    if (instance_.get() == this) instance_.reset();
}

void GameMgrSnake::Start() { StartCoroutine(Begin()); }

void GameMgrSnake::SetScore(int32_t score) {
    _score = score;
    if (_labelScore) _labelScore->setText(std::to_string(score));
}

void GameMgrSnake::SetUpScreen(float screenWidthPixels, float screenHeightPixels) {
    // Written as a negation so that NaN is turned away as well as zero; the former measures then
    // stay.
    if (!(screenWidthPixels > 0 && screenHeightPixels > 0)) return;
    const float w = screenWidthPixels * DesignHeight / screenHeightPixels;
    _screenWidth = w;
    _screenRect = {-w / 2, -DesignHeight / 2, w, DesignHeight};
    const float columns = static_cast<float>(course._numberOfColumn);
    // The borders and the gaps on both sides of each block are taken off before the width is
    // shared out. A 720 x 1280 screen with five columns leaves 720 - 10 - 20 = 690, so a block is
    // 138 wide and the scale is 1.38.
    _stepX = (w - 2 * _spanBetweenBorder - 2 * _spanBetweenBlock * columns) / columns * 0.01f;
    _widthBlock = _stepX * 100;
}

engine::Routine GameMgrSnake::Begin() {
    _isReady = false;
    if (_goTipLabel) _goTipLabel->SetActive(true);
    // The measures must be known before the player's Init and StartGame below, which both use
    // them.
    SetUpScreen(static_cast<float>(engine::render::Screen::width()), static_cast<float>(engine::render::Screen::height()));
    if (_uiPlayAgain) _uiPlayAgain->Init();
    co_await engine::NextFrame();
    // The pools, one kind a frame.
    PoolMgr* pool = PoolMgr::Instance();
    if (pool) {
        // The pool gets its colours before any item is loaded.
        pool->cellColors = cellColors;
        pool->colorStep = colorStep;
    }
    const std::pair<E_GoType, int> loads[] = {
        {E_GoType::Snake, 100}, {E_GoType::Block, 100}, {E_GoType::Food, 50}, {E_GoType::Wall, 50}};
    for (auto [kind, n] : loads) {
        if (pool) pool->LoadGo(kind, n);
        co_await engine::NextFrame();
    }
    if (_player) _player->Init(_stepX, _blockDestroyInterval);
    co_await engine::WaitFor(StartCoroutine(StartGame(false)));
}

// Sets up one round over several frames, with the game marked as over until the rows stand. Begin
// passes false, so play waits for the first input; ReStartGame passes true and play starts at
// once.
engine::Routine GameMgrSnake::StartGame(bool startGameImme) {
    _isGameOver = true;
    SetScore(0);
    if (_uiPlayAgain) _uiPlayAgain->gameObject()->SetActive(false);
    if (_labelScore) _labelScore->gameObject()->SetActive(true);
    // The container's origin is the screen's left edge, half a block above its top. Rows are
    // placed relative to it, so it is set before the first CreateLine.
    if (BlockContainer) BlockContainer->setPosition({_screenRect.x, (DesignHeight + _widthBlock) / 2, 0});
    course.Reset();
    if (_player) {
        _player->transform()->setPosition({0, 0, 0});
        if (auto* rb = _player->_rigidbody.get()) rb->setVelocity({0, 0, 0});
    }
    if (_transCamera) _transCamera->setPosition({0, 0, -10});
    for (int i = 0; i < 10; ++i) {
        CreateLine();
        co_await engine::NextFrame();
    }
    if (_player) {
        _player->StartGame();
        // Row making during play is measured from the head's height at the start, not from the ten
        // rows already laid.
        _lastCreateLineY = _player->transform()->position().y;
    }
    _isGameOver = !startGameImme;
    _isReady = true;
    engine::trace::Event("snake_older_start", {{"best", Utils::GetBestScore()}});
}

void GameMgrSnake::ReStartGame() {
    // The list is emptied before the new round's coroutine starts, so returned items can't be
    // mistaken for that round's rows.
    auto live = std::move(_listGoUseing);
    _listGoUseing.clear();
    for (auto& [h, kind] : live)
        if (engine::GameObject* go = h.get()) ReturnItem(kind, go);
    // GameOver switched the player off, so it has to be active again before the round is set up.
    if (_player) _player->gameObject()->SetActive(true);
    StartCoroutine(StartGame(true));
}

void GameMgrSnake::ReturnItem(E_GoType kind, engine::GameObject* go) {
    if (PoolMgr* pool = PoolMgr::Instance()) pool->Return(kind, go);
}

void GameMgrSnake::CreateLine() {
    // Read before the course makes the line, so that the items are placed by the index the line
    // started with.
    const int r = course._blockIndex;
    for (const OlderCell& cell : course.CreateLine(Snake2::EngineCourseRandom::Shared())) {
        PoolMgr* pool = PoolMgr::Instance();
        engine::GameObject* go = pool ? pool->Get(cell.kind) : nullptr;
        if (!go) continue;
        if (BlockContainer) go->transform()->SetParent(BlockContainer.get(), false);
        go->transform()->setLocalScale(Vec3(_stepX, _stepX, 1));
        // The pitch is a block plus a gap on each side. With blocks of 138 it is 142: column 0
        // starts at 7 and has its centre at 76. A wall keeps the column's left edge as its x,
        // while other kinds move to the centre.
        float x = (_widthBlock + 2 * _spanBetweenBlock) * static_cast<float>(cell.column) + 7;
        if (cell.kind != E_GoType::Wall) x += _widthBlock / 2;
        go->transform()->setLocalPosition({x, 2 + static_cast<float>(r) * (_widthBlock + 2 * _spanBetweenBlock), 0});
        if (cell.kind == E_GoType::Block)
            if (auto* b = go->GetComponent<Block>()) b->SetNum(cell.value);
        if (cell.kind == E_GoType::Food)
            if (auto* f = go->GetComponent<Food>()) f->SetNum(cell.value);
        _listGoUseing.emplace_back(go, cell.kind);
    }
}

// Ends the round once; further calls do nothing until a new round or the first input clears the
// flag.
void GameMgrSnake::GameOver() {
    if (_isGameOver) return;
    _isGameOver = true;
    if (Player* p = _player.get()) {
        for (auto& h : p->_listBodyGo)
            if (PlayerItem* seg = h.get()) {
                // The target is dropped before the segment is returned, so that a pooled segment
                // keeps no link to the old chain.
                seg->Target.reset();
                ReturnItem(E_GoType::Snake, seg->gameObject());
            }
        p->_listBodyGo.clear();
        if (auto* rb = p->_rigidbody.get()) rb->setVelocity({0, 0, 0});
        p->gameObject()->SetActive(false);
    }
    if (_uiPlayAgain) _uiPlayAgain->gameObject()->SetActive(true);
    if (_labelScore) _labelScore->gameObject()->SetActive(false);
    if (_uiPlayAgain) _uiPlayAgain->SetScore(_score);
    engine::trace::Event("snake_older_game_over", {{"score", _score}, {"best", Utils::GetBestScore()}});
}

void GameMgrSnake::Update() {
    if (!_isReady) return;
    // This happens once: later rounds are started by StartGame(true) and need no touch. Input
    // before _isReady is not looked at.
    if (_isFirstTouch && (engine::Input::anyKeyDown() || engine::Input::GetMouseButtonDown(0) ||
                          engine::Input::touchCount() > 0)) {
        _isFirstTouch = false;
        if (_goTipLabel) _goTipLabel->SetActive(false);
        _isGameOver = false;
    }
    if (!_isGameOver && _transCamera && _player) {
        // Only y follows the head; the camera keeps its x and its distance in z.
        Vec3 c = _transCamera->position();
        c.y = _player->transform()->position().y;
        _transCamera->setPosition(c);
    }
}

void GameMgrSnake::LateUpdate() {
    if (!_isReady || !_player) return;
    const float head = _player->transform()->position().y;
    // At most one row is made a frame. The mark moves on by a block's width rather than jumping to
    // the head, so after a big step the rows owed are made up over the next frames.
    if (!_isGameOver && _lastCreateLineY < head + _widthBlock) {
        CreateLine();
        _lastCreateLineY += _widthBlock;
    }
    // Items far below the head go back, oldest first.
    const float below = head - 0.7f * DesignHeight;
    size_t n = 0;
    // Rows are appended from the bottom up, so the scan can stop at the first active item still
    // above the limit, which is 896 below the head. Items that are gone or inactive at the front
    // are dropped too. At most 100 are handled a frame, and they are erased together afterwards,
    // so the vector shifts only once.
    while (n < _listGoUseing.size() && n < 100) {
        engine::GameObject* go = _listGoUseing[n].first.get();
        if (go && go->activeSelf() && go->transform()->position().y >= below) break;
        if (go) ReturnItem(_listGoUseing[n].second, go);
        ++n;
    }
    if (n) _listGoUseing.erase(_listGoUseing.begin(), _listGoUseing.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace MiniGames::Snake
