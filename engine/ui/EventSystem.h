#pragma once
// Delivers pointers to UI objects: each frame, after input, every pointer is hit-tested against
// the graphics on the canvases, top-most first (the reverse of drawing order). The first
// graphic that catches raycasts and is not under a group that lets the pointer through takes it;
// handlers are looked up from that object towards the root (the first object with a handler of
// the kind takes the event). A press that turns into a drag of an object further up (a scroll
// view) is no longer a click. Where no widget is hit, world objects can take the pointer
// through a WorldRaycaster on a camera (engine/ui/WorldRaycaster.h). Under a cover over the
// whole screen (engine::input::SetCovered) nothing is reached and the pointer counts as over UI;
// a quick repeat of a tap that would reach something else reaches nothing (kRepeatTapSeconds).
#include <functional>
#include <map>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {
class GameObject;
class Component;
}

namespace engine::ui {

class EventSystem {
public:
    static EventSystem& current();

    // Whether a pointer (-1: the mouse / primary pointer; else a touch's finger id) is over an
    // object that catches raycasts.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Objects under a screen point that catch raycasts, top-most first.
    std::vector<GameObject*> RaycastAll(Vec2 screenPoint) const;
    GameObject* Raycast(Vec2 screenPoint) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // Movement a press may make before it counts as a drag, in logical pixels.
    float pixelDragThreshold = 10;
    // A press this soon after a click and this near it is the same tap repeated (a quick double
    // tap): it goes to the button that click pressed, or to nothing. So what the click opened
    // there, what it uncovered by closing its panel or what a new scene put there is not pressed
    // by it, and the click's own button still takes every tap of a quick run. Such a press is
    // held back whole (engine::input::Swallow): game code that reads the pointer does not see
    // it, unless the player holds on or drags, when it comes back as a press.
    static constexpr float kRepeatTapSeconds = 0.3f;
    static constexpr float kRepeatTapRadius = 48;
    // Off: pointers reach nothing (a modal loading screen...).
    bool enabled = true;
    // Something drawn over every canvas (the window toolkit) that takes the pointer where this
    // answers true: widgets below get nothing there, and the pointer counts as over UI.
    static inline std::function<bool(Vec2 screenPoint)> overlayTest;

    // The Input phase calls this once a frame.
    void Process();
    void Reset();

private:
    void ProcessPointer(PointerEventData& d, Vec2 pos, bool pressed, bool released, bool hoverOnly,
                        bool canceled = false);
    void EnterExit(PointerEventData& d, GameObject* over);
    // What a pointer at this point reaches: nothing under a cover over the screen or once this
    // frame asked for a scene load (the screen that pressed is going), nothing under the
    // toolkit's overlay, else a widget, else the nearest world object of the raycasters.
    GameObject* PointerTarget(Vec2 screenPoint) const;
    static bool Closed();
    // Whether a press at this point that would go to `clickTarget` repeats the last click.
    bool RepeatsLastClick(Vec2 pos, GameObject* clickTarget) const;
    std::map<int, PointerEventData> pointers_;
    Handle<GameObject> selected_;
    struct Click {
        Vec2 at{0, 0};
        double time = -1;
        Handle<GameObject> target;
    } lastClick_;
};

// Finds the object from `go` up that has an active, enabled component implementing T.
template <class T>
GameObject* GetEventHandler(GameObject* go);
// Calls fn on every active, enabled component of `go` implementing T; false when none has it.
template <class T, class F>
bool Execute(GameObject* go, F&& fn);

namespace detail {
bool IsLive(const Component* c);
GameObject* ParentOf(GameObject* go);
std::vector<Component*> ComponentsOf(GameObject* go);
}  // namespace detail

// Only looks (calls nothing), so it walks the components where they are, without a copy.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = detail::ParentOf(g))
        for (const auto& c : g->components())
            if (ComponentCast<T>(c.get()) && detail::IsLive(c.get())) return g;
    return nullptr;
}

template <class T, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    bool any = false;
    for (Component* c : detail::ComponentsOf(go))
        if (auto* h = ComponentCast<T>(c); h && detail::IsLive(c)) {
            fn(*h);
            any = true;
        }
    return any;
}

}  // namespace engine::ui
