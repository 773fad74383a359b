/*
 * Turns pointer drags into slides of one cell, on the board or, when there is none, in the level
 * editor. OnBeginDrag notes the start, OnDrag shifts the tile, and either OnDrag or OnEndDrag
 * calls Commit, which reserves the target and starts the slide. The tile never changes its own
 * position here: the slide's end passes the new cell to onTileMoveComplete. The rest picks
 * pictures for tiles and hint cells and follows the pipe over the placed tiles.
 */
#include "games/puzzle_ball/Tile.h"

#include <cmath>

#include "engine/math/Units.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzle_ball/Board.h"
#include "games/puzzle_ball/BoardEditor.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/levels/PipeWalk.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

namespace tween = engine::tween;
using engine::Vec3;

// The half cell moves from a cell's corner to its centre: cell (2, 0) at width 100 gives (250,
// 50).
Vec3 CellCentre(Cell cell, float width) {
    return {(static_cast<float>(cell.x) + 0.5f) * width, (static_cast<float>(cell.y) + 0.5f) * width, 0};
}

namespace {
void SizeImage(engine::ui::Image* img, float side) {
    if (img) img->rectTransform()->setSizeDelta({side, side});
}
}  // namespace

void Tile::Start() {
    // Slightly smaller than the cell, which leaves a gap of 2.5 between neighbouring tiles; hint
    // cells are 1 larger instead, so that they overlap.
    SizeImage(image.get(), width - 2.5f);
    UpdateUI();
}

void Tile::UpdateUI() {
    MonoUtils* cat = MonoUtils::instance.get();
    if (!cat || !image || !p) return;
    const int i = MatchTileLook(cat->tilePs, p->type, p->paths);
    // Without a matching look, or with no sprite at its index, the tile keeps the picture it has.
    if (i >= 0 && static_cast<size_t>(i) < cat->tileSprites.size()) image->sprite = cat->tileSprites[static_cast<size_t>(i)];
}

bool Tile::CanMove(Cell direction) const {
    // Only Normal tiles move; each other kind is fixed whatever lies beside it.
    if (!p || p->type != Type::Normal) return false;
    if (Board* b = Board::instance.get()) return b->CanMoveInto(position + direction);
    if (BoardEditor* e = BoardEditor::instance.get()) return e->CanMove(this, direction);
    return false;
}

Vec3 Tile::PointerWorld(engine::Vec2 screen) {
    if (engine::render::Camera* cam = engine::render::Camera::main()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return Vec3(engine::units::CanvasToWorld(screen), 0);
}

void Tile::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (MainController* mc = MainController::instance.get(); mc && mc->isComplete) return;
    // Every drag hides a fully shown hint, also one on a tile still sliding.
    if (Board* b = Board::instance.get()) {
        if (b->hintShowing) b->HideHint();
    } else if (BoardEditor* ed = BoardEditor::instance.get()) {
        if (ed->hintShowing) ed->HideHint();
    }
    // Leaving dragging false makes OnDrag and OnEndDrag ignore the rest of this gesture.
    if (sliding_) return;
    dragging = true;
    beginDragTime = engine::Time::time();
    beginMousePosition = PointerWorld(e.position);
    beginScreen_ = e.position;
}

void Tile::OnDrag(engine::ui::PointerEventData& e) {
    if (!dragging) return;
    // The pointer's way in world units; taken from its screen points, so that equal ways along
    // both axes compare equal.
    const Vec3 d = engine::units::CanvasToWorld(Vec3(e.position - beginScreen_, 0));
    float a;
    if (std::fabs(d.x) <= std::fabs(d.y)) {
        moveDirect = d.y > 0 ? Cell{0, 1} : Cell{0, -1};
        a = std::fabs(d.y);
    } else {
        moveDirect = d.x > 0 ? Cell{1, 0} : Cell{-1, 0};
        a = std::fabs(d.x);
    }
    // In a blocked direction the tile stays where the last free one left it, and OnEndDrag brings
    // it back.
    if (!CanMove(moveDirect)) return;
    const Vec3 dir(static_cast<float>(moveDirect.x), static_cast<float>(moveDirect.y), 0);
    // Measured from the cell's centre on each event, not added to the last place, so a drag that
    // turns or reverses leaves no remainder.
    transform()->setLocalPosition(localPosition() + dir * engine::units::WorldToCanvas(a));
    if (glm::length(transform()->localPosition() - localPosition()) > width / 5) Commit();
}

void Tile::OnEndDrag(engine::ui::PointerEventData&) {
    if (!dragging) return;
    dragging = false;
    const float shown = glm::length(transform()->localPosition() - localPosition());
    const float elapsed = engine::Time::time() - beginDragTime;
    // Uses the way the tile has moved, not the pointer's. 10 units in 0.05 s is 200 and commits;
    // in 0.2 s it is 50 and goes back. No time at all counts as infinitely fast, but a tile that
    // has not moved has speed 0 and stays.
    const float speed = shown <= 0 ? 0 : elapsed > 0 ? shown / elapsed : INFINITY;
    if (speed > 100 && CanMove(moveDirect)) {
        Commit();
        return;
    }
    // A slow release, and one towards a cell that is not free: the tile goes back to its cell.
    if (shown > 0) tween::LocalMoveTo(transform(), localPosition(), 0.02f).SetEase(tween::Ease::OutSine);
}

void Tile::Commit() {
    // Ends the drag at once, so that further pointer events cannot pull at the tile during its
    // slide.
    dragging = false;
    sliding_ = true;
    const Cell target = position + moveDirect;
    if (Board* b = Board::instance.get())
        b->Reserve(target);
    else if (BoardEditor* e = BoardEditor::instance.get())
        e->Reserve(target);
    // The tile may be destroyed before the slide ends; the handle lets the callback notice.
    engine::Handle<Tile> self(this);
    tween::LocalMoveTo(transform(), GetLocalPosition(target), 0.03f).SetEase(tween::Ease::OutSine).OnComplete([self, target] {
        if (!self) return;
        // Worked out again from the captured target, so that position + moveDirect is the reserved
        // cell even if moveDirect was changed meanwhile.
        self->moveDirect = target - self->position;
        self->OnTileMoveComplete();
    });
    Sound::Effect(Sound::Others::Slide);
}

void Tile::OnTileMoveComplete() {
    // Cleared before the callback, which therefore sees a tile at rest.
    sliding_ = false;
    if (onTileMoveComplete) onTileMoveComplete(this, position + moveDirect);
}

// ---------------------------------------------------------------- hint cells

void TileHint::Start() {
    SizeImage(image.get(), width + 1);
    UpdateUI();
}

void TileHint::UpdateUI() {
    MonoUtils* cat = MonoUtils::instance.get();
    if (!cat || !image) return;
    const int i = MatchHintLook(cat->hintPaths, paths);
    if (i >= 0 && static_cast<size_t>(i) < cat->hintSprites.size()) {
        image->sprite = cat->hintSprites[static_cast<size_t>(i)];
        // Takes off the tint that the fallback below may have left from an earlier update.
        image->setColor(engine::Color::White());
    } else {
        // A cell laid by hand has no directions yet: a light square marks it.
        image->sprite = {};
        image->shape = engine::ui::ShapeKind::RoundedRect;
        image->cornerRadius = width * 0.12f;
        image->setColor(engine::Color(0.6f, 0.9f, 1, 0.35f));
    }
}

bool TracePipe(const std::map<Cell, engine::Handle<Tile>>& tiles, const Tile* start, const Tile* goal,
               std::vector<engine::Handle<Tile>>& path) {
    if (!start || !goal) return false;
    auto tileAt = [&tiles](Cell c) -> Tile* {
        auto it = tiles.find(c);
        return it == tiles.end() ? nullptr : it->second.get();
    };
    // The walk sees only each cell's TileP, with null for a cell that has no live tile.
    const PipeWalkResult w = WalkPipe(start->position, goal->position, [&tileAt](Cell c) -> const TileP* {
        Tile* t = tileAt(c);
        return t && t->p ? t->p.get() : nullptr;
    }, tiles.size());
    // Appends without clearing, so the caller passes an empty path for a fresh trace. The cells
    // passed are added even when the pipe stops short of the goal.
    for (Cell c : w.cells)
        if (Tile* t = tileAt(c)) path.emplace_back(t);
    return w.complete;
}

}  // namespace MiniGames::PuzzleBall
