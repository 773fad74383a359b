#pragma once
// The minesweeper board scene on a chosen size with the bombs where the test puts them.
#include <utility>
#include <vector>

#include "GridFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"
#include "games/grid/kit/GUIManager.h"
#include "games/grid/mine/BoardManager.h"
#include "games/grid/mine/CellBehavior.h"
#include "games/grid/mine/GameManager.h"
#include "games/grid/mine/LudraCameraPinchZoom.h"
#include "games/grid/mine/MineLook.h"
#include "games/grid/mine/ModuleLevel.h"

namespace grid_test {

using namespace MiniGamesMine;

class MineTest : public GridTest {
protected:
    // The board scene for rows x cols with bombs on these cells (row, col); `bombs` more than
    // listed are picked at random.
    void OpenBoard(int rows, int cols, std::vector<std::pair<int, int>> at, int bombs = -1) {
        ModuleLevel::rows = rows;
        ModuleLevel::cols = cols;
        ModuleLevel::bombs = bombs >= 0 ? bombs : static_cast<int>(at.size());
        ASSERT_TRUE(world().LoadScene("MineMap"));
        gm = Get<GameManager>("GameManager");
        ASSERT_NE(gm, nullptr);
        board = gm->BoardMgr.get();
        picks.clear();
        for (auto [r, c] : at) {
            picks.push_back(r);
            picks.push_back(c);
        }
        next = 0;
        if (!picks.empty())
            board->randomRange = [this](int lo, int hi) { return next < picks.size() ? picks[next++] : lo; };
        Frames(2);  // the board made, its cells started
        camera = engine::render::Camera::main();
        zoom = camera->gameObject()->GetComponent<LudraCameraPinchZoom>();
    }
    CellBehavior* Cell(int r, int c) const { return board->CellAt(r, c); }
    // Frames until no ripple is under way.
    void Settle() {
        FramesUntil([this] { return world().routineCount() == 0; }, 600);
    }
    int Opened() const {
        int n = 0;
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->cols; ++c) n += Cell(r, c)->covered ? 0 : 1;
        return n;
    }
    void FlagMode(bool on) {
        if (gm->GUIMgr->flag != on) gm->GUIMgr->SetToggle();
        gm->Mark();
        Frames(1);
        ASSERT_EQ(gm->flagging, on);
    }
    // A press and a release of the mouse at a screen point, a frame apart.
    void TapAt(engine::Vec2 p) {
        engine::input::InjectPointerDown(0, p);
        Frames(1);
        engine::input::InjectPointerUp(0, p);
        Frames(1);
    }
    engine::Vec2 ScreenOf(const CellBehavior* cell) const {
        return engine::Vec2(camera->WorldToScreenPoint(cell->transform()->position()));
    }

    GameManager* gm = nullptr;
    BoardManager* board = nullptr;
    engine::render::Camera* camera = nullptr;
    LudraCameraPinchZoom* zoom = nullptr;
    std::vector<int> picks;
    size_t next = 0;
};

}  // namespace grid_test
