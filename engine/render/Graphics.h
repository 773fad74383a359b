#pragma once
// The drawing service: makes an OpenGL context on the window (engine/host/Window, opened here
// when the app has not opened it), and at the Draw phase of every frame draws each camera by depth, then the screen-space draw list on top,
// letterboxed into the window. Without a GL context it logs one error and the app runs on
// without drawing.
#include <chrono>
#include <functional>
#include <string>

#include "engine/render/Image.h"

namespace engine::render {

struct RenderOptions {
    bool headless = false;        // no visible window; drawing still happens offscreen
    std::string screenshotPath;   // when set, the last drawn frame is written here on quit
    std::string title = "Game Box";
    // The window is given the frame by a copy where the driver allows it (see Graphics.cpp);
    // off, by drawing the frame's picture, as other drivers do (tests try both).
    bool copyToWindow = true;
};

class Graphics {
public:
    // Starts the GL context and the Draw-phase service; registers the
    // "screenshot" script action. False when nothing can be drawn (the service still runs so
    // the screen-space list is emptied every frame).
    static bool Start(const RenderOptions& options);
    static void Stop();
    static bool available();
    // Whether Start has opened a context at any time in this process.
    static bool everOpened();

    // The last drawn frame's logical screen (bars excluded), top row first. Empty without GL.
    static Image ReadFrame();
    // Writes the last drawn frame as PNG; false (and an error logged) on failure.
    static bool SaveScreenshot(const std::string& path);
    // Writes the frame being built when it has been drawn (script action "screenshot").
    static void RequestScreenshot(const std::string& path);

    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int triangles = 0;
        double submitSeconds = 0;  // collecting, sorting, batching and issuing the draws (before the resolve)
        // Building the draw lists (renderers, UI painting, sorting, batching): the frame's wall
        // seconds less those inside GL calls (work of the CPU alone, so about its CPU time).
        double buildSeconds = 0;
        // Inside GL calls (uploads, draws, resolve, swap: the driver's share): the main thread's
        // CPU seconds, read while the world times its frames (World::SetTiming; 0 otherwise),
        // and the wall seconds (a drawn frame's wait for its due time among them).
        double glCpuSeconds = 0;
        double glWallSeconds = 0;
        // Share of the frame buffer drawn again (1: the whole frame; less when only the pixels
        // that the changed screen-space quads touch were).
        double redrawnShare = 0;
        int baseQuads = 0;  // screen-space quads copied from the base layer instead of drawn
        bool overBase = false;  // drawn over the base layer (the cameras' passes and those quads copied)
        bool shifted = false;   // a scrolled view's pixels were moved in the frame buffer, the rest drawn
        // The screen-space list's opaque covers hid the whole frame (a full-screen panel over a
        // game): nothing the cameras draw showed, and their passes were built empty.
        bool camerasHidden = false;
        int binWaits = 0;       // waits inside the frame for the driver to draw what it had binned (see NoteDrawn)
        // The Draw phase's wait for the frame's due time (wall seconds), and the moment the frame
        // was shown: the end of its swap, or of that wait when nothing was drawn.
        double waitSeconds = 0;
        std::chrono::steady_clock::time_point shownAt{};
    };
    static Stats lastFrameStats();
    // Whether the last Draw phase drew a picture (false without GL).
    static bool lastFrameDrawn();
    // The shader programs linked now, and the links made since the context was made (a program
    // let go when a scene no longer draws with it, and linked again when one does, counts again).
    // Programs a newly loaded scene has not drawn with in its first 60 frames are let go.
    struct ProgramCount {
        int held = 0, links = 0;
    };
    static ProgramCount programs();

    // The wait for the moment a frame is shown (the window's frame clock waits for the frame's
    // due time): called right before a drawn frame is swapped to the window, the drawing already
    // handed to the driver, and at the same point of a Draw phase that drew nothing. Empty: none.
    static void SetShowWait(std::function<void()> wait);

    // Draws one frame now (what the Draw-phase service does); for tests and benchmarks.
    static void DrawFrame();
    // Draws every quad with the one shader build for any quad instead of the small build for its
    // kind (tests compare the two).
    static void UseOneQuadShader(bool on);
    // Off: a camera's entries of one sorting order, and the screen-space list's commands, draw in
    // the order they came, even where those of one build could be drawn together because they do
    // not overlap (tests compare the two).
    static void RegroupRuns(bool on);
    // Waits until the GPU has finished every command given so far (benchmarks).
    static void WaitIdle();
};

}  // namespace engine::render
