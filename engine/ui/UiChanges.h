#pragma once
// Marks of change in the UI, so that a frame in which nothing in it changed walks none of it: the
// canvases are not fitted again, the layouts not rebuilt, the list of graphics not gathered again
// and the pointer's hit not looked for again where it has not moved.
//
// What marks it: every change of a rect transform (place, size, anchors, pivot, parent, order
// among its siblings), a rect transform shown or hidden with its object, a graphic added, enabled,
// disabled or gone, a graphic's colour, a label's text or style (seen when it is measured), a
// picture's fill or size; and, compared each frame, the screen's size and what the canvases,
// canvas groups, masks, layout groups and size fitters are set to (they are few), and the place of
// each root canvas's parents.
#include <cstdint>
#include <utility>

namespace engine::ui {

// Rises with every change that can alter the UI's hit tests or list of graphics.
uint64_t UiVersion();
// Rises with the changes that can alter a layout or a canvas's fit (sizes, anchors, pivots,
// parents, the order of siblings, what is shown, texts, settings); a change of place, turn or
// scale alone leaves it.
uint64_t UiLayoutVersion();
void MarkUiChanged();        // a change of place, turn, scale, colour or fill
void MarkUiLayoutChanged();  // and of what layouts read

// Compares what is compared each frame (see above) with its last look; a difference marks.
// The UI service calls it before its walks; cheap.
void CheckUiSettings();

// How many times so far the canvases were fitted and the layouts rebuilt (one walk of the UI's
// trees each) and the list of graphics gathered (another): tests and benchmarks read them.
struct UiWalks {
    uint64_t layouts = 0, lists = 0;
};
UiWalks UiWalkCount();
namespace detail {
void CountLayoutWalk();
void CountListWalk();
}  // namespace detail

// A setting that layouts read (a label's size or font): setting it to a new value marks the UI's
// layouts changed. It reads as the value it holds.
template <class T>
class LayoutSetting {
public:
    LayoutSetting() = default;
    LayoutSetting(T v) : v_(std::move(v)) {}
    LayoutSetting(const LayoutSetting&) = default;
    LayoutSetting& operator=(const LayoutSetting& o) { return *this = o.v_; }
    LayoutSetting& operator=(T v) {
        if (!(v_ == v)) {
            v_ = std::move(v);
            MarkUiLayoutChanged();
        }
        return *this;
    }
    operator const T&() const { return v_; }
    const T& get() const { return v_; }
    template <class U>
    LayoutSetting& operator+=(const U& u) { return *this = T(v_ + u); }
    template <class U>
    LayoutSetting& operator-=(const U& u) { return *this = T(v_ - u); }
    template <class U>
    LayoutSetting& operator*=(const U& u) { return *this = T(v_ * u); }
    template <class U>
    LayoutSetting& operator/=(const U& u) { return *this = T(v_ / u); }
    friend bool operator==(const LayoutSetting& a, const T& b) { return a.v_ == b; }
    friend bool operator!=(const LayoutSetting& a, const T& b) { return !(a.v_ == b); }

private:
    T v_{};
};

}  // namespace engine::ui
