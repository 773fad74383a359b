#pragma once
// The swipe input of the ball-and-bricks game: where a press of the primary pointer began, and
// each frame while it is held and when it is let go, the vector from the pointer back to that
// point (the player pulls back to aim). A press that begins on a widget (the sound switch, the
// home button) is the widget's alone, and a press the app's pause took back ends with no pull,
// which fires nothing.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Event.h"

namespace Brevan::Zephin {

class InputManager : public engine::Component {
public:
    engine::Vec3 startPosition{0, 0, 0};

    static inline engine::ui::Event<engine::Vec3> OnSwipeStarted, OnSwipe, OnSwipeEnded;
    static void ResetStatics();

    void Update() override;

private:
    bool swiping_ = false;  // the current press is a swipe (it began off the widgets)
};

}  // namespace Brevan::Zephin
