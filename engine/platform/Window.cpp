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
#include "engine/platform/RasterThreads.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

using render::Letterbox;
using render::Orientation;
using render::Screen;

constexpr const char* kGeometryFile = "window.json";
constexpr int kMaxSide = 16384, kMaxOffset = 65536;

struct State {
    bool sizeKept = false;  // a script asked for this size: headless frames keep it
    WindowOptions options;
    bool started = false;
    bool videoUp = false;
    SDL_Window* window = nullptr;
    std::map<int, std::function<void(const SDL_Event&)>> handlers;
    int nextHandler = 1;
    std::optional<WindowGeometry> stored;  // as read at the start or last written
    // The inner area's last place and size out of full screen, in SDL's terms: SDL gives the
    // inner area's place, and takes it when the window moves.
    WindowGeometry windowed;
    // The window manager's frame around the inner area, as last known out of full screen. A
    // new window is placed by its frame's corner, so that corner is what is remembered.
    int frameTop = 0, frameLeft = 0, frameBottom = 0, frameRight = 0;
    Orientation shape = Orientation::Portrait;  // the way the window is turned now
    int sizes[2][2] = {};                       // the windowed size kept for portrait and landscape
    int quitListener = 0;
    int orientationListener = 0;
    bool fileUnreadable = false;  // window.json exists but cannot be read: left as it is, not written
};

State& S() {
    static State s;
    return s;
}

int Side(Orientation o) { return o == Orientation::Landscape ? 1 : 0; }

// The smallest window, turned with the logical screen.
void KeepMinimum(SDL_Window* window, Orientation o) {
    if (o == Orientation::Landscape) SDL_SetWindowMinimumSize(window, Window::kMinHeight, Window::kMinWidth);
    else SDL_SetWindowMinimumSize(window, Window::kMinWidth, Window::kMinHeight);
}

// The usable area (without panels and docks) of the display the window is on.
bool UsableBounds(SDL_Rect& r) {
    const int display = S().window ? SDL_GetWindowDisplayIndex(S().window) : 0;
    return SDL_GetDisplayUsableBounds(std::max(display, 0), &r) == 0 && r.w > 0 && r.h > 0;
}

// The inner area of the window turned to `to` from `from`: `w` x `h`, made smaller (its shape
// kept) where it and its frame would not fit in the usable area, centred where the window was
// and moved inside that area.
WindowGeometry TurnedArea(const WindowGeometry& from, int w, int h, Orientation to) {
    const State& s = S();
    const bool landscape = to == Orientation::Landscape;
    const int minW = landscape ? Window::kMinHeight : Window::kMinWidth, minH = landscape ? Window::kMinWidth : Window::kMinHeight;
    WindowGeometry g{from.x + from.width / 2 - w / 2, from.y + from.height / 2 - h / 2, w, h, false};
    SDL_Rect usable;
    if (!UsableBounds(usable)) return g;
    const int roomW = usable.w - s.frameLeft - s.frameRight, roomH = usable.h - s.frameTop - s.frameBottom;
    if (roomW > 0 && roomH > 0 && (w > roomW || h > roomH)) {
        const double k = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
        g.width = std::max(minW, static_cast<int>(w * k));
        g.height = std::max(minH, static_cast<int>(h * k));
        g.x = from.x + from.width / 2 - g.width / 2;
        g.y = from.y + from.height / 2 - g.height / 2;
    }
    auto inside = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    g.x = inside(g.x, usable.x + s.frameLeft, usable.x + usable.w - s.frameRight - g.width);
    g.y = inside(g.y, usable.y + s.frameTop, usable.y + usable.h - s.frameBottom - g.height);
    return g;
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

// As the stored settings are: a damaged file is moved aside before the quit writes a new one; a
// file that cannot be read is named and left as it is for the run.
std::optional<WindowGeometry> ReadStoredGeometry() {
    const std::filesystem::path file = files::DataDir() / kGeometryFile;
    files::ReadResult r = files::Read(file, 4096);
    S().fileUnreadable = false;
    if (r.status == files::ReadResult::Status::Missing) return std::nullopt;
    if (!r.ok()) {
        S().fileUnreadable = true;
        LogWarning(r.error + "; the window opens at its first-run size, and the file is left as it is");
        return std::nullopt;
    }
    auto g = Window::ParseGeometry(r.bytes);
    if (!g) {
        std::string why;
        std::optional<std::filesystem::path> aside = files::MoveAside(file, "damaged", &why);
        LogWarning(std::string(kGeometryFile) + " holds no window size; the window opens at its first-run size" +
                   (aside ? ", and the file is kept as " + aside->filename().string()
                          : " (the file could not be moved aside: " + why + ")"));
        if (!aside) S().fileUnreadable = true;
    }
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
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) == 0)
        s.frameTop = top, s.frameLeft = left, s.frameBottom = bottom, s.frameRight = right;
    s.sizes[Side(s.shape)][0] = s.windowed.width;
    s.sizes[Side(s.shape)][1] = s.windowed.height;
}

// Turns the window with the logical screen, so a landscape scene fills it: to the size it had
// in that orientation, or its size swapped. Full screen, that size waits for full screen's end.
void Turn(Orientation to) {
    State& s = S();
    if (!s.window || s.options.headless || to == s.shape) return;
    NoteWindowed();  // the size kept for the way it leaves
    int w = s.sizes[Side(to)][0], h = s.sizes[Side(to)][1];
    if (w <= 0 || h <= 0) w = s.windowed.height, h = s.windowed.width;
    s.windowed = TurnedArea(s.windowed, w, h, to);
    s.shape = to;
    s.sizes[Side(to)][0] = s.windowed.width;
    s.sizes[Side(to)][1] = s.windowed.height;
    KeepMinimum(s.window, to);
    if (Window::fullscreen()) return;
    SDL_SetWindowSize(s.window, s.windowed.width, s.windowed.height);
    SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
    int ww = s.windowed.width, wh = s.windowed.height;
    SDL_GetWindowSize(s.window, &ww, &wh);
    Screen::SetWindowSize(ww, wh);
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
    platform::ChooseRasterThreads();  // before the GL display is made, when the driver reads it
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
            // As it was left (its frame's corner where the frame's corner was); a place on a
            // display that is gone is not kept.
            w = s.stored->width;
            h = s.stored->height;
            s.sizes[1][0] = s.stored->landscapeWidth;
            s.sizes[1][1] = s.stored->landscapeHeight;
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
    s.shape = Orientation::Portrait;
    if (!o.headless) {
        KeepMinimum(s.window, Orientation::Portrait);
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
    Turn(Screen::orientation());  // opened for a landscape scene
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
    s.orientationListener = Screen::AddOrientationListener(Turn);
    return s.window != nullptr;
}

void Window::Close() {
    State& s = S();
    if (!s.started) return;
    SaveGeometry();
    World::Get().RemoveAppListener(s.quitListener);
    Screen::RemoveOrientationListener(s.orientationListener);
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.frameTop = s.frameLeft = s.frameBottom = s.frameRight = 0;
    std::memset(s.sizes, 0, sizeof s.sizes);
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoUp = false;
    s.sizeKept = false;
    s.started = false;
    RestoreEndSignals();
}

bool Window::isOpen() { return S().window != nullptr; }
bool Window::headless() { return S().options.headless; }
SDL_Window* Window::handle() { return S().window; }

void Window::SetSize(int w, int h) {
    State& s = S();
    int was[2] = {0, 0};
    if (s.window) SDL_GetWindowSize(s.window, &was[0], &was[1]);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (s.window && s.options.headless && driver && std::strcmp(driver, "offscreen") == 0 && (was[0] != w || was[1] != h)) {
        // The offscreen driver's drawing surface keeps the size it was made with: a turned
        // frame would be copied into a surface of the other shape, which the GL driver does by
        // drawing instead of a copy of memory. The window is made anew at its new size, with the
        // GL context moved over to it.
        SDL_Window* made = SDL_CreateWindow(s.options.title.c_str(), 0, 0, w, h, SDL_GetWindowFlags(s.window) & (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        SDL_GLContext context = SDL_GL_GetCurrentContext();
        if (made && (!context || SDL_GL_MakeCurrent(made, context) == 0)) {
            SDL_DestroyWindow(s.window);
            s.window = made;
        } else {
            if (made) SDL_DestroyWindow(made);
            SDL_SetWindowSize(s.window, w, h);
        }
    } else if (s.window) {
        SDL_SetWindowSize(s.window, w, h);
    }
    Screen::SetWindowSize(w, h);
}

void Window::KeepSize(int w, int h) {
    S().sizeKept = true;
    SetSize(w, h);
}

bool Window::sizeKept() { return S().sizeKept; }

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
    auto whole = [](const nlohmann::json& in, const char* key, int64_t lo, int64_t hi, int& out) {
        auto it = in.find(key);
        if (it == in.end() || !it->is_number_integer()) return false;
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        int64_t v = it->get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    };
    WindowGeometry g;
    if (!whole(doc, "x", -kMaxOffset, kMaxOffset, g.x) || !whole(doc, "y", -kMaxOffset, kMaxOffset, g.y) ||
        !whole(doc, "width", kMinWidth, kMaxSide, g.width) || !whole(doc, "height", kMinHeight, kMaxSide, g.height))
        return std::nullopt;
    if (auto it = doc.find("fullscreen"); it != doc.end()) {
        if (!it->is_boolean()) return std::nullopt;
        g.fullscreen = it->get<bool>();
    }
    if (auto it = doc.find("landscape"); it != doc.end()) {
        // The size for landscape scenes: the minimum turned.
        if (!it->is_object() || !whole(*it, "width", kMinHeight, kMaxSide, g.landscapeWidth) ||
            !whole(*it, "height", kMinWidth, kMaxSide, g.landscapeHeight))
            return std::nullopt;
    }
    return g;
}

std::string Window::SerializeGeometry(const WindowGeometry& g) {
    nlohmann::json doc = {{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height}, {"fullscreen", g.fullscreen}};
    if (g.landscapeWidth > 0 && g.landscapeHeight > 0)
        doc["landscape"] = {{"width", g.landscapeWidth}, {"height", g.landscapeHeight}};
    return doc.dump(2) + "\n";
}

std::optional<WindowGeometry> Window::CurrentGeometry() {
    State& s = S();
    if (!s.window || s.options.headless) return std::nullopt;
    NoteWindowed();
    // Remembered as the portrait window it is, or would be turned back to, with its frame's corner.
    WindowGeometry inner = s.windowed;
    if (s.shape != Orientation::Portrait) {
        const int* portrait = s.sizes[0];
        inner = TurnedArea(inner, portrait[0] > 0 ? portrait[0] : inner.height, portrait[0] > 0 ? portrait[1] : inner.width,
                           Orientation::Portrait);
    }
    WindowGeometry g{inner.x - s.frameLeft, inner.y - s.frameTop, inner.width, inner.height, fullscreen()};
    if (s.sizes[1][0] > 0 && s.sizes[1][1] > 0) g.landscapeWidth = s.sizes[1][0], g.landscapeHeight = s.sizes[1][1];
    return g;
}

void Window::SaveGeometry() {
    std::optional<WindowGeometry> g = CurrentGeometry();
    if (!g || (S().stored && *S().stored == *g) || S().fileUnreadable) return;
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

bool Window::ShowError(const std::string& title, const std::string& text, const NoticeBoxOptions& options) {
    return NoticeBox::Show(title, text, "OK", options);
}

int Window::AddEventHandler(std::function<void(const SDL_Event&)> fn) {
    int id = S().nextHandler++;
    S().handlers[id] = std::move(fn);
    return id;
}

void Window::RemoveEventHandler(int id) { S().handlers.erase(id); }

}  // namespace engine
