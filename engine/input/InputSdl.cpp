// SDL events into the input queue.
#include <SDL.h>

#include <map>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine::input {
namespace {

// Ignores the window id, so all windows are treated alike until SetWindowMapping installs
// something else.
Vec2 DefaultMapping(float x, float y, unsigned) { return render::Screen::WindowToLogical({x, y}); }

Vec2 (*g_mapping)(float, float, unsigned) = DefaultMapping;

// SDL finger ids to our pointer ids.
std::map<SDL_FingerID, int>& Fingers() {
    // Holds only fingers that are down: finger down adds an entry, finger up removes it, and loss
    // of focus drops them all.
    static std::map<SDL_FingerID, int> f;
    return f;
}

// Picks the id for a finger going down, before it is entered in the map. Three fingers in a row
// get 0, 1 and 2; if 1 lifts, the next one gets 1 again. If 0 lifts while others stay down, the
// next finger takes the lowest free id from 1 up, and 0 is not given out again until the map is
// empty.
int FreeId() {
    auto& f = Fingers();
    auto used = [&](int id) {
        for (auto& [k, v] : f)
            if (v == id) return true;
        return false;
    };
    // The first finger on an empty screen is the primary pointer, unless the mouse holds it.
    if (f.empty() && !Input::GetMouseButton(0)) return 0;
    int id = 1;
    while (used(id)) ++id;
    return id;
}

// Finger positions come normalised to the window.
Vec2 FingerPos(const SDL_TouchFingerEvent& t) {
    // The mapping expects pixels: 0.5 across a window 1080 wide becomes 540.
    float w = static_cast<float>(render::Screen::windowWidth()), h = static_cast<float>(render::Screen::windowHeight());
    return g_mapping(t.x * w, t.y * h, t.windowID);
}

KeyCode FromSdl(SDL_Keycode k) {
    // SDL's codes for letters and digits are their ASCII values, as are KeyCode's, so a cast is
    // enough.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(k);
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(k);
    // Both sides number F1 to F12 in a row but from different bases, so only the offset carries
    // over: F5 is 4 past F1, giving 282 + 4 = 286.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// The engine's button number, or -1 for others such as side buttons, which HandleSdlEvent then
// drops.
int MouseButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Null brings the default back, so g_mapping can be called without a check.
void SetWindowMapping(Vec2 (*toLogical)(float, float, unsigned)) { g_mapping = toLogical ? toLogical : DefaultMapping; }

void HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers arrive as finger events
            InjectMouseMove(g_mapping(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.windowID));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a finger as a mouse; without this test one touch would press
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = MouseButton(e.button.button);
            if (b < 0) return;
            Vec2 p = g_mapping(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID);
            InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, p);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its values with the sign reversed; this turns them back, so
            // that y above 0 still means away from the user.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectWheel(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * dir);
            return;
        }
        case SDL_FINGERDOWN: {
            // The reverse case, a mouse reported as a finger. It is not entered in the map, where
            // the motion and up cases look their finger up.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Taken before the entry is made: indexing the map inserts, and FreeId would then no
            // longer see it empty and give out 0.
            int id = FreeId();
            Fingers()[e.tfinger.fingerId] = id;
            InjectPointerDown(id, FingerPos(e.tfinger));
            return;
        }
        case SDL_FINGERMOTION: {
            auto it = Fingers().find(e.tfinger.fingerId);
            // A finger without an entry, such as one still moving after focus was lost, is
            // ignored.
            if (it != Fingers().end()) InjectPointerMove(it->second, FingerPos(e.tfinger));
            return;
        }
        case SDL_FINGERUP: {
            auto it = Fingers().find(e.tfinger.fingerId);
            if (it == Fingers().end()) return;
            // The id is read through the iterator, so the erase has to come after.
            InjectPointerUp(it->second, FingerPos(e.tfinger));
            Fingers().erase(it);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL send further key downs; only the real press and release go
            // on.
            if (e.key.repeat) return;
            InjectKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Dropped along with the release of all pointers: a finger whose up never arrives
                // would otherwise keep its id taken and the map from being empty, and with it id 0
                // out of reach.
                Fingers().clear();
                InjectReleaseAll();
            }
            return;
        default:
            return;
    }
}

}  // namespace engine::input
