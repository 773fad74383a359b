/*
 * Starts SDL video, makes the window and feeds its events into the app. Open adds an Input-phase
 * service that calls PumpEvents, which takes each waiting event, turns quit and window events into
 * calls on World and Screen, and then hands the event to the handlers. If video or the window
 * fails, the run goes on without drawing. The functions share one State.
 */
#include "engine/host/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

using render::Letterbox;
using render::Screen;

struct State {
    WindowOptions options;
    bool started = false;
    // True with a null window when SDL video started but the window could not be made.
    bool videoUp = false;
    SDL_Window* window = nullptr;
    std::map<int, std::function<void(const SDL_Event&)>> handlers;
    int nextHandler = 1;
};

State& S() {
    static State s;
    return s;
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    World& world = World::Get();
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: world.SetPaused(true, PauseReason::Minimised); break;
        case SDL_WINDOWEVENT_RESTORED: world.SetPaused(false, PauseReason::Minimised); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: Screen::SetWindowSize(w.data1, w.data2); break;
        case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
        default: break;
    }
}

bool CreateWindow() {
    State& s = S();
    const WindowOptions& o = s.options;
    // SDL picks its video driver during init, so the hint has to come first; a driver named in the
    // environment is left alone.
    if (o.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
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
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // Fit the logical screen into most of the desktop.
            Letterbox b = Letterbox::Fit(static_cast<int>(usable.w * 0.9f), static_cast<int>(usable.h * 0.9f), w, h);
            // The window is only ever shrunk: a usable area of 1000 by 800 gives a box of 900 by
            // 720, and a logical screen that fits in it keeps its size.
            if (b.scale < 1) {
                w = static_cast<int>(b.w);
                h = static_cast<int>(b.h);
            }
        }
    }
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window) {
        LogError(std::string("cannot open a window, running without drawing: ") + SDL_GetError());
        return false;
    }
    // The size SDL gave may differ from the one asked for, so it is read back before Screen learns
    // it.
    int ww = w, wh = h;
    SDL_GetWindowSize(s.window, &ww, &wh);
    Screen::SetWindowSize(ww, wh);
    return true;
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    State& s = S();
    // A second call while started ignores its options and only reports whether a window exists.
    if (s.started) return s.window != nullptr;
    s.started = true;
    s.options = options;
    Screen::setSleepTimeout(Screen::kNeverSleep);
    CreateWindow();
    World::Get().AddService("window", Phase::Input, [] {
        // After Close videoUp is false, so the service stays registered but pumps nothing.
        if (S().videoUp) PumpEvents();
    });
    return s.window != nullptr;
}

void Window::Close() {
    State& s = S();
    if (!s.started) return;
    // The window goes before the video subsystem it belongs to; the event handlers stay
    // registered.
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoUp = false;
    s.started = false;
}

bool Window::isOpen() { return S().window != nullptr; }
bool Window::headless() { return S().options.headless; }
SDL_Window* Window::handle() { return S().window; }

void Window::SetSize(int w, int h) {
    if (S().window) SDL_SetWindowSize(S().window, w, h);
    // Set directly, so the size is known without a window and before a resize event arrives.
    Screen::SetWindowSize(w, h);
}

void Window::DrawableSize(int& w, int& h) {
    w = Screen::windowWidth();
    h = Screen::windowHeight();
    if (S().window) SDL_GL_GetDrawableSize(S().window, &w, &h);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) World::Get().RequestQuit();
        else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
        // Works on a copy, so a handler may add or remove handlers: one added here first sees the
        // next event, and one removed here may still get this one.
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
