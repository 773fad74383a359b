#pragma once
// One placed tile of the pipe puzzle's board (and of the level editor's), its drag into a free
// neighbour cell, and one cell of the shown solution path.
//
// A drag moves the tile along one axis after the pointer (a tie of the two axes is vertical, a
// pointer that has not moved counts as Down); past a fifth of a cell, or on a release faster
// than 100 local units a second, the tile slides into the neighbour cell in 0.03 s and the board
// records the move when the slide ends. The cell it slides into is held for it from the moment
// the slide commits, and a tile that is still sliding takes no new drag.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "games/puzzle_ball/levels/Level.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace MiniGames::PuzzleBall {

// A cell's centre in a grid of cells `width` wide, from the grid's lower-left corner.
engine::Vec3 CellCentre(Cell cell, float width);

class Tile : public engine::Component,
             public TileCodes,
             public engine::ui::IBeginDragHandler,
             public engine::ui::IDragHandler,
             public engine::ui::IEndDragHandler {
public:
    std::shared_ptr<TileP> p;  // shared with the loaded level
    float width = 0;
    Cell position;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::GameObject> star;
    std::function<void(Tile*, Cell)> onTileMoveComplete;
    Cell moveDirect{0, -1};
    bool dragging = false;
    engine::Vec3 beginMousePosition{0, 0, 0};
    float beginDragTime = 0;

    engine::Vec3 localPosition() const { return CellCentre(position, width); }
    engine::Vec3 GetLocalPosition(Cell cell) const { return CellCentre(cell, width); }
    // The picture of the catalogue's first look of the same kind and openings.
    void UpdateUI();
    bool CanMove(Cell direction) const;
    // The slide's end: the callback with the new cell.
    void OnTileMoveComplete();
    bool sliding() const { return sliding_; }

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    void Commit();
    // The pointer in world units (through the main camera when there is one).
    static engine::Vec3 PointerWorld(engine::Vec2 screen);
    bool sliding_ = false;
    engine::Vec2 beginScreen_{0, 0};
};

// Follows the pipe over the placed tiles from the start tile towards the goal tile, adding each
// tile it passes to `path`; whether it reaches the goal (never without both ends).
bool TracePipe(const std::map<Cell, engine::Handle<Tile>>& tiles, const Tile* start, const Tile* goal,
               std::vector<engine::Handle<Tile>>& path);

class TileHint : public engine::Component {
public:
    float width = 0;
    Cell position;
    engine::Handle<engine::ui::Image> image;
    std::vector<Cell> paths;  // unit steps to its neighbours on the path

    engine::Vec3 localPosition() const { return CellCentre(position, width); }
    engine::Vec3 GetLocalPosition(Cell cell) const { return CellCentre(cell, width); }
    void UpdateUI();
    void Start() override;
};

}  // namespace MiniGames::PuzzleBall
