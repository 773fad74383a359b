// The desktop window: its remembered size and place, minimum size, full screen, and ends asked
// for from outside.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"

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
        {R"({"x":10,"y":20,"width":400,"height":700,"landscape":{"width":700,"height":400}})", true},
        {R"({"x":10,"y":20,"width":400,"height":700,"landscape":{"width":600,"height":700}})", true},
        {R"({"x":10,"y":20,"width":400,"height":700,"landscape":{"width":300,"height":600}})", false},  // below the turned minimum
        {R"({"x":10,"y":20,"width":400,"height":700,"landscape":{"width":700}})", false},
        {R"({"x":10,"y":20,"width":400,"height":700,"landscape":[700,400]})", false},
        {R"({"x":10,"width":400,"height":700})", false},
        {"[1,2,3,4]", false},
        {"", false},
        {"{", false},
    };
    for (auto& c : cases) EXPECT_EQ(Window::ParseGeometry(c.text).has_value(), c.read) << c.text;
    WindowGeometry g{-40, 30, 500, 900, true};
    EXPECT_EQ(Window::ParseGeometry(Window::SerializeGeometry(g)), g);
    g.landscapeWidth = 1000, g.landscapeHeight = 560;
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
        engine::render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    static void SetOrientation(engine::render::Orientation o) {
        engine::render::Screen::SetOrientation(o);
        Window::PumpEvents();
    }
    // The window's inner area: place and size.
    static SDL_Rect Area() {
        SDL_Rect r{};
        SDL_GetWindowPosition(Window::handle(), &r.x, &r.y);
        SDL_GetWindowSize(Window::handle(), &r.w, &r.h);
        return r;
    }
    static bool Inside(const SDL_Rect& a, const SDL_Rect& bounds) {
        return a.x >= bounds.x && a.y >= bounds.y && a.x + a.w <= bounds.x + bounds.w && a.y + a.h <= bounds.y + bounds.h;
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
    // It was overwritten at the exit with no copy kept: it is kept aside, as the settings are.
    std::string aside;
    for (auto& n : tmp.Names())
        if (n.rfind("window.json.damaged-", 0) == 0) aside = n;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(engine::files::ReadFile(tmp.path / aside), "{\"width\": -5");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, aside));
    EXPECT_TRUE(Window::ParseGeometry(engine::files::ReadFile(tmp.path / "window.json").value_or("")));
    // One that cannot be read (a folder) is left as it is.
    std::filesystem::remove(tmp.path / "window.json");
    std::filesystem::create_directory(tmp.path / "window.json");
    ASSERT_TRUE(Window::Open({false}));
    Window::Close();
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path / "window.json"));
    std::filesystem::remove(tmp.path / "window.json");
    ASSERT_TRUE(Window::Open({true}));
    EXPECT_FALSE(Window::CurrentGeometry());
    Window::Close();
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "window.json"));
}

// A landscape scene (the arena) showed as a strip across the portrait window. The window turns
// with the logical screen, within the display, back again for a portrait scene, and each way
// keeps the size the player gave it, also in the next run; a headless run keeps its size.
TEST_F(WindowTest, TheWindowTurnsForALandscapeSceneAndBackKeepingASizeForEach) {
    using engine::render::Orientation;
    using engine::render::Screen;
    tmp.Write("window.json", R"({"x":300,"y":40,"width":400,"height":700})");
    ASSERT_TRUE(Window::Open({false}));
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    ASSERT_GE(display.w, 720);  // the offscreen display: 1024 x 768

    SetOrientation(Orientation::Landscape);
    SDL_Rect turned = Area();
    EXPECT_EQ(turned.w, 700);
    EXPECT_EQ(turned.h, 400);
    EXPECT_TRUE(Inside(turned, display)) << turned.x << "," << turned.y;
    EXPECT_EQ(turned.x + turned.w / 2, 300 + 400 / 2) << "centred where the portrait window was";
    EXPECT_EQ(Screen::windowWidth(), 700);
    EXPECT_EQ(Screen::windowHeight(), 400);
    SDL_SetWindowSize(Window::handle(), 900, 300);  // below the portrait minimum's height: the turned minimum holds
    Window::PumpEvents();
    EXPECT_EQ(Area().h, 300);

    SetOrientation(Orientation::Portrait);
    EXPECT_EQ(Area().w, 400);
    EXPECT_EQ(Area().h, 700);
    SetOrientation(Orientation::Landscape);
    EXPECT_EQ(Area().w, 900) << "the landscape window's own size again";
    EXPECT_EQ(Area().h, 300);

    // Ended in landscape: the file keeps the portrait window and the landscape size.
    Window::Close();
    auto g = Window::ParseGeometry(engine::files::ReadFile(tmp.path / "window.json").value_or(""));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 400);
    EXPECT_EQ(g->height, 700);
    EXPECT_EQ(g->landscapeWidth, 900);
    EXPECT_EQ(g->landscapeHeight, 300);
    engine::render::Screen::ResetForTests();
    ASSERT_TRUE(Window::Open({false}));
    EXPECT_EQ(Area().w, 400);
    EXPECT_EQ(Area().h, 700);
    SetOrientation(Orientation::Landscape);
    EXPECT_EQ(Area().w, 900);
    Window::Close();

    // A portrait window taller than the display is wide: turned, it is made smaller, its shape
    // kept, and stays on the display.
    engine::render::Screen::ResetForTests();
    tmp.Write("window.json", R"({"x":0,"y":0,"width":700,"height":1400})");
    ASSERT_TRUE(Window::Open({false}));
    SetOrientation(Orientation::Landscape);
    turned = Area();
    EXPECT_LE(turned.w, display.w);
    EXPECT_NEAR(static_cast<double>(turned.w) / turned.h, 1400.0 / 700, 0.01);
    EXPECT_TRUE(Inside(turned, display)) << turned.x << "," << turned.y << " " << turned.w << "x" << turned.h;
    Window::Close();

    engine::render::Screen::ResetForTests();
    ASSERT_TRUE(Window::Open({true}));
    SDL_Rect before = Area();
    SetOrientation(Orientation::Landscape);
    EXPECT_EQ(Area().w, before.w);
    EXPECT_EQ(Area().h, before.h);
}

}  // namespace
