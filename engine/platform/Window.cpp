#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/Files.h"
#include "engine/platform/AppIcon.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

using render::Letterbox;
using render::Screen;

constexpr const char* kGeometryFile = "window.json";
constexpr int kMaxSide = 16384, kMaxOffset = 65536;

struct State {
    WindowOptions options;
    bool started = false;
    bool videoUp = false;
    SDL_Window* window = nullptr;
    std::map<int, std::function<void(const SDL_Event&)>> handlers;
    int nextHandler = 1;
    std::optional<WindowGeometry> stored;  // as read at the start or last written
    WindowGeometry windowed;               // the last size and place out of full screen
    int quitListener = 0;
};

State& S() {
    static State s;
    return s;
}

// A request to end the process from outside (logout, a terminal closed, kill) is taken at the
// next frame's start, so the app quits through its loop and saves on the way out.
volatile std::sig_atomic_t g_endRequested = 0;
void OnEndSignal(int) { g_endRequested = 1; }
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_before[3];
void InstallEndSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kEndSignals[i], &sa, &g_before[i]);
}
void RestoreEndSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kEndSignals[i], &g_before[i], nullptr);
    g_endRequested = 0;
}

// The app's icon at the size window managers show best.
SDL_Surface* MakeIcon() {
    constexpr int n = 64;
    std::vector<uint8_t> pixels = AppIcon::Pixels(n);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    for (int y = 0; y < n; ++y)
        std::memcpy(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch, pixels.data() + y * n * 4, n * 4);
    return icon;
}

std::optional<WindowGeometry> ReadStoredGeometry() {
    files::ReadResult r = files::Read(files::DataDir() / kGeometryFile, 4096);
    if (r.status == files::ReadResult::Status::Missing) return std::nullopt;
    if (!r.ok()) {
        LogWarning(r.error + "; the window opens at its first-run size");
        return std::nullopt;
    }
    auto g = Window::ParseGeometry(r.bytes);
    if (!g) LogWarning(std::string(kGeometryFile) + " holds no window size; the window opens at its first-run size");
    return g;
}

// Whether the middle of the window's title bar is on one of the displays there are now.
bool OnSomeDisplay(const WindowGeometry& g) {
    SDL_Point p{g.x + g.width / 2, g.y + 16};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&p, &b)) return true;
    }
    return false;
}

// Follows the window's size and place while it is neither full screen nor minimised.
void NoteWindowed() {
    State& s = S();
    if (!s.window || s.options.headless) return;
    Uint32 flags = SDL_GetWindowFlags(s.window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
    SDL_GetWindowSize(s.window, &s.windowed.width, &s.windowed.height);
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    World& world = World::Get();
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: world.SetPaused(true, PauseReason::Minimised); break;
        case SDL_WINDOWEVENT_RESTORED: world.SetPaused(false, PauseReason::Minimised); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            Screen::SetWindowSize(w.data1, w.data2);
            NoteWindowed();
            break;
        case SDL_WINDOWEVENT_MOVED: NoteWindowed(); break;
        case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
        default: break;
    }
}

bool CreateWindow() {
    State& s = S();
    const WindowOptions& o = s.options;
    if (o.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The window's class on X11 and its app id on Wayland: the desktop matches the window to the
    // menu entry of that name. SDL 2.26 reads these from the environment only, when video starts;
    // a value the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", GB_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", GB_APP_ID, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("no video, running without drawing: ") + SDL_GetError());
        return false;
    }
    s.videoUp = true;
    Screen::setSleepTimeout(Screen::sleepTimeout());
    // The renderer draws with OpenGL 3.3 core; the window must be made for it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    int w = Screen::width(), h = Screen::height();
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable;
        bool haveUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
        s.stored = ReadStoredGeometry();
        if (s.stored) {
            // As it was left; a place on a display that is gone is not kept.
            w = s.stored->width;
            h = s.stored->height;
            if (OnSomeDisplay(*s.stored)) {
                x = s.stored->x;
                y = s.stored->y;
            }
        } else if (haveUsable) {
            // Fit the logical screen into most of the desktop.
            Letterbox b = Letterbox::Fit(static_cast<int>(usable.w * 0.9f), static_cast<int>(usable.h * 0.9f), w, h);
            if (b.scale < 1) {
                w = static_cast<int>(b.w);
                h = static_cast<int>(b.h);
            }
        }
    }
    s.window = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
    if (!s.window) {
        LogError(std::string("cannot open a window, running without drawing: ") + SDL_GetError());
        return false;
    }
    if (!o.headless) {
        SDL_SetWindowMinimumSize(s.window, Window::kMinWidth, Window::kMinHeight);
        if (SDL_Surface* icon = MakeIcon()) {
            SDL_SetWindowIcon(s.window, icon);
            SDL_FreeSurface(icon);
        }
        NoteWindowed();
        if (s.stored && s.stored->fullscreen) SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    int ww = w, wh = h;
    SDL_GetWindowSize(s.window, &ww, &wh);
    Screen::SetWindowSize(ww, wh);
    return true;
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    State& s = S();
    if (s.started) return s.window != nullptr;
    s.started = true;
    s.options = options;
    Screen::setSleepTimeout(Screen::kNeverSleep);
    // Before video starts, which otherwise takes SIGINT and SIGTERM for itself (and not SIGHUP).
    InstallEndSignals();
    CreateWindow();
    World::Get().AddService("window", Phase::Input, [] {
        if (g_endRequested) World::Get().RequestQuit();
        if (S().videoUp) PumpEvents();
    });
    s.quitListener = World::Get().AddAppListener([](AppEvent e) {
        if (e == AppEvent::Quit) SaveGeometry();
    });
    return s.window != nullptr;
}

void Window::Close() {
    State& s = S();
    if (!s.started) return;
    SaveGeometry();
    World::Get().RemoveAppListener(s.quitListener);
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoUp = false;
    s.started = false;
    RestoreEndSignals();
}

bool Window::isOpen() { return S().window != nullptr; }
bool Window::headless() { return S().options.headless; }
SDL_Window* Window::handle() { return S().window; }

void Window::SetSize(int w, int h) {
    if (S().window) SDL_SetWindowSize(S().window, w, h);
    Screen::SetWindowSize(w, h);
}

void Window::DrawableSize(int& w, int& h) {
    w = Screen::windowWidth();
    h = Screen::windowHeight();
    if (S().window) SDL_GL_GetDrawableSize(S().window, &w, &h);
}

void Window::ToggleFullscreen() {
    State& s = S();
    if (!s.window || s.options.headless) return;
    if (!fullscreen()) {
        NoteWindowed();
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(s.window, 0);
    // Back to the size and place it had, also where the display server does not restore them.
    SDL_SetWindowSize(s.window, s.windowed.width, s.windowed.height);
    SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
}

bool Window::fullscreen() { return S().window && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN) != 0; }

std::optional<WindowGeometry> Window::ParseGeometry(std::string_view text) {
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    auto whole = [&doc](const char* key, int64_t lo, int64_t hi, int& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_number_integer()) return false;
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        int64_t v = it->get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    };
    WindowGeometry g;
    if (!whole("x", -kMaxOffset, kMaxOffset, g.x) || !whole("y", -kMaxOffset, kMaxOffset, g.y) ||
        !whole("width", kMinWidth, kMaxSide, g.width) || !whole("height", kMinHeight, kMaxSide, g.height))
        return std::nullopt;
    if (auto it = doc.find("fullscreen"); it != doc.end()) {
        if (!it->is_boolean()) return std::nullopt;
        g.fullscreen = it->get<bool>();
    }
    return g;
}

std::string Window::SerializeGeometry(const WindowGeometry& g) {
    nlohmann::json doc = {{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height}, {"fullscreen", g.fullscreen}};
    return doc.dump(2) + "\n";
}

std::optional<WindowGeometry> Window::CurrentGeometry() {
    State& s = S();
    if (!s.window || s.options.headless) return std::nullopt;
    NoteWindowed();
    WindowGeometry g = s.windowed;
    g.fullscreen = fullscreen();
    return g;
}

void Window::SaveGeometry() {
    std::optional<WindowGeometry> g = CurrentGeometry();
    if (!g || (S().stored && *S().stored == *g)) return;
    std::string error;
    if (files::WriteAtomic(files::DataDir() / kGeometryFile, SerializeGeometry(*g), &error)) S().stored = g;
    else LogWarning("window size not kept: " + error);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) World::Get().RequestQuit();
        else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
        else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) ToggleFullscreen();
        auto handlers = S().handlers;
        for (auto& [id, fn] : handlers) fn(e);
    }
}

int Window::AddEventHandler(std::function<void(const SDL_Event&)> fn) {
    int id = S().nextHandler++;
    S().handlers[id] = std::move(fn);
    return id;
}

void Window::RemoveEventHandler(int id) { S().handlers.erase(id); }

}  // namespace engine
