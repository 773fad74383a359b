#pragma once
// The pipe puzzle's scenes, headless at 1/60 s a frame, on a fresh data folder and stored
// settings, and levels written out cell by cell for the tests.
//
//   Level l = Grid(LevelMode::Classic, {"SR NLR GL",     // the top row first; a cell is its kind
//                                       ".  .   . "});   // (S start, G goal, F fixed, N movable,
//                                                        // . empty) and its openings (U D L R),
//                                                        // "*" for a star
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/ReliveData.h"
#include "engine/data/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventHandlers.h"
#include "games/puzzle_ball/Board.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "games/puzzle_ball/Register.h"
#include "games/puzzle_ball/Utils.h"
#include "games/puzzle_ball/levels/Level.h"
#include "hall/economy/CoinSystem.h"

namespace puzzle_test {

using namespace MiniGames::PuzzleBall;

inline TileP Cellp(const std::string& token) {
    TileP p;
    if (token.empty() || token[0] == '.') return p;
    switch (token[0]) {
        case 'S': p.type = TileType::Start; break;
        case 'G': p.type = TileType::Goal; break;
        case 'F': p.type = TileType::Fixed; break;
        default: p.type = TileType::Normal; break;
    }
    for (size_t i = 1; i < token.size(); ++i) {
        switch (token[i]) {
            case 'U': p.paths.push_back(TilePath::Up); break;
            case 'D': p.paths.push_back(TilePath::Down); break;
            case 'L': p.paths.push_back(TilePath::Left); break;
            case 'R': p.paths.push_back(TilePath::Right); break;
            case '*': p.hasStar = true; break;
            default: break;
        }
    }
    return p;
}

// `rows`: the top row first, cells apart by spaces; `hint`: cells (column, row from the bottom).
inline Level Grid(LevelMode mode, const std::vector<std::string>& rows, std::vector<Cell> hint = {}, int target = 0) {
    Level l;
    l.mode = mode;
    l.size = static_cast<int>(rows.size());
    l.targetMove = target;
    std::vector<std::vector<std::string>> cells;
    for (const auto& r : rows) {
        std::istringstream in(r);
        std::vector<std::string> v;
        for (std::string t; in >> t;) v.push_back(t);
        cells.push_back(v);
    }
    for (int r = 0; r < l.size; ++r)
        for (int c = 0; c < l.size; ++c) {
            const auto& row = cells[static_cast<size_t>(l.size - 1 - r)];
            l.maps.push_back(std::make_shared<TileP>(Cellp(static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : ".")));
        }
    l.hintPath = std::move(hint);
    return l;
}

class PuzzleTest : public testing_support::GameTest {
protected:
    PuzzleTest() : GameTest("puzzleBall") {}
    void SetUp() override {
        GameTest::SetUp();
        engine::Random::InitState(5);
        MiniGames::PuzzleBall::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        PuzzleScene::Register(r);
        PuzzleScene::ResetStatics();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::datetime::SetClockForTests({});
        PuzzleScene::ResetStatics();
    }

    // Puts a level in place of the packed one and opens the main scene on it.
    void Play(const Level& l, int world = 0, int level = 0) {
        Prefs::setCurrentMode(l.mode);
        Prefs::setCurrentWorld(world);
        Prefs::setCurrentLevel(level);
        Utils::PutLevel(l.mode, world, level, std::make_shared<Level>(l.Clone()));
        OpenMain();
    }
    void OpenMain() {
        ASSERT_TRUE(world().LoadScene("PuzzleBall_Main"));
        Frames(2);
        board = Board::instance.get();
        mc = MainController::instance.get();
        ASSERT_TRUE(board && mc);
    }
    Tile* At(int c, int r) const { return board->GetTile({c, r}); }
    // A drag on a tile by `dx`, `dy` canvas units, in `steps` moves over `frames` frames.
    void Drag(Tile* t, float dx, float dy, int frames = 6) {
        engine::ui::PointerEventData e;
        const engine::Vec2 start = engine::Vec2(t->transform()->position());
        e.position = start;
        t->OnBeginDrag(e);
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            e.position = start + engine::Vec2(dx, dy) * (static_cast<float>(i) / frames);
            t->OnDrag(e);
        }
        t->OnEndDrag(e);
    }
    // A slide of the tile on a cell one cell along a direction, waited out.
    void Slide(Cell from, Cell dir) {
        Tile* t = board->GetTile(from);
        ASSERT_NE(t, nullptr) << from.x << "," << from.y;
        Drag(t, dir.x * t->width * 0.4f, dir.y * t->width * 0.4f);
        Frames(4);
    }

    Board* board = nullptr;
    MainController* mc = nullptr;
};

}  // namespace puzzle_test
