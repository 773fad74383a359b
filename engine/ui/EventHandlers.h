#pragma once
// What the event system tells widgets and game components about a pointer, and the interfaces
// a component implements to hear it. A component of any kind may implement any of them.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};          // movement since the previous frame
    Vec2 pressPosition{0, 0};
    Vec2 scrollDelta{0, 0};
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Handle<GameObject> pointerEnter;     // the object under the pointer that got the enter
    Handle<GameObject> pointerPress;     // the object that took the press
    Handle<GameObject> rawPointerPress;  // the object hit at press time
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    Handle<GameObject> pointerCurrentRaycast;  // top-most object under the pointer now
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

}  // namespace engine::ui
