#pragma once
// The desktop window: the activity the app runs in. Starts SDL video, opens the window (hidden
// for headless runs, made for OpenGL 3.3 core drawing) and, in the Input phase of every frame,
// pumps the window's events: close, focus, minimise, resize and F11 it handles itself, and every
// event is passed on to the handlers (input). A visible window has the app's icon, a minimum
// size, comes back where and as big as it was left, and turns with the logical screen (a
// landscape scene gets a landscape window, kept within the display, and a portrait scene the
// portrait one again). A request to end the process (SIGTERM, SIGINT, SIGHUP) quits through the
// frame loop like the close button, so settings are saved.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/NoticeBox.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    bool headless = false;  // no visible window; the offscreen video driver unless one is set
    std::string title = "Game Box";
};

// Where the window was and how big, kept in "window.json" in the data folder between runs: the
// portrait window, placed by the top-left corner of the window manager's frame around it, and the
// size of the landscape one (0 x 0 when it has not been turned yet: then the portrait size turned).
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
    int landscapeWidth = 0, landscapeHeight = 0;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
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
    // Sets it and keeps it, headless too, whatever the orientation (a script's look at a window
    // of a chosen size); the size kept, or 0 x 0 when none was asked for.
    static void KeepSize(int w, int h);
    static bool sizeKept();
    // The drawable size in pixels (differs from the window size on high-density displays).
    static void DrawableSize(int& w, int& h);

    // A window never gets smaller than this (the logical screen at 0.4), turned for landscape.
    static constexpr int kMinWidth = 288, kMinHeight = 512;
    // F11: full screen on the window's display, and back.
    static void ToggleFullscreen();
    static bool fullscreen();
    // The remembered geometry's file form. Parse gives nothing for a text that is not one, or
    // whose size (or landscape size) is below the minimum or beyond 16384, or whose position is
    // beyond +-65536.
    static std::optional<WindowGeometry> ParseGeometry(std::string_view text);
    static std::string SerializeGeometry(const WindowGeometry& g);
    // The window's geometry as it would be remembered now (the last windowed size and place of
    // the portrait window, or of the one a landscape window turns back to, the landscape size,
    // and whether it is full screen); nothing when no visible window is open.
    static std::optional<WindowGeometry> CurrentGeometry();
    // Writes the geometry to the data folder when it changed since it was read or last written.
    // The window does this when the app quits and when it closes.
    static void SaveGeometry();

    // A message box with an error, for what stops the app before it can show anything of its own,
    // drawn by the engine's text renderer so that every script in it shows (NoticeBox). False
    // when none can be shown (no display).
    static bool ShowError(const std::string& title, const std::string& text, const NoticeBoxOptions& options = {});

    static int AddEventHandler(std::function<void(const SDL_Event&)> fn);
    static void RemoveEventHandler(int id);
    // Handles the events waiting now (what the Input-phase service does).
    static void PumpEvents();
};

}  // namespace engine
