#pragma once
// The logical screen: 720 x 1280 portrait or 1280 x 720 landscape, letterboxed into the window.
//
// Coordinates. Logical screen coordinates run from (0,0) at the BOTTOM-LEFT corner of the logical
// screen to (width, height) at the top-right, y up, in logical pixels. Window coordinates are
// the window's own pixels as SDL reports them: (0,0) at the TOP-LEFT, y down. The logical screen
// is scaled uniformly to fit the window and centred; the bars around it are black.
#include <functional>

#include "engine/math/Math.h"

namespace engine::render {

enum class Orientation { Portrait, Landscape };

// Where the logical screen sits inside a window, in window pixels (top-left origin).
struct Letterbox {
    float x = 0, y = 0;   // top-left corner of the logical screen in the window
    float w = 0, h = 0;   // its size in window pixels
    float scale = 1;      // window pixels per logical pixel

    // Fits a logW x logH screen into a winW x winH window.
    static Letterbox Fit(int winW, int winH, int logW, int logH);
    // Window pixel (top-left origin, y down) to logical (bottom-left origin, y up). Points on the
    // bars map outside 0..width / 0..height.
    Vec2 WindowToLogical(Vec2 windowPixel) const;
    Vec2 LogicalToWindow(Vec2 logical) const;
    float logicalHeight() const { return scale > 0 ? h / scale : 0; }
};

class Screen {
public:
    static constexpr int kShortSide = 720;
    static constexpr int kLongSide = 1280;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // Logical size for the current orientation.
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static Orientation orientation();
    // Takes effect at once: the next frame is drawn at the new size, the window keeps its size
    // and the letterbox adapts. Listeners hear of the change.
    static void SetOrientation(Orientation o);
    static int AddOrientationListener(std::function<void(Orientation)> fn);
    static void RemoveOrientationListener(int id);

    // The window's size in pixels; the window service keeps it current, tests may set it.
    static int windowWidth();
    static int windowHeight();
    static void SetWindowSize(int w, int h);
    static Letterbox letterbox();
    static Vec2 WindowToLogical(Vec2 windowPixel) { return letterbox().WindowToLogical(windowPixel); }
    static Vec2 LogicalToWindow(Vec2 logical) { return letterbox().LogicalToWindow(logical); }

    // kNeverSleep keeps the display awake (screen saver off); kSystemSetting lets it sleep.
    static int sleepTimeout();
    static void setSleepTimeout(int value);

    // Back to portrait, window of logical size (World::Reset does not touch the screen; tests do).
    static void ResetForTests();
};

}  // namespace engine::render
