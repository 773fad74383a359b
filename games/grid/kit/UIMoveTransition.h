#pragma once
// Slides an object between two points in x and y and back (each call of Switch goes the other
// way), easing out. The end point is the start plus an offset, in units or in fractions of the
// screen.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"

namespace LudraGame {

class UIMoveTransition : public engine::Component {
public:
    float transitionTime = 0.5f;
    engine::Vec2 offset{0, 0};
    engine::Vec2 endPosition{0, 0}, startPosition{0, 0};
    bool useScreenPercent = false;
    bool useInitialStartPosition = true;
    bool backToStartPositionOnSecondCall = false;  // not read
    engine::Handle<engine::GameObject> target;     // the component's own object when not set
    bool initialPos = false;                       // the object stands at the end point

    void Switch();
    void MoveForward();
    void MoveReward();
    // Each step of a slide: the target at (x, y, 0).
    void OnTransitionUpdate(engine::Vec2 value);

    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* Target() const;
    void SlideTo(engine::Vec2 to);
    engine::tween::Tween slide_;
};

}  // namespace LudraGame
