#pragma once
// The pipe puzzle's board: the level's tiles on a square grid, the move history with undo and
// redo, the walk along the pipe after every slide, the ball that rolls the joined pipe and the
// stars it picks up on the way, and the hint that shows the solution path cell by cell.
//
// States: playing (slides, undo, redo) -> complete (the controller's flag; drags, undo and redo
// are ignored) -> rolling (one leg a tile) -> finished (the controller opens the win dialog).
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/puzzle_ball/Tile.h"
#include "games/puzzle_ball/levels/Level.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace MiniGames::PuzzleBall {

struct AMove {
    engine::Handle<Tile> tile;
    Cell fromPosition, toPosition;
};

class Board : public engine::Component {
public:
    static inline engine::Handle<Board> instance;

    std::map<Cell, engine::Handle<Tile>> tiles;
    int size = 4;
    engine::Handle<engine::ui::RectTransform> rt;
    engine::Handle<engine::ui::Text> currentMoveText, targetMoveText, bestMoveText, worldNameText, levelNameText;
    engine::Handle<engine::Transform> hintRegion, starFlyingRegion, ballRegion;
    std::vector<engine::Handle<engine::Transform>> headerStarTransforms;  // three, left to right
    engine::Handle<engine::ui::Button> undoButton, redoButton;
    std::vector<AMove> moves;
    engine::Handle<Tile> startTile, goalTile;
    engine::Handle<engine::GameObject> ball;
    std::vector<engine::Handle<Tile>> pathTiles;
    int moveBallIndex = 0;
    int starCollected = 0;
    int numStarLoaded = 0;
    int moveCursor = -1;
    std::shared_ptr<Level> level;
    engine::Handle<engine::GameObject> GetHintUI;
    std::deque<engine::Handle<engine::GameObject>> flyingStars;
    TilePath outPath = TilePath::Down;
    bool hintBeginShowing = false;
    bool hintShowing = false;

    int currentMove() const { return currentMove_; }
    void setCurrentMove(int v);
    int targetMove() const { return targetMove_; }
    void setTargetMove(int v);
    int bestMove() const { return bestMove_; }
    void setBestMove(int v);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the tiles, stars, hint cells and the ball of a level.
    void LoadLevel(std::shared_ptr<Level> level);
    Tile* GetTile(Cell cell) const;
    static Cell GetPathVector(TilePath path) { return PathStep(path); }

    // Whether a tile may slide into the cell: inside the grid, no tile there, and not held for
    // a slide under way.
    bool CanMoveInto(Cell cell) const;
    // Holds the cell for a slide that has committed, until that slide is recorded.
    void Reserve(Cell cell) { reserved_.insert(cell); }
    bool SlideUnderWay() const { return !reserved_.empty(); }

    void OnMoveTileComplete(Tile* tile, Cell newCell);
    void UndoMove();
    void RedoMove();
    void UpdateUndoRedoButton();
    void ChangeTilePosition(Tile* tile, Cell newCell);
    bool CheckComplete();
    // The stars a solved board earns: in Star mode the stars on the pipe, which the ball picks
    // up on its roll; in Classic by the moves against the target.
    int StarsOfWin() const;
    void MoveBall();
    void CollectStar(engine::GameObject* star);
    void OnStarMoveComplete();
    void SetStarPosition(Tile* tile, engine::GameObject* star) const;

    void ShowHint();
    void HideHint();
    engine::Routine IESHowHint();

    // Whether the ball is on its way along the pipe.
    bool rolling() const { return rolling_; }

private:
    bool Complete() const;
    engine::Vec3 WorldOf(const engine::Vec3& local) const;
    int currentMove_ = 0, targetMove_ = 0, bestMove_ = -1;
    int winStars_ = 0;  // stored with the win, before the ball rolls
    std::set<Cell> reserved_;
    bool rolling_ = false;
};

}  // namespace MiniGames::PuzzleBall
