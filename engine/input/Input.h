#pragma once
// Pointer, touch and key state for one frame.
//
// Screen positions are logical screen coordinates: origin at the bottom-left corner, y up,
// 720 x 1280 in portrait. The mouse is touch 0; so is the first finger that goes down while no
// other pointer is down, further fingers get ids 1, 2, ... Everything (SDL events, script
// actions, tests) enters through the Inject* calls below; the Input phase of each frame turns
// the queued events into this frame's state and edges (went down / went up this frame).
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Two fingers on the screen: their distance now and its change since the previous frame.
struct Pinch {
    bool active = false;
    Vec2 center{0, 0};
    float distance = 0;
    float deltaDistance = 0;
};

class Input {
public:
    // Mouse buttons: 0 left (the primary pointer, touch 0 included), 1 right, 2 middle. A press
    // that is canceled (below) also reads as went up in the frame of its cancel.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer's press ended without being let go: a touch the system took back, the window's
    // focus lost, or the app paused with it down (the quit confirmation, an advert, a minimised
    // window), which cancels every pointer held. A cancel is reported in its frame, and one while
    // the app is paused again in the first frame that runs the game again, so whatever a press
    // started (charging, aiming) learns that it will never get its release.
    static bool GetPointerCanceled(int pointerId = 0);
    static Vec3 mousePosition();          // z is 0
    static Vec2 mouseDelta();             // movement of the primary pointer this frame
    static Vec2 mouseScrollDelta();       // wheel steps this frame (y > 0: away from the user)

    static int touchCount();
    static Touch GetTouch(int index);     // by index in the current list; a default touch when out of range
    static const std::vector<Touch>& touches();
    static Pinch pinch();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();  // text typed this frame (UTF-8)
};

namespace input {

// Registers the Input phase and the script actions tap/down/move/up/key/click. Idempotent.
void Init();

// The single way in. Pointer ids: 0 for the mouse / primary pointer, others for extra fingers.
void InjectPointerDown(int id, Vec2 position);
void InjectPointerMove(int id, Vec2 position);
void InjectPointerUp(int id, Vec2 position);
void InjectPointerCancel(int id);
void InjectMouseButton(int button, bool down, Vec2 position);  // buttons 1 and 2
void InjectMouseMove(Vec2 position);                           // hover or drag of pointer 0
void InjectWheel(Vec2 delta);
void InjectKey(KeyCode key, bool down);
void InjectText(const std::string& utf8);
// Lets go of every pointer and key (the window lost focus).
void InjectReleaseAll();

// Something drawn over the whole screen (the scene fader) takes every press while it is up: a
// pointer or mouse button that goes down then reaches nothing, nor do that pointer's moves and
// release, and a pointer held when it comes up is canceled in the next input phase. While the
// app is paused presses go on as ever, to what shows over it (the host's advert, its quit
// confirmation). The pointer UI (engine/ui) answers no press in the frame the cover comes up.
void SetCovered(bool covered);
bool Covered();
// A press the pointer UI took as a quick repeat of a tap (engine/ui/EventSystem.h): nothing reads
// that pointer from now on (not down, not a touch), nor its moves and its release. Held on for
// kHeldTapSeconds or dragged kHeldTapPixels it was no repeated tap: it comes back then, as a press
// that begins where the pointer is (HandedOver in that frame).
constexpr float kHeldTapSeconds = 0.15f;
constexpr float kHeldTapPixels = 10;
void Swallow(int pointerId);
bool HandedOver(int pointerId);

// Window events (Init subscribes it to the window's events); pixel positions are mapped to
// logical ones by the window mapping.
void HandleSdlEvent(const SDL_Event& e);
// Window pixels (origin top-left) to logical coordinates; the screen's letterbox by default.
void SetWindowMapping(Vec2 (*toLogical)(float x, float y, unsigned windowId));

// Where the script action `click` taps for an object found by path; false when it cannot say
// (the UI installs the centre of the object's rectangle).
using ClickLocator = bool (*)(const void* gameObject, Vec2& screenPoint);
void SetClickLocator(ClickLocator locator);
// Taps at a point: pointer 0 down now, up in the next frame.
void Tap(Vec2 position);

// Clears all state and queued events (World::Reset does this too).
void Reset();

// The games' developer keys (shortcuts that win, lose or end a snake at once, for trying a flow
// out) act only while this is on: in debug builds from the start, otherwise when the command line
// asks for them (--developer-keys). Not touched by Reset.
bool DeveloperKeys();
void SetDeveloperKeys(bool on);

}  // namespace input
}  // namespace engine
