// Letterbox mapping and orientation, without a window.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;

TEST(Letterbox, FitsAndCentresTheLogicalScreen) {
    struct Case {
        int winW, winH, logW, logH;
        float x, y, w, h, scale;
    } cases[] = {
        {720, 1280, 720, 1280, 0, 0, 720, 1280, 1},          // exact
        {1440, 2560, 720, 1280, 0, 0, 1440, 2560, 2},        // twice as big
        {1000, 1280, 720, 1280, 140, 0, 720, 1280, 1},       // bars left and right
        {720, 2000, 720, 1280, 0, 360, 720, 1280, 1},        // bars top and bottom
        {1920, 1080, 720, 1280, 656.25f, 0, 607.5f, 1080, 0.84375f},
        {1920, 1080, 1280, 720, 0, 0, 1920, 1080, 1.5f},     // landscape in a wide window
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::Fit(c.winW, c.winH, c.logW, c.logH);
        SCOPED_TRACE(testing::Message() << c.winW << "x" << c.winH);
        EXPECT_FLOAT_EQ(b.x, c.x);
        EXPECT_FLOAT_EQ(b.y, c.y);
        EXPECT_FLOAT_EQ(b.w, c.w);
        EXPECT_FLOAT_EQ(b.h, c.h);
        EXPECT_FLOAT_EQ(b.scale, c.scale);
    }
    Letterbox none = Letterbox::Fit(0, 0, 720, 1280);  // a minimised window maps nothing
    EXPECT_EQ(none.WindowToLogical({10, 10}), Vec2(0, 0));
}

TEST(Letterbox, WindowPixelsMapToLogicalWithYUpAndBack) {
    Letterbox b = Letterbox::Fit(1000, 1280, 720, 1280);  // 140-pixel bars at the sides
    struct Case {
        Vec2 window, logical;
    } cases[] = {
        {{140, 1280}, {0, 0}},       // bottom-left corner of the screen
        {{860, 0}, {720, 1280}},     // top-right
        {{500, 640}, {360, 640}},    // centre
        {{40, 640}, {-100, 640}},    // on the left bar: outside the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.WindowToLogical(c.window), c.logical);
        EXPECT_EQ(b.LogicalToWindow(c.logical), c.window);
    }
}

TEST(Screen, OrientationSwitchesTheLogicalSizeAndTellsListeners) {
    Screen::ResetForTests();
    Screen::SetWindowSize(1280, 1280);
    EXPECT_EQ(Screen::size(), Vec2(720, 1280));
    EXPECT_FLOAT_EQ(Screen::letterbox().x, 280);
    int heard = 0;
    Orientation last = Orientation::Portrait;
    int id = Screen::AddOrientationListener([&](Orientation o) { ++heard, last = o; });
    Screen::SetOrientation(Orientation::Landscape);
    Screen::SetOrientation(Orientation::Landscape);  // no change, no notice
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(last, Orientation::Landscape);
    EXPECT_EQ(Screen::size(), Vec2(1280, 720));
    EXPECT_FLOAT_EQ(Screen::letterbox().y, 280);
    EXPECT_EQ(Screen::WindowToLogical({0, 1000}), Vec2(0, 0));
    Screen::RemoveOrientationListener(id);
    Screen::ResetForTests();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Screen::orientation(), Orientation::Portrait);
}
