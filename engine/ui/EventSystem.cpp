/*
 * Turns the frame's touches, mouse position and wheel into handler calls on UI and world objects.
 * Process feeds each touch to ProcessPointer, which finds the object under the pointer and treats
 * the call as a press, a release or a move. What a press picked (press target, drag target, press
 * position) is kept in pointers_ under the pointer's id for the frames that follow. Finger 0 and
 * the mouse share entry 0, while the selection and the last click are shared by all pointers.
 */
#include "engine/ui/EventSystem.h"

#include <set>

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/WorldRaycaster.h"

namespace engine::ui {

namespace detail {
// Execute asks this just before each call, so a component that an earlier handler disabled or
// began to destroy is passed by.
bool IsLive(const Component* c) {
    return c->enabled() && !c->IsDestroying() && c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroying();
}
GameObject* ParentOf(GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}
// A snapshot, so that a handler may add components to the object while Execute is still going
// through them.
std::vector<Component*> ComponentsOf(GameObject* go) {
    std::vector<Component*> out;
    for (auto& c : go->components()) out.push_back(c.get());
    return out;
}
}  // namespace detail

EventSystem& EventSystem::current() {
    static EventSystem es;
    return es;
}

namespace {
// Calls `hit` with each graphic that could catch the pointer at `p`, back to front, until it
// answers true. A run of items inside a mask (see UiSpan) whose bounds or mask do not hold `p` is
// passed over whole.
template <class Hit>
void FromBack(Vec2 p, Hit&& hit) {
    const auto& items = UiItems();
    std::vector<UiSpan>& spans = UiSpans();
    const std::vector<uint32_t>& order = UiSpansFromBack();
    constexpr size_t kAhead = 8;  // see PaintUi
    size_t next = 0;  // the first run, by its end, not ended after item n
    // Runs are met at their last item. A run of items 3 to 6 (begin 3, end 7) is tested at n = 6;
    // if it fails, n becomes 3 and the loop's own decrement goes on at item 2. Runs nested in it
    // then end after n, and the while below drops them.
    for (size_t n = items.size(); n-- > 0;) {
        while (next < order.size() && spans[order[next]].end > n + 1) ++next;
        bool passed = false;
        for (; next < order.size() && spans[order[next]].end == n + 1; ++next) {
            UiSpan& sp = spans[order[next]];
            Rect b;
            // When SpanBounds has no answer, b is not looked at and only the run's mask can rule
            // it out.
            if (!sp.clip.Contains(p) || (SpanBounds(sp, items, b) && !b.Contains(p))) {
                n = sp.begin;  // the loop steps to the item before the run
                passed = true;
                break;
            }
        }
        if (passed) continue;
        // The check keeps the unsigned n - kAhead from wrapping near the front of the list.
        if (n >= kAhead) PrefetchObject(items[n - kAhead].graphic);
        const UiItem& it = items[n];
        if (!it.blocksRaycasts || !it.graphic->raycastTarget) continue;
        if (it.clipped && !it.clip.Contains(p)) continue;
        if (it.graphic->Raycast(p) && hit(it.graphic)) return;
    }
}
}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<GameObject*> out;
    FromBack(p, [&](Graphic* g) {
        out.push_back(g->gameObject());
        return false;
    });
    return out;
}

GameObject* EventSystem::Raycast(Vec2 p) const {
    GameObject* found = nullptr;
    FromBack(p, [&](Graphic* g) {
        found = g->gameObject();
        return true;
    });
    return found;
}

bool EventSystem::Closed() {
    return input::Covered() || World::Get().sceneLoadPending();
}

GameObject* EventSystem::PointerTarget(Vec2 p) const {
    if (Closed()) return nullptr;
    if (overlayTest && overlayTest(p)) return nullptr;
    if (GameObject* ui = Raycast(p)) return ui;
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const WorldRaycaster* r : WorldRaycaster::All()) {
        float d = 0;
        // Raycasters compete by distance, not by order; at equal distances the earlier one keeps
        // the pointer.
        if (GameObject* hit = r->Raycast(p, &d); hit && (!best || d < bestDistance)) {
            best = hit;
            bestDistance = d;
        }
    }
    return best;
}

// Counts widgets and the overlay but not world objects, unlike PointerTarget. A finger id that is
// not among the current touches gives false, unless the screen is covered.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (input::Covered()) return true;
    auto over = [this](Vec2 p) { return (overlayTest && overlayTest(p)) || Raycast(p) != nullptr; };
    if (pointerId < 0) return over(Vec2(Input::mousePosition()));
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return over(t.position);
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Stored before the handlers run, so one that reads the selection sees the new object, and one
    // that sets the same object again returns at the top instead of recursing.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Reset() {
    // Forgets silently: no exit, up, end-drag or deselect is sent to the objects held here.
    pointers_.clear();
    lastClick_ = {};
    selected_.reset();
    enabled = true;
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* over) {
    GameObject* old = d.pointerEnter.get();
    if (old == over) return;
    // Only the part of the hierarchy that differs is told. Moving from button A to button B in one
    // panel sends exit to A and enter to B; the panel, their nearest common parent, gets neither.
    // With `over` null the exits run up to the root.
    std::set<GameObject*> newChain;
    for (GameObject* g = over; g; g = detail::ParentOf(g)) newChain.insert(g);
    GameObject* common = nullptr;
    for (GameObject* g = old; g; g = detail::ParentOf(g)) {
        if (newChain.count(g)) { common = g; break; }
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    d.pointerEnter = over;
    for (GameObject* g = over; g && g != common; g = detail::ParentOf(g))
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

bool EventSystem::RepeatsLastClick(Vec2 pos, GameObject* clickTarget) const {
    if (lastClick_.time < 0 || Time::unscaledTime() - lastClick_.time > kRepeatTapSeconds) return false;
    if (glm::length(pos - lastClick_.at) > kRepeatTapRadius) return false;
    // After a click at 2.0 s, a press at 2.2 s and 20 away is a repeat if it would go to another
    // object, but not on the clicked button itself. If that button no longer exists, the press is
    // a repeat whatever it would reach.
    return !lastClick_.target || clickTarget != lastClick_.target.get();
}

void EventSystem::ProcessPointer(PointerEventData& d, Vec2 pos, bool pressed, bool released, bool hoverOnly,
                                 bool canceled) {
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* over = PointerTarget(pos);
    d.pointerCurrentRaycast = over;

    // A press that was handed over has been held back once already and must pass now, or it would
    // never arrive.
    if (pressed && !input::HandedOver(d.pointerId) && RepeatsLastClick(pos, GetEventHandler<IPointerClickHandler>(over))) {
        input::Swallow(d.pointerId);
        EnterExit(d, nullptr);
        return;
    }
    if (pressed) {
        d.delta = {0, 0};
        d.eligibleForClick = true;
        d.dragging = false;
        d.pressPosition = pos;
        d.clickCount = 1;
        EnterExit(d, over);
        // A press whose nearest select handler is not the selected object clears the selection.
        // This comes before OnPointerDown, so an input field ends its edit before the pressed
        // object reacts.
        if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
        // An object with only a click handler still becomes the press target, since the release
        // compares against it.
        GameObject* press = GetEventHandler<IPointerDownHandler>(over);
        if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        else press = GetEventHandler<IPointerClickHandler>(over);
        d.pointerPress = press;
        d.rawPointerPress = over;
        // Chosen once per press: the drag keeps going to this object when the pointer leaves it.
        d.pointerDrag = GetEventHandler<IDragHandler>(over);
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
        return;
    }
    if (released) {
        GameObject* press = d.pointerPress.get();
        if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A canceled press lets go of what it pressed without clicking it.
        GameObject* clickTarget = canceled ? nullptr : GetEventHandler<IPointerClickHandler>(over);
        // Sliding off a button before letting go clicks nothing, because the click handler under
        // the release point is then another object or none.
        if (press && press == clickTarget && d.eligibleForClick) {
            // Recorded before the handler runs, as that may close the panel or destroy the button.
            lastClick_ = {pos, Time::unscaledTime(), press};
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        d.pointerDrag.reset();
        d.dragging = false;
        d.eligibleForClick = false;
        // A lifted finger hovers over nothing; entry 0 keeps its hover because the mouse goes on
        // using it.
        if (d.pointerId != 0) EnterExit(d, nullptr);
        else EnterExit(d, over);
        return;
    }
    EnterExit(d, over);
    if (hoverOnly) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Measured from the press point, so slow movement adds up: at the default 10, a pointer moved
    // by (6, 8) is exactly 10 away and starts the drag.
    if (!d.dragging && glm::length(pos - d.pressPosition) >= pixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (d.dragging && d.delta != Vec2(0)) {
        // A drag owned by another object (a button inside a scroll view) takes the press away: the
        // button gets its up now and no click later. A pressed object that is itself the drag
        // target stays eligible for the click.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Process() {
    if (!enabled) return;
    bool primaryTouched = false;
    // A copy: a press taken whole leaves the input's list.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        auto& d = pointers_[t.fingerId];
        d.pointerId = t.fingerId;
        if (t.phase == TouchPhase::Began) d.position = t.position;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.fingerId == 0) primaryTouched = true;
        ProcessPointer(d, t.position, t.phase == TouchPhase::Began, released, false, t.phase == TouchPhase::Canceled);
    }
    // The mouse position only moves the hover; presses and releases come from the touch list.
    if (!primaryTouched) {
        auto& d = pointers_[0];
        d.pointerId = 0;
        ProcessPointer(d, Vec2(Input::mousePosition()), false, false, true);
    }
    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel != Vec2(0)) {
        auto& d = pointers_[0];
        d.scrollDelta = wheel;
        if (GameObject* target = GetEventHandler<IScrollHandler>(PointerTarget(Vec2(Input::mousePosition()))))
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
        d.scrollDelta = {0, 0};
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // An entry lives while something is pressed, dragged or entered; entry 0 stays for the
        // mouse.
        bool gone = it->first != 0 && !it->second.pointerPress && !it->second.pointerDrag && !it->second.pointerEnter;
        it = gone ? pointers_.erase(it) : std::next(it);
    }
}

}  // namespace engine::ui
