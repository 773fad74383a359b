#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

#include "engine/platform/Window.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Button, Hover, Wheel, Key, Text, ReleaseAll };

struct Queued {
    Kind kind;
    int id = 0;        // pointer id, mouse button or key code
    bool down = false;
    Vec2 pos{0, 0};
    std::string text;
};

struct Pointer {
    bool down = false;
    bool began = false, ended = false, canceled = false;
    Vec2 pos{0, 0}, prev{0, 0};
};

struct State {
    std::deque<Queued> queue;
    std::map<int, Pointer> pointers;
    Vec2 hover{0, 0}, prevMouse{0, 0};
    std::array<bool, 3> held{}, downEdge{}, upEdge{};  // buttons 1 and 2; button 0 is pointer 0
    std::set<int> keys, keysDown, keysUp;
    Vec2 wheel{0, 0};
    std::string text;
    std::vector<Touch> touches;
    Pinch pinch;
    std::pair<int, int> pinchIds{-1, -1};
    bool frozen = false;          // the last frame did not run the game (the app was paused)
    bool covered = false;         // something over the whole screen takes every press
    bool coverSeen = false;       // the cover was up in the last input phase
    // Presses the pointer UI took as a repeated tap, held back from the game (Swallow).
    struct Held {
        Vec2 start{0, 0}, pos{0, 0};
        double since = 0;
    };
    std::map<int, Held> heldBack;
    std::set<int> handedOver;     // held presses that came back to the game this frame
    std::set<int> cancelsUnseen;  // pointers canceled while the app was paused, for its return
    std::set<int> cancels;        // what this frame reports as canceled
};

State& S() {
    static State s;
    return s;
}

const Pointer* P0() {
    auto it = S().pointers.find(0);
    return it == S().pointers.end() ? nullptr : &it->second;
}

// Presses are taken by the cover, except while the app is paused: what shows over a paused app
// (the host's advert or quit confirmation) is pressed as ever.
bool Blocked() { return S().covered && !World::Get().paused(); }

// Applies one event; false when it would undo an edge already made this frame for the same
// pointer, button or key (a tap injected within one frame): it then waits for the next frame.
bool Apply(const Queued& q) {
    State& s = S();
    switch (q.kind) {
        case Kind::PointerDown: {
            s.heldBack.erase(q.id);
            auto it = s.pointers.find(q.id);
            if (it != s.pointers.end()) {
                if (it->second.ended || it->second.canceled) return false;
                if (it->second.down) { it->second.pos = q.pos; return true; }
            }
            if (Blocked()) {  // it reaches nothing, and nor do its moves and its release
                if (q.id == 0) s.hover = q.pos;
                return true;
            }
            Pointer p;
            p.down = p.began = true;
            p.pos = p.prev = q.pos;
            s.pointers[q.id] = p;
            if (q.id == 0) s.hover = q.pos;
            return true;
        }
        case Kind::PointerMove: {
            if (auto h = s.heldBack.find(q.id); h != s.heldBack.end()) h->second.pos = q.pos;
            auto it = s.pointers.find(q.id);
            if (it != s.pointers.end() && it->second.down) it->second.pos = q.pos;
            if (q.id == 0) s.hover = q.pos;
            return true;
        }
        case Kind::PointerUp:
        case Kind::PointerCancel: {
            if (s.heldBack.erase(q.id)) {  // a held-back tap ends unseen
                if (q.id == 0 && q.kind == Kind::PointerUp) s.hover = q.pos;
                return true;
            }
            auto it = s.pointers.find(q.id);
            if (it == s.pointers.end() || !it->second.down) return true;
            if (it->second.began) return false;
            it->second.down = false;
            (q.kind == Kind::PointerUp ? it->second.ended : it->second.canceled) = true;
            if (q.kind == Kind::PointerUp) it->second.pos = q.pos;
            if (q.id == 0 && q.kind == Kind::PointerUp) s.hover = q.pos;
            return true;
        }
        case Kind::Button: {
            if (q.id < 1 || q.id > 2) return true;
            size_t b = static_cast<size_t>(q.id);
            if (q.down == s.held[b]) return true;
            if (q.down && Blocked()) return true;
            if (q.down ? s.upEdge[b] : s.downEdge[b]) return false;
            s.held[b] = q.down;
            (q.down ? s.downEdge[b] : s.upEdge[b]) = true;
            return true;
        }
        case Kind::Hover: {
            s.hover = q.pos;
            auto it = s.pointers.find(0);
            if (it != s.pointers.end() && it->second.down) it->second.pos = q.pos;
            return true;
        }
        case Kind::Wheel:
            s.wheel += q.pos;
            return true;
        case Kind::Key: {
            bool held = s.keys.count(q.id) != 0;
            if (q.down == held) return true;  // key repeat, or a release of a key never pressed
            if (q.down ? s.keysUp.count(q.id) : s.keysDown.count(q.id)) return false;
            if (q.down) { s.keys.insert(q.id); s.keysDown.insert(q.id); }
            else { s.keys.erase(q.id); s.keysUp.insert(q.id); }
            return true;
        }
        case Kind::Text:
            s.text += q.text;
            return true;
        case Kind::ReleaseAll:
            s.heldBack.clear();
            for (auto& [id, p] : s.pointers)
                if (p.down && !p.began) { p.down = false; p.canceled = true; }
            for (size_t b = 1; b < 3; ++b)
                if (s.held[b] && !s.downEdge[b]) { s.held[b] = false; s.upEdge[b] = true; }
            for (auto it = s.keys.begin(); it != s.keys.end();) {
                if (s.keysDown.count(*it)) { ++it; continue; }
                s.keysUp.insert(*it);
                it = s.keys.erase(it);
            }
            return true;
    }
    return true;
}

void Tick() {
    State& s = S();
    // Forget what ended last frame, clear last frame's edges.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (!it->second.down) { it = s.pointers.erase(it); continue; }
        it->second.began = false;
        it->second.prev = it->second.pos;
        ++it;
    }
    // The app went to the background with pointers down: their releases would come while no game
    // code runs, so each press is canceled now. So is each one held when a cover comes over the
    // whole screen: what it pressed lies under the cover.
    const bool frozen = World::Get().paused();
    if ((frozen && !s.frozen) || (s.covered && !s.coverSeen))
        for (auto& [id, p] : s.pointers)
            if (p.down) {
                p.down = false;
                p.canceled = true;
            }
    if (frozen || s.covered) s.heldBack.clear();
    s.frozen = frozen;
    s.coverSeen = s.covered;
    s.handedOver.clear();
    const Pointer* p0 = P0();
    s.prevMouse = p0 ? p0->pos : s.hover;
    s.downEdge.fill(false);
    s.upEdge.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.wheel = {0, 0};
    s.text.clear();

    while (!s.queue.empty()) {
        if (!Apply(s.queue.front())) break;
        s.queue.pop_front();
    }

    // A cancel is reported in its own frame, and again in the first frame after a pause (a frame
    // that starts paused runs no game code; one paused during its input phase still does).
    s.cancels.clear();
    for (auto& [id, p] : s.pointers)
        if (p.canceled) {
            s.cancels.insert(id);
            if (frozen) s.cancelsUnseen.insert(id);
        }
    if (!frozen) {
        s.cancels.merge(s.cancelsUnseen);
        s.cancelsUnseen.clear();
    }

    // A held-back press that the player holds on or drags was no repeated tap: it reaches the
    // game now, as a press that begins where the pointer is.
    for (auto it = s.heldBack.begin(); it != s.heldBack.end();) {
        const State::Held& h = it->second;
        // (A small allowance for the float drift of summed frame times.)
        if (Time::unscaledTime() - h.since < input::kHeldTapSeconds - 1e-4 &&
            glm::length(h.pos - h.start) < input::kHeldTapPixels) {
            ++it;
            continue;
        }
        Pointer p;
        p.down = p.began = true;
        p.pos = p.prev = h.pos;
        s.pointers[it->first] = p;
        s.handedOver.insert(it->first);
        it = s.heldBack.erase(it);
    }

    s.touches.clear();
    for (auto& [id, p] : s.pointers) {
        Touch t;
        t.fingerId = id;
        t.position = p.pos;
        t.deltaPosition = p.began ? Vec2(0) : p.pos - p.prev;
        if (p.began) t.phase = TouchPhase::Began;
        else if (p.canceled) t.phase = TouchPhase::Canceled;
        else if (p.ended) t.phase = TouchPhase::Ended;
        else if (p.pos != p.prev) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }

    Pinch pinch;
    std::vector<const Touch*> live;
    for (auto& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) live.push_back(&t);
    std::pair<int, int> ids{-1, -1};
    if (live.size() >= 2) {
        pinch.active = true;
        pinch.center = (live[0]->position + live[1]->position) * 0.5f;
        pinch.distance = glm::length(live[0]->position - live[1]->position);
        ids = {live[0]->fingerId, live[1]->fingerId};
        if (ids == s.pinchIds && s.pinch.active) pinch.deltaDistance = pinch.distance - s.pinch.distance;
    }
    s.pinch = pinch;
    s.pinchIds = ids;
}

void Push(Queued q) { S().queue.push_back(std::move(q)); }

}  // namespace

bool Input::GetMouseButton(int button) {
    if (button == 0) { const Pointer* p = P0(); return p && p->down; }
    return button > 0 && button < 3 && S().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    if (button == 0) { const Pointer* p = P0(); return p && p->began; }
    return button > 0 && button < 3 && S().downEdge[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    if (button == 0) { const Pointer* p = P0(); return p && (p->ended || p->canceled); }
    return button > 0 && button < 3 && S().upEdge[static_cast<size_t>(button)];
}
bool Input::GetPointerCanceled(int pointerId) { return S().cancels.count(pointerId) != 0; }
Vec3 Input::mousePosition() {
    const Pointer* p = P0();
    Vec2 v = p ? p->pos : S().hover;
    return {v.x, v.y, 0};
}
Vec2 Input::mouseDelta() { return Vec2(mousePosition()) - S().prevMouse; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
Pinch Input::pinch() { return S().pinch; }
bool Input::GetKey(KeyCode key) { return S().keys.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) != 0; }
bool Input::anyKey() { return !S().keys.empty() || GetMouseButton(0) || S().held[1] || S().held[2]; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || GetMouseButtonDown(0) || S().downEdge[1] || S().downEdge[2]; }
const std::string& Input::inputString() { return S().text; }

namespace input {

void InjectPointerDown(int id, Vec2 p) { Push({Kind::PointerDown, id, true, p, {}}); }
void InjectPointerMove(int id, Vec2 p) { Push({Kind::PointerMove, id, false, p, {}}); }
void InjectPointerUp(int id, Vec2 p) { Push({Kind::PointerUp, id, false, p, {}}); }
void InjectPointerCancel(int id) { Push({Kind::PointerCancel, id, false, {}, {}}); }
void InjectMouseButton(int button, bool down, Vec2 p) {
    if (button == 0) {
        Push({down ? Kind::PointerDown : Kind::PointerUp, 0, down, p, {}});
        return;
    }
    Push({Kind::Hover, 0, false, p, {}});
    Push({Kind::Button, button, down, p, {}});
}
void InjectMouseMove(Vec2 p) { Push({Kind::Hover, 0, false, p, {}}); }
void InjectWheel(Vec2 d) { Push({Kind::Wheel, 0, false, d, {}}); }
void InjectKey(KeyCode key, bool down) {
    if (key != KeyCode::None) Push({Kind::Key, static_cast<int>(key), down, {}, {}});
}
void InjectText(const std::string& utf8) { Push({Kind::Text, 0, false, {}, utf8}); }
void InjectReleaseAll() { Push({Kind::ReleaseAll, 0, false, {}, {}}); }

void Tap(Vec2 p) {
    InjectPointerMove(0, p);
    InjectPointerDown(0, p);
    InjectPointerUp(0, p);
}

void Reset() { S() = State{}; }

namespace {
#ifdef NDEBUG
bool g_developerKeys = false;
#else
bool g_developerKeys = true;
#endif
}  // namespace

bool DeveloperKeys() { return g_developerKeys; }
void SetDeveloperKeys(bool on) { g_developerKeys = on; }

void SetCovered(bool covered) { S().covered = covered; }

void Swallow(int id) {
    State& s = S();
    auto it = s.pointers.find(id);
    if (it == s.pointers.end()) return;
    if (it->second.down) s.heldBack[id] = {it->second.pos, it->second.pos, Time::unscaledTime()};
    s.pointers.erase(it);
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.fingerId == id; }),
                    s.touches.end());
    s.cancels.erase(id);
    s.cancelsUnseen.erase(id);
}
bool Covered() { return S().covered; }
bool HandedOver(int id) { return S().handedOver.count(id) != 0; }

void RegisterScriptActions();

void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    World::Get().AddService("input", Phase::Input, Tick, Reset);
    Window::AddEventHandler(HandleSdlEvent);
    RegisterScriptActions();
}

}  // namespace input
}  // namespace engine
