/*
 * Slides the target between a start and an end point with a tween. Start works out both points,
 * Switch picks the direction from initialPos, and SlideTo replaces the running slide with a new
 * one.
 */
#include "games/grid/kit/UIMoveTransition.h"

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"

namespace LudraGame {

engine::GameObject* UIMoveTransition::Target() const { return target ? target.get() : gameObject(); }

void UIMoveTransition::Start() {
    // Without this flag the two points stay as they were set by hand.
    if (!useInitialStartPosition) return;
    engine::Vec3 p = Target()->transform()->position();
    startPosition = {p.x, p.y};
    engine::Vec2 shift = offset;
    // Turns fractions into screen units: an offset of 0.5 on a screen 1920 wide becomes 960.
    if (useScreenPercent) shift *= engine::render::Screen::size();
    endPosition = startPosition + shift;
    useInitialStartPosition = false;
}

void UIMoveTransition::Switch() {
    if (initialPos) MoveReward();
    else MoveForward();
}

void UIMoveTransition::MoveForward() {
    SlideTo(endPosition);
    // Set as the slide begins, not when it ends, so a Switch halfway through turns the object
    // back.
    initialPos = true;
}

void UIMoveTransition::MoveReward() {
    SlideTo(startPosition);
    initialPos = false;
}

void UIMoveTransition::OnTransitionUpdate(engine::Vec2 value) {
    if (engine::GameObject* t = Target()) t->transform()->setPosition({value.x, value.y, 0});
}

void UIMoveTransition::SlideTo(engine::Vec2 to) {
    // Two live slides would both write the position each frame and pull the target apart.
    if (slide_) slide_.Kill();
    engine::Handle<UIMoveTransition> self(this);
    engine::Handle<engine::GameObject> moved(Target());
    // Reads the present position, so a slide that cuts another short goes on from where the target
    // stands.
    auto get = [moved]() -> engine::Vec2 {
        if (!moved) return {0, 0};
        engine::Vec3 p = moved->transform()->position();
        return {p.x, p.y};
    };
    auto set = [self](engine::Vec2 v) {
        if (self) self->OnTransitionUpdate(v);
    };
    slide_ = engine::tween::To(get, set, to, transitionTime).SetEase(engine::tween::Ease::OutExpo).SetLink(this);
}

void UIMoveTransition::OnDestroy() {
    if (slide_) slide_.Kill();
}

}  // namespace LudraGame
