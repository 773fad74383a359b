#pragma once
// The desktop window: the activity the app runs in. Starts SDL video, opens the window (hidden
// for headless runs, made for OpenGL 3.3 core drawing) and, in the Input phase of every frame,
// pumps the window's events: close, focus, minimise and resize it handles itself, and every
// event is passed on to the handlers (input).
#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    bool headless = false;  // no visible window; the offscreen video driver unless one is set
    std::string title = "Game box";
};

class Window {
public:
    // Starts video and opens the window; registers the event pump. False (and an error logged)
    // when there is no video or no window; the pump still runs so nothing waits on it.
    static bool Open(const WindowOptions& options);
    static void Close();
    static bool isOpen();
    static bool headless();
    // The SDL window for the renderer's context; null when none is open.
    static SDL_Window* handle();
    // Sets the window's size in pixels (headless frames follow the logical screen).
    static void SetSize(int w, int h);
    // The drawable size in pixels (differs from the window size on high-density displays).
    static void DrawableSize(int& w, int& h);

    static int AddEventHandler(std::function<void(const SDL_Event&)> fn);
    static void RemoveEventHandler(int id);
    // Handles the events waiting now (what the Input-phase service does).
    static void PumpEvents();
};

}  // namespace engine
