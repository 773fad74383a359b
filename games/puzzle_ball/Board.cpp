/*
 * Runs the sliding pipe puzzle from building a level to the end of the ball's roll. A finished
 * slide is written to the history and the tile map, then the pipe is traced from start to goal; a
 * joined pipe stores the result and starts the ball. The roll is a chain in which the end of one
 * leg starts the next, and stars on the way fly to the header. The tile map, the move cursor and
 * the reserved cells have to agree, since sliding, undo and redo rely on them.
 */
#include "games/puzzle_ball/Board.h"

#include <cmath>

#include "core/timers/Timer.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/math/Units.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/PlaybackImageSequence.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

namespace tween = engine::tween;
using engine::GameObject;
using engine::Vec3;

namespace {
// Grid steps become vectors of length 1, so multiplying by the tile width gives board distances.
Vec3 V(Cell c) { return {static_cast<float>(c.x), static_cast<float>(c.y), 0}; }
Vec3 V(TilePath p) { return V(PathStep(p)); }
}  // namespace

void Board::Awake() { instance = this; }

void Board::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Board::setCurrentMove(int v) {
    currentMove_ = v;
    if (currentMoveText) currentMoveText->setText(std::to_string(v));
}

void Board::setTargetMove(int v) {
    targetMove_ = v;
    if (targetMoveText) targetMoveText->setText(v == 0 ? "-" : std::to_string(v));
}

void Board::setBestMove(int v) {
    bestMove_ = v;
    // -1 stands for no win stored yet and is shown as a dash.
    if (bestMoveText) bestMoveText->setText(v == -1 ? "-" : std::to_string(v));
}

void Board::LoadLevel(std::shared_ptr<Level> lv) {
    level = std::move(lv);
    if (!level) return;
    MonoUtils* cat = MonoUtils::instance.get();
    size = level->size;
    // Tiles fill the board's width: 800 units and a size of 4 give 200 each. Without rt the width
    // is 0.
    const float w = (rt ? rt->rect().width : 0) / static_cast<float>(size);
    engine::World& world = engine::World::Get();
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            // Cells are stored row by row: with size 4, column 1 of row 2 is index 9. A missing
            // record or one of type None leaves a gap for tiles to slide into.
            const size_t i = static_cast<size_t>(r * size + c);
            if (i >= level->maps.size() || !level->maps[i] || level->maps[i]->type == TileType::None) continue;
            const std::shared_ptr<TileP>& rec = level->maps[i];
            GameObject* go = cat ? world.Instantiate(cat->tileTemplate, transform()) : nullptr;
            Tile* tile = go ? go->GetComponent<Tile>() : nullptr;
            if (!tile) continue;
            go->transform()->setLocalScale({1, 1, 1});
            tile->p = rec;
            tile->position = {c, r};
            tile->width = w;
            engine::Handle<Board> self(this);
            tile->onTileMoveComplete = [self](Tile* t, Cell cell) {
                if (self) self->OnMoveTileComplete(t, cell);
            };
            go->transform()->setLocalPosition(tile->localPosition());
            tiles[{c, r}] = tile;
            if (rec->type == TileType::Start) startTile = tile;
            if (rec->type == TileType::Goal) goalTile = tile;
            // A level keeps three stars at most. The flag is cleared in the record the tile shares
            // with the level, so later counts skip it as well.
            if (rec->hasStar && numStarLoaded >= 3) {
                rec->hasStar = false;  // the rest of the game sees a starless tile
            } else if (rec->hasStar) {
                GameObject* s = world.Instantiate(cat->starTemplate, go->transform());
                if (s) {
                    s->transform()->setLocalScale({1, 1, 1});
                    s->transform()->setLocalPosition({0, 0, 0});
                    tile->star = s;
                    // The offset depends on the tile's openings and width, so both are set before
                    // this call.
                    SetStarPosition(tile, s);
                }
                ++numStarLoaded;
            }
        }
    // The hint cells and the ball lie over the tiles.
    if (hintRegion) {
        hintRegion->SetAsLastSibling();
        const auto dirs = HintDirections(level->hintPath);
        // The cells are created in path order because the reveal later walks the region's children
        // by index. They start hidden through HideHint below.
        for (size_t i = 0; i < level->hintPath.size(); ++i) {
            GameObject* go = cat ? world.Instantiate(cat->hintTemplate, hintRegion.get()) : nullptr;
            TileHint* h = go ? go->GetComponent<TileHint>() : nullptr;
            if (!h) continue;
            go->transform()->setLocalScale({1, 1, 1});
            h->width = w;
            h->position = level->hintPath[i];
            h->paths = dirs[i];
            go->transform()->setLocalPosition(h->localPosition());
            h->UpdateUI();
        }
        HideHint();
    }
    if (ballRegion) {
        // Moved to the end after the hint region, so the ball is drawn over the hint cells.
        ballRegion->SetAsLastSibling();
        if (cat && startTile) {
            ball = world.Instantiate(cat->ballTemplate, ballRegion.get());
            if (ball) {
                ball->transform()->setLocalScale({1, 1, 1});
                if (auto* img = ball->GetComponent<engine::ui::Image>()) img->rectTransform()->setSizeDelta({w * 0.42f, w * 0.42f});
                ball->transform()->setLocalPosition(startTile->localPosition());
            }
        }
    }
}

void Board::Start() {
    setCurrentMove(0);
    setBestMove(Prefs::bestMove());
    setTargetMove(level ? level->targetMove : 0);
    // Both are counted from 0, and level numbers run on across worlds: world 1, level 0 is shown
    // as World 2 and level NUMLEVEL + 1.
    const int world = Prefs::currentWorld(), lvl = Prefs::currentLevel();
    if (worldNameText) worldNameText->setText(engine::text::Format(engine::l10n::Translate("Orlaven/World {0}"), world + 1));
    if (levelNameText)
        levelNameText->setText(engine::text::Format(engine::l10n::Translate("Orlaven/Level {0}"), world * Const::NUMLEVEL + lvl + 1));
    UpdateUndoRedoButton();
}

Tile* Board::GetTile(Cell cell) const {
    auto it = tiles.find(cell);
    return it == tiles.end() ? nullptr : it->second.get();
}

bool Board::CanMoveInto(Cell cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= size || cell.y >= size) return false;
    // A sliding tile stays in the map at its old cell until the slide is recorded, so during a
    // slide both its old and its new cell are refused.
    return !GetTile(cell) && !reserved_.count(cell);
}

bool Board::Complete() const {
    MainController* mc = MainController::instance.get();
    return mc && mc->isComplete;
}

// Records a slide once its tile has arrived. Moves that were undone are dropped first: with five
// moves and the cursor at 2, the last two go and this slide becomes index 3.
void Board::OnMoveTileComplete(Tile* tile, Cell newCell) {
    // The hold is released before any return, as a cell left reserved would block undo and redo
    // for good.
    reserved_.erase(newCell);
    if (!tile) return;
    if (Complete()) {
        // A second pointer's slide that ends after the level was solved: the tile stands where
        // it is drawn, and nothing else changes.
        ChangeTilePosition(tile, newCell);
        return;
    }
    while (static_cast<int>(moves.size()) > moveCursor + 1) moves.pop_back();
    // The tile's position is still the old cell here, so the move has to be recorded before
    // ChangeTilePosition.
    moves.push_back({tile, tile->position, newCell});
    moveCursor = static_cast<int>(moves.size()) - 1;
    UpdateUndoRedoButton();
    ChangeTilePosition(tile, newCell);
    setCurrentMove(currentMove_ + 1);
    engine::trace::Event("puzzle_slide", {{"from", {moves.back().fromPosition.x, moves.back().fromPosition.y}},
                                          {"to", {newCell.x, newCell.y}},
                                          {"moves", currentMove_}});
    // The path of the previous trace is dropped; after a win this list gives both the star count
    // and the ball's route.
    pathTiles.clear();
    if (!CheckComplete()) return;
    if (currentMove_ < bestMove_ || bestMove_ == -1) {
        setBestMove(currentMove_);
        Prefs::setBestMove(currentMove_);
    }
    // Stored with the solved level, not when the ball's roll ends two seconds later: a leave or
    // a stop during the roll kept the level solved with no stars.
    winStars_ = StarsOfWin();
    Prefs::SetNumStar(Prefs::currentWorld(), Prefs::currentLevel(), winStars_);
    MoveBall();
    if (MainController* mc = MainController::instance.get()) mc->OnComplete();
}

void Board::UndoMove() {
    // A slide under way may be heading for the very cell this tile would return to, so undo waits
    // until nothing is reserved. The cursor is the index of the last applied move, -1 when there
    // is none.
    if (Complete() || SlideUnderWay() || moveCursor < 0 || moveCursor >= static_cast<int>(moves.size())) return;
    const AMove m = moves[static_cast<size_t>(moveCursor)];
    if (Tile* t = m.tile.get()) {
        // The picture takes 0.08 seconds to move, but the map changes at once, so rules checked in
        // the meantime see the new position.
        tween::LocalMoveTo(t->transform(), t->GetLocalPosition(m.fromPosition), 0.08f).SetEase(tween::Ease::OutSine);
        ChangeTilePosition(t, m.fromPosition);
    }
    setCurrentMove(currentMove_ - 1);
    --moveCursor;
    UpdateUndoRedoButton();
    Sound::Effect(Sound::Others::Slide);
}

void Board::RedoMove() {
    if (Complete() || SlideUnderWay() || moveCursor + 1 >= static_cast<int>(moves.size())) return;
    // The cursor moves first here, since the move to repeat is the one after the last applied. The
    // pipe is not traced again, because this position was traced when the slide first ended.
    ++moveCursor;
    const AMove m = moves[static_cast<size_t>(moveCursor)];
    if (Tile* t = m.tile.get()) {
        tween::LocalMoveTo(t->transform(), t->GetLocalPosition(m.toPosition), 0.08f).SetEase(tween::Ease::OutSine);
        ChangeTilePosition(t, m.toPosition);
    }
    setCurrentMove(currentMove_ + 1);
    UpdateUndoRedoButton();
    Sound::Effect(Sound::Others::Slide);
}

void Board::UpdateUndoRedoButton() {
    if (undoButton) undoButton->setInteractable(moveCursor >= 0);
    if (redoButton) redoButton->setInteractable(moveCursor < static_cast<int>(moves.size()) - 1);
}

void Board::ChangeTilePosition(Tile* tile, Cell newCell) {
    if (!tile) return;
    auto it = tiles.find(tile->position);
    // Another tile may already be registered at the old cell, so the entry is erased just when it
    // is this tile's own.
    if (it != tiles.end() && it->second.get() == tile) tiles.erase(it);
    tile->position = newCell;
    tiles[newCell] = tile;
}

int Board::StarsOfWin() const {
    if (level && level->mode == LevelMode::Star) {
        int stars = 0;
        for (const auto& t : pathTiles)
            if (t && t->p && t->p->hasStar && t->star) ++stars;
        return stars;
    }
    // With a target of 6, 6 moves give 1.0 and three stars, 8 give 0.75 and two, 9 give 0.67 and
    // one. A target of 0 gives one star.
    const float r = currentMove_ > 0 ? static_cast<float>(targetMove_) / static_cast<float>(currentMove_) : 0;
    return r >= 1 ? 3 : r >= 0.75f ? 2 : 1;
}

bool Board::CheckComplete() {
    return TracePipe(tiles, startTile.get(), goalTile.get(), pathTiles);
}

Vec3 Board::WorldOf(const Vec3& local) const { return transform()->TransformPoint(local); }

// Rolls the ball over one tile per call; the tween's completion calls it again until moveBallIndex
// passes the end of the path. Then the controller is told that the ball has arrived.
void Board::MoveBall() {
    rolling_ = true;
    if (moveBallIndex >= static_cast<int>(pathTiles.size())) {
        engine::trace::Event("puzzle_ball_end", {{"stars", winStars_}, {"moves", currentMove_}, {"collected", starCollected}});
        rolling_ = false;
        if (MainController* mc = MainController::instance.get()) mc->OnBallToGoal();
        Sound::Effect(Sound::Others::BallEnd);
        return;
    }
    Tile* t = pathTiles[static_cast<size_t>(moveBallIndex)].get();
    ++moveBallIndex;
    if (!t || !t->p || !ball) {
        // A tile that can't be rolled over is skipped by going straight to the next one.
        MoveBall();
        return;
    }
    if (t->p->hasStar && t->star) {
        engine::Handle<Board> self(this);
        engine::Handle<GameObject> star = t->star;
        // The star leaves 0.1 seconds into the leg, when the ball has entered the tile. Both
        // handles are checked because either object may be gone by then.
        Timer::Schedule(this, 0.1f, [self, star] {
            if (!self || !star) return;
            self->CollectStar(star.get());
            Sound::Effect(Sound::Others::GetStar);
        });
    }
    const Vec3 c = t->localPosition();
    const float w = t->width;
    const auto& paths = t->p->paths;
    engine::Handle<Board> self(this);
    auto next = [self] {
        if (self) self->MoveBall();
    };
    auto straight = [&](const Vec3& to) {  // 500 of the board's units a second
        tween::LocalMoveTo(ball->transform(), to, 500)
            .SetSpeedBased()
            .SetEase(tween::Ease::Linear)
            .OnComplete(next);
    };
    // A single opening marks an end of the pipe. On the start tile the ball rolls from the centre
    // to the edge, 100 units for a width of 200; on the other end it rolls in to the centre.
    if (paths.size() == 1) {
        if (t == startTile.get()) {
            outPath = paths[0];
            straight(c + V(outPath) * (w / 2));
        } else {
            straight(c);
        }
        return;
    }
    TilePath entry, exit;
    // The ball enters by the opening opposite to the one it left the last tile by. Opposite steps
    // add up to zero: after leaving by (1, 0), the entry is the opening with (-1, 0).
    if ((PathStep(paths[0]) + PathStep(outPath)).IsZero()) {
        entry = paths[0];
        exit = paths[1];
    } else {
        entry = paths[1];
        exit = paths[0];
    }
    outPath = exit;
    // Opposite openings mean a straight pipe, so one line to the far edge is enough.
    if ((PathStep(entry) + PathStep(exit)).IsZero()) {
        straight(c + V(exit) * (w / 2));
        return;
    }
    // A bend is rounded on its inner side. For width 200, entry (-1, 0) and exit (0, 1), the
    // points from the centre are about (-67, 0), (-28, 28), (0, 67) and (0, 100). PathTo takes
    // world points, unlike the local moves above, hence WorldOf.
    std::vector<Vec3> points = {WorldOf(c + V(entry) * (w / 3)), WorldOf(c + (V(entry) + V(exit)) * (0.14f * w)),
                                WorldOf(c + V(exit) * (w / 3)), WorldOf(c + V(exit) * (w / 2))};
    // The canvas is the board's world: 5 world units a second are 500 of its units.
    tween::PathTo(ball->transform(), std::move(points), engine::units::WorldToCanvas(5))
        .SetSpeedBased()
        .SetEase(tween::Ease::Linear)
        .OnComplete(next);
}

// Sends a star to the next header slot. If there is no slot for it, the star stays on its tile.
void Board::CollectStar(GameObject* star) {
    if (!star || starCollected >= static_cast<int>(headerStarTransforms.size()) || !headerStarTransforms[static_cast<size_t>(starCollected)])
        return;
    const Vec3 from = star->transform()->position();
    const Vec3 to = headerStarTransforms[static_cast<size_t>(starCollected)]->position();
    const Vec3 d = to - from;
    const float len = glm::length(d);
    const float k = engine::units::WorldToCanvas(-0.5f);
    // The middle point is pushed sideways, at right angles to the flight, so the star flies in an
    // arc. From (0, 0) to (0, 400) with k = -50 it is (50, 200). A flight of length zero skips the
    // division.
    const Vec3 mid = (from + to) * 0.5f + (len > 0 ? Vec3(-d.y, d.x, 0) / len * k : Vec3(0));
    if (starFlyingRegion) star->transform()->SetParent(starFlyingRegion.get(), true);
    // Flights all last 0.7 seconds and so end in the order they began, which lets
    // OnStarMoveComplete take the front of the queue.
    flyingStars.emplace_back(star);
    if (auto* seq = star->GetComponent<PlaybackImageSequence>()) seq->SetFps(50);
    engine::Handle<Board> self(this);
    tween::PathTo(star->transform(), {from, mid, to}, 0.7f).SetEase(tween::Ease::OutSine).OnComplete([self] {
        if (self) self->OnStarMoveComplete();
    });
    // Counted at take-off, so a star that starts while this one is still flying aims at the next
    // slot.
    ++starCollected;
}

void Board::OnStarMoveComplete() {
    for (auto& slot : headerStarTransforms) {
        // The first slot still inactive is lit and grows from nothing, which fills the header in
        // order.
        if (!slot || slot->gameObject()->activeSelf()) continue;
        slot->gameObject()->SetActive(true);
        slot->setLocalScale({0, 0, 1});
        tween::ScaleTo(slot.get(), 1.0f, 0.2f).SetEase(tween::Ease::OutSine);
        break;
    }
    if (!flyingStars.empty()) {
        if (GameObject* s = flyingStars.front().get()) engine::Destroy(s);
        flyingStars.pop_front();
    }
}

void Board::SetStarPosition(Tile* tile, GameObject* star) const {
    if (!tile || !star || !tile->p) return;
    const auto& paths = tile->p->paths;
    // Single and straight pipes have their star in the centre.
    if (paths.size() < 2 || (PathStep(paths[0]) + PathStep(paths[1])).IsZero()) {
        star->transform()->setLocalPosition({0, 0, 0});
        return;
    }
    // On a bend the star moves towards the inner side, near the ball's curve: width 200 with steps
    // (1, 0) and (0, 1) gives (26, 26).
    star->transform()->setLocalPosition((V(paths[0]) + V(paths[1])) * (0.13f * tile->width));
}

// ---------------------------------------------------------------- the hint

void Board::ShowHint() {
    Sound::Click();
    // Taps during the reveal do nothing but click. With the hint in view a tap hides it, otherwise
    // it opens the hint panel.
    if (hintBeginShowing) return;
    if (hintShowing) {
        HideHint();
        return;
    }
    if (GetHintUI) GetHintUI->SetActive(true);
}

void Board::HideHint() {
    if (hintRegion)
        for (int i = 0; i < hintRegion->childCount(); ++i) hintRegion->GetChild(i)->gameObject()->SetActive(false);
    hintShowing = false;
}

// Shows the hint cells one by one, 0.1 seconds apart, so six cells take about 0.6 seconds.
engine::Routine Board::IESHowHint() {
    hintBeginShowing = true;
    engine::Handle<Board> self(this);
    const int n = hintRegion ? hintRegion->childCount() : 0;
    for (int i = 0; i < n; ++i) {
        // The board or the region may be destroyed during a wait, so both are checked before the
        // next cell is touched.
        if (!self || !hintRegion) co_return;
        hintRegion->GetChild(i)->gameObject()->SetActive(true);
        co_await engine::WaitSeconds(0.1f);
    }
    if (!self) co_return;
    // The flags change together after the last cell, so from now on a tap on the hint button hides
    // the path.
    hintBeginShowing = false;
    hintShowing = true;
    engine::trace::Event("puzzle_hint_shown", {{"cells", n}});
    if (GetHintUI) GetHintUI->SetActive(false);
}

}  // namespace MiniGames::PuzzleBall
