#pragma once
// How a tap reaches a minesweeper cell: a press of one finger (or the mouse) on a cell, not on
// the HUD, released within the drag threshold, taps that cell. A press that moves further (a pan)
// or that a second finger joins (a pinch) taps nothing. Sits on the board's camera.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace MiniGamesMine {

class CellBehavior;

class CellTapInput : public engine::Component {
public:
    // Pixels a press may move and still be a tap; below 0, the event system's drag threshold.
    float dragThreshold = -1;

    // The cell under a screen point, seen through this object's camera; null when none.
    CellBehavior* CellAt(engine::Vec2 screenPoint) const;

    void Update() override;

private:
    float Threshold() const;
    bool pressed_ = false, candidate_ = false;
    engine::Vec2 pressAt_{0, 0};
    engine::Handle<CellBehavior> pressed_cell_;
};

}  // namespace MiniGamesMine
