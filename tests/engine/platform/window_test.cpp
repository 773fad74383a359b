// The desktop window: its remembered size and place, minimum size, full screen, and ends asked
// for from outside.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/platform/Window.h"

using engine::Window;
using engine::WindowGeometry;

namespace {

TEST(WindowGeometryFile, OnlyASizeAndPlaceAWindowCanHaveIsRead) {
    struct Case {
        const char* text;
        bool read;
    } cases[] = {
        {R"({"x":10,"y":-20,"width":400,"height":700,"fullscreen":true})", true},
        {R"({"x":10,"y":20,"width":400,"height":700})", true},  // windowed when not said
        {R"({"x":10,"y":20,"width":100,"height":700})", false},  // below the minimum
        {R"({"x":10,"y":20,"width":400,"height":99999})", false},
        {R"({"x":10,"y":20,"width":400,"height":18446744073709551615})", false},
        {R"({"x":-9999999,"y":20,"width":400,"height":700})", false},
        {R"({"x":10,"y":20,"width":"400","height":700})", false},
        {R"({"x":10,"y":20,"width":400.5,"height":700})", false},
        {R"({"x":10,"y":20,"width":400,"height":700,"fullscreen":1})", false},
        {R"({"x":10,"width":400,"height":700})", false},
        {"[1,2,3,4]", false},
        {"", false},
        {"{", false},
    };
    for (auto& c : cases) EXPECT_EQ(Window::ParseGeometry(c.text).has_value(), c.read) << c.text;
    WindowGeometry g{-40, 30, 500, 900, true};
    EXPECT_EQ(Window::ParseGeometry(Window::SerializeGeometry(g)), g);
}

class WindowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::files::SetDataDir(tmp.path);
    }
    void TearDown() override {
        Window::Close();
        EngineTest::TearDown();
    }
    testing_support::TempDir tmp;
};

TEST_F(WindowTest, AVisibleWindowComesBackAsItWasLeftAndKeepsItsMinimum) {
    // The window forgot its size, had no minimum and no full screen key.
    ASSERT_TRUE(Window::Open({false}));
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(Window::handle(), &minW, &minH);
    EXPECT_EQ(minW, Window::kMinWidth);
    EXPECT_EQ(minH, Window::kMinHeight);
    SDL_SetWindowSize(Window::handle(), 100, 100);
    auto small = Window::CurrentGeometry();
    ASSERT_TRUE(small);
    EXPECT_GE(small->width, Window::kMinWidth);
    EXPECT_GE(small->height, Window::kMinHeight);

    SDL_SetWindowSize(Window::handle(), 500, 880);
    Window::PumpEvents();
    EXPECT_FALSE(Window::fullscreen());
    Window::ToggleFullscreen();
    EXPECT_TRUE(Window::fullscreen());
    Window::Close();
    auto stored = engine::files::ReadFile(tmp.path / "window.json");
    ASSERT_TRUE(stored);
    auto g = Window::ParseGeometry(*stored);
    ASSERT_TRUE(g) << *stored;
    EXPECT_EQ(g->width, 500) << "the windowed size, not the full screen's";
    EXPECT_EQ(g->height, 880);
    EXPECT_TRUE(g->fullscreen);

    ASSERT_TRUE(Window::Open({false}));
    EXPECT_TRUE(Window::fullscreen());
    Window::ToggleFullscreen();
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::handle(), &w, &h);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 880);
    // The quit of the app writes it too.
    SDL_SetWindowSize(Window::handle(), 420, 760);
    world().Quit();
    g = Window::ParseGeometry(engine::files::ReadFile(tmp.path / "window.json").value_or(""));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 420);
    EXPECT_FALSE(g->fullscreen);
}

TEST_F(WindowTest, ADamagedGeometryFileOpensTheFirstRunWindowAndAHeadlessRunWritesNone) {
    tmp.Write("window.json", "{\"width\": -5");
    ASSERT_TRUE(Window::Open({false}));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "window.json holds no window size"));
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::handle(), &w, &h);
    EXPECT_GE(w, Window::kMinWidth);
    Window::Close();
    std::filesystem::remove(tmp.path / "window.json");
    ASSERT_TRUE(Window::Open({true}));
    EXPECT_FALSE(Window::CurrentGeometry());
    Window::Close();
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "window.json"));
}

}  // namespace
