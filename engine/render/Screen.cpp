/*
 * Keeps orientation, window size, sleep setting and listeners in one shared state and works out
 * the rest on demand. The letterbox is refitted on each call from the current window and logical
 * size, so a turn or resize shows in the next conversion.
 */
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace engine::render {
namespace {
struct State {
    Orientation orientation = Orientation::Portrait;
    int winW = Screen::kShortSide, winH = Screen::kLongSide;
    int sleep = Screen::kSystemSetting;
    std::map<int, std::function<void(Orientation)>> listeners;
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Letterbox Letterbox::Fit(int winW, int winH, int logW, int logH) {
    Letterbox b;
    if (winW <= 0 || winH <= 0 || logW <= 0 || logH <= 0) {
        b.scale = 0;  // nothing is visible
        return b;
    }
    // The tighter axis decides the scale. A 1000 x 1280 window around 720 x 1280 gives min(1.39,
    // 1) = 1, so w is 720 and x is 140.
    b.scale = std::min(static_cast<float>(winW) / logW, static_cast<float>(winH) / logH);
    b.w = logW * b.scale;
    b.h = logH * b.scale;
    b.x = (winW - b.w) * 0.5f;
    b.y = (winH - b.h) * 0.5f;
    return b;
}

Vec2 Letterbox::WindowToLogical(Vec2 p) const {
    // Fit marks an empty window with scale 0, which must not reach the division. y + h is the
    // box's bottom edge, where logical y is 0.
    if (scale <= 0) return {0, 0};
    return {(p.x - x) / scale, (y + h - p.y) / scale};
}

Vec2 Letterbox::LogicalToWindow(Vec2 l) const { return {x + l.x * scale, y + h - l.y * scale}; }

int Screen::width() { return S().orientation == Orientation::Portrait ? kShortSide : kLongSide; }
int Screen::height() { return S().orientation == Orientation::Portrait ? kLongSide : kShortSide; }
Orientation Screen::orientation() { return S().orientation; }

void Screen::SetOrientation(Orientation o) {
    if (S().orientation == o) return;
    // Stored before the listeners run, so width() and letterbox() already answer for the new
    // orientation inside them.
    S().orientation = o;
    auto listeners = S().listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(o);
}

int Screen::AddOrientationListener(std::function<void(Orientation)> fn) {
    // Ids count up and are not handed out again, so removing an old id cannot hit a newer
    // listener.
    int id = S().nextId++;
    S().listeners[id] = std::move(fn);
    return id;
}
void Screen::RemoveOrientationListener(int id) { S().listeners.erase(id); }

int Screen::windowWidth() { return S().winW; }
int Screen::windowHeight() { return S().winH; }
void Screen::SetWindowSize(int w, int h) {
    S().winW = std::max(w, 0);
    S().winH = std::max(h, 0);
}
Letterbox Screen::letterbox() { return Letterbox::Fit(S().winW, S().winH, width(), height()); }

int Screen::sleepTimeout() { return S().sleep; }
void Screen::setSleepTimeout(int value) {
    S().sleep = value;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // the window service applies it when video starts
    if (value == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

// Listeners and the sleep setting stay as they are.
void Screen::ResetForTests() {
    S().orientation = Orientation::Portrait;
    S().winW = kShortSide;
    S().winH = kLongSide;
}

}  // namespace engine::render
