#pragma once
// Every graphic on an active canvas, in drawing order (bottom first), with what the canvases,
// canvas groups and masks above it add: the event system hits them back to front and the
// painter draws them front to back.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct UiItem {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    float alpha = 1;              // product of the canvas groups above
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                    // screen rectangle of the masks above, when clipped
    bool visible = true;          // false for a mask's hidden graphic: hit, not drawn
    int mask = -1;                // the innermost mask above it, in the list's walk (-1: none)
};

// A run of the list's items that come from one object inside a mask and everything below it (a
// card of a scrolled row, one of its buttons): the painter leaves the whole run out, without
// reading its graphics, when the run lies wholly outside its mask or the screen.
struct UiSpan {
    uint32_t begin = 0, end = 0;   // the items [begin, end)
    RectTransform* root = nullptr;
    int mask = -1;                 // the mask around the root, whose clip holds every item's
    Rect clip;
    // Worked out by the painter when it first meets the run and again once something below the
    // root moved on its own or the root turned or scaled: a screen rectangle holding everything
    // the run's items paint and can be hit in, less the root's world position then (`bounded`:
    // every item could say).
    bool known = false, bounded = false;
    uint64_t innerAt = 0;          // the root's innerChanges() then
    float linear[9] = {};          // the root's world matrix then, but for its position
    Rect local;
};

std::vector<UiItem> CollectUi();
// The same into `out` (cleared first), reusing its storage: a frame's walk allocates nothing.
void CollectUi(std::vector<UiItem>& out);

// The world's roots that hold UI (a canvas, a layout group or a size fitter somewhere below), in
// the world's order, into `out` (cleared first): the UI's walks start there, so a world of many
// objects outside the UI (a board of cells, an arena) costs them nothing.
void UiRoots(std::vector<GameObject*>& out);

// The list of every graphic as CollectUi gives it, gathered again only when the UI has changed
// since (see UiChanges.h): a frame in which nothing changed walks no tree for it, and one in which
// things only moved (a list scrolled) works out the masks' clips again without a walk.
const std::vector<UiItem>& UiItems();
// The runs of UiItems() (in the order of their first item, an outer run before the runs inside
// it) that each hold one object inside a mask and what lies below it; as of the last UiItems().
std::vector<UiSpan>& UiSpans();
// The same runs by their last item, the last first (an outer run before the runs inside it that
// end with it), for the walks that go back to front: indices into UiSpans().
const std::vector<uint32_t>& UiSpansFromBack();
// A screen rectangle holding everything run `sp` of `items` (UiItems()) paints and can be hit in,
// kept in the run while only its root moves; false when one of its graphics cannot say.
bool SpanBounds(UiSpan& sp, const std::vector<UiItem>& items, Rect& out);

namespace detail {
// The components that make their root a UI root (canvases, canvas groups, masks, layout groups,
// size fitters), from construction to destruction.
void AddUiHolder(const Component* c);
void RemoveUiHolder(const Component* c);
const std::vector<const Component*>& UiHolders();
}  // namespace detail

// Asks the memory for the object `p` points at (its first lines) ahead of its use, in the walks
// over every graphic; nothing for null.
template <class T>
inline void PrefetchObject(const T* p) {
    if (!p) return;
    constexpr size_t kLines = sizeof(T) / 64 + 1 < 7 ? sizeof(T) / 64 + 1 : 7;
    const char* c = reinterpret_cast<const char*>(p);
    for (size_t k = 0; k < kLines; ++k) __builtin_prefetch(c + 64 * k);
}

// Intersection of two screen rectangles (empty when they do not overlap).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::ui
