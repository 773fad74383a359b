#pragma once
// One minesweeper cell: whether it holds a bomb, how many of its neighbours do, and what a tap
// does to it (open it, put or take a flag, set off its bomb). Opening a cell without bombs around
// opens its covered neighbours one after another with small random delays, a ripple across the
// board. A flagged cell stays covered; one without bombs around passes such a ripple on, once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace MiniGamesMine {

class BoardManager;
class GameManager;

class CellBehavior : public engine::Component {
public:
    bool hasBomb = false;
    int32_t bombsAround = 0;
    std::string textObject = "Mine/Number";  // the number label's template (TextBehavior and a 3D text)
    engine::Handle<engine::GameObject> flagMark;  // its renderers show while the cell is flagged
    std::string bomb = "Mine/Bomb";
    std::string bombExplossion = "Mine/Explosion";
    engine::render::MaterialPtr coveredMaterial, openedMaterial;
    bool covered = true;
    // A tap lock: while false, dragTime counts down and it turns true below zero. Nothing clears
    // it and taps do not read it.
    bool canTap = true;
    bool marked = false;
    float dragTime = 0;
    std::vector<engine::Handle<CellBehavior>> neighbours;  // in the order found
    engine::Handle<GameManager> manager;

    // Where the board put it.
    int32_t row = 0, col = 0;
    engine::Handle<BoardManager> board;
    // A flagged cell without bombs around has passed a ripple on (it does so once).
    bool floodPassed = false;

    void OnTap();
    void Open();
    void PutFlag();
    void Explode();
    // Counts the bombs among the adjacent cells, finding them in the order up-left, down-left,
    // up-right, down-right, left, right, up, down.
    void CheckBombs();
    // The adjacent cell one step in that direction (x right, y up; diagonals too), when there is one.
    void CheckNeighbour(engine::Vec2 direction);
    engine::Routine CreateExplossion();
    engine::Routine OpenNeigbour(engine::Handle<CellBehavior> neigh);

    // The colour of a bomb count's label (8: the label's own).
    static bool NumberColour(int32_t count, engine::Color& out);

    void Start() override;
    void Update() override;

private:
    void PassRippleOn();
    std::vector<engine::Handle<engine::render::Renderer>> flagRenderers_;
};

}  // namespace MiniGamesMine
