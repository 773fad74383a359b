// The minesweeper camera: pans that follow the finger within limits taken from the board and the
// zoom, pinch and wheel zoom, and what counts as a tap on a cell.
#include <gtest/gtest.h>

#include <algorithm>

#include "MineFixture.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"

namespace {

using namespace grid_test;

// A camera with the component's own defaults, looking along +z.
struct BareCamera {
    engine::render::Camera* camera;
    LudraCameraPinchZoom* zoom;
    BareCamera() {
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->setPosition({0, 0, -10});
        camera = go->AddComponent<engine::render::Camera>();
        camera->orthographicSize = 4;
        zoom = go->AddComponent<LudraCameraPinchZoom>();
        zoom->selectedCamera = camera;
    }
    engine::Vec3 At() const { return camera->transform()->position(); }
};

TEST_F(MineTest, PanMovesAgainstTheDragWithinTheLimits) {
    BareCamera c;
    c.zoom->minLimit = {-2, -3, -10};
    c.zoom->maxLimit = {2, 3, 10};
    c.zoom->Pan({1, 0.5f, 0});  // XZ: the drag's y moves z
    EXPECT_EQ(c.At(), engine::Vec3(-1, 0, -10));
    c.zoom->Pan({5, 0, 0});
    EXPECT_FLOAT_EQ(c.At().x, -2);
    c.zoom->panMovement = PanType::XY;
    c.zoom->Pan({0, -9, 0});
    EXPECT_FLOAT_EQ(c.At().y, 3);
    c.zoom->minLimit.x = 5;  // a minimum above the maximum pins the coordinate to the minimum
    c.zoom->Refresh();
    EXPECT_FLOAT_EQ(c.At().x, 5);
}

TEST_F(MineTest, APinchFrameZoomsByAFixedStepWhenBothFingersAreFast) {
    BareCamera c;
    c.zoom->orthoPinch = true;
    engine::input::InjectPointerDown(0, {300, 600});
    engine::input::InjectPointerDown(1, {420, 600});
    Frames(1);
    struct Case {
        float apart;   // each finger moves this far outwards this frame
        float change;  // in the orthographic size
    };
    for (Case k : {Case{10, -0.12f}, Case{-10, 0.12f}, Case{2, 0}, Case{0.05f, 0}}) {
        SCOPED_TRACE(k.apart);
        const float before = c.camera->orthographicSize;
        engine::Vec2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
        engine::input::InjectPointerMove(0, a - engine::Vec2(k.apart, 0));
        engine::input::InjectPointerMove(1, b + engine::Vec2(k.apart, 0));
        Frames(1);
        EXPECT_NEAR(c.camera->orthographicSize, before + k.change, 1e-4f);
    }
    // Within the zoom range, whatever the pinch.
    for (int i = 0; i < 40; ++i) {
        engine::Vec2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
        engine::input::InjectPointerMove(0, a - engine::Vec2(6, 0));
        engine::input::InjectPointerMove(1, b + engine::Vec2(6, 0));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(c.camera->orthographicSize, c.zoom->MINSCALE);
}

TEST_F(MineTest, EveryCellOfEveryMenuBoardCanBeBroughtIntoViewAndTapped) {
    const float margin = 12;  // pixels of the cell's middle kept clear of the screen's edges and bars
    for (const look::Board& b : look::kBoards) {
        OpenBoard(b.rows, b.cols, {}, 0);
        FlagMode(true);  // a tap flags the cell, so each tap shows where it landed
        const float opening = camera->orthographicSize;
        int flagged = 0;
        for (float size : {look::kMinSize, opening, look::kMaxSize}) {
            SCOPED_TRACE(std::to_string(b.cols) + "x" + std::to_string(b.rows) + " at size " + std::to_string(size));
            zoom->SetOrthographicSize(size);
            for (int r = 0; r < b.rows; ++r)
                for (int c = 0; c < b.cols; ++c) {
                    CellBehavior* cell = Cell(r, c);
                    // The pan that would put the cell at the camera's centre, as far as the limits allow.
                    const engine::Vec3 at = camera->transform()->position(), to = cell->transform()->position();
                    zoom->Pan({at.x - to.x, at.y - to.y, 0});
                    const engine::Vec2 p = ScreenOf(cell);
                    ASSERT_GE(p.x, margin);
                    ASSERT_LE(p.x, 720 - margin);
                    ASSERT_GE(p.y, look::kBottomBar + margin);
                    ASSERT_LE(p.y, 1280 - look::kTopBar - margin);
                    const bool was = cell->marked;
                    TapAt(p);
                    ASSERT_NE(cell->marked, was) << r << "," << c;
                    flagged += cell->marked ? 1 : -1;
                }
        }
        EXPECT_EQ(gm->currentFlags, flagged);
    }
}

TEST_F(MineTest, ADragPansTheBoardUnderTheFingerAndOnlyAShortPressTaps) {
    OpenBoard(16, 16, {}, 0);
    zoom->SetOrthographicSize(5);
    CellBehavior* cell = Cell(8, 8);
    zoom->Pan({camera->transform()->position().x - cell->transform()->position().x,
               camera->transform()->position().y - cell->transform()->position().y, 0});
    engine::Vec2 p = ScreenOf(cell);
    // A drag of 60 pixels: the cell follows the finger; nothing opens.
    engine::input::InjectPointerDown(0, p);
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
        engine::input::InjectPointerMove(0, p + engine::Vec2(20.0f * i, 0));
        Frames(1);
    }
    engine::input::InjectPointerUp(0, p + engine::Vec2(60, 0));
    Frames(1);
    EXPECT_NEAR(ScreenOf(cell).x, p.x + 60, 0.5f);
    EXPECT_EQ(gm->uncovered, 0);
    // A pinch whose first finger lifts where it went down taps nothing either.
    p = ScreenOf(cell);
    engine::input::InjectPointerDown(0, p);
    engine::input::InjectPointerDown(1, p + engine::Vec2(200, 0));
    Frames(1);
    engine::input::InjectPointerUp(1, p + engine::Vec2(200, 0));
    Frames(1);
    engine::input::InjectPointerUp(0, p);
    Frames(1);
    EXPECT_EQ(gm->uncovered, 0);
    // A press on the HUD's bar over the board is the HUD's.
    zoom->SetOrthographicSize(look::kMaxSize);
    const engine::Vec2 bar{360, 1280 - look::kTopBar / 2};
    CellBehavior* under = nullptr;
    for (int r = 0; r < 16 && !under; ++r)
        for (int c = 0; c < 16 && !under; ++c)
            if (glm::length(ScreenOf(Cell(r, c)) - bar) < 30) under = Cell(r, c);
    TapAt(bar);
    EXPECT_EQ(gm->uncovered, 0);
    // A press that stays within the drag threshold is a tap.
    TapAt(ScreenOf(cell) + engine::Vec2(4, -3));
    EXPECT_GT(gm->uncovered, 0);
    EXPECT_FALSE(cell->covered);
}

TEST_F(MineTest, TheWheelZoomsWithinRangeAndTheViewStaysOnTheBoard) {
    OpenBoard(9, 9, {}, 0);
    const float opening = camera->orthographicSize;
    EXPECT_NEAR(opening * camera->aspect() * 2, 9.8f, 1e-3f);  // the board's width across the screen
    // Small boards fit: the view stays centred on them.
    const engine::Vec3 centre = camera->transform()->position();
    engine::input::InjectMouseMove({360, 640});
    engine::input::InjectWheel({0, 1});  // away from the user: closer
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, opening - 2, 1e-4f);
    engine::input::InjectWheel({0, -20});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, look::kMaxSize);
    EXPECT_NEAR(camera->transform()->position().x, centre.x, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        engine::input::InjectWheel({0, 3});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, look::kMinSize);
    // Zoomed in, the view may go to the board's edge and no further.
    zoom->Pan({-100, -100, 0});
    const float halfW = camera->orthographicSize * camera->aspect();
    EXPECT_NEAR(camera->transform()->position().x + halfW, board->MaxCorner().x + zoom->boardMargin, 1e-4f);
}

}  // namespace
