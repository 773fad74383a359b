/*
 * Turns drags into a scroll value that is zero or negative, and eases the content toward the whole
 * step it stands for.
 */
#include "games/grid/kit/UIScrollWorldFromUI.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace LudraGame {

void UIScrollWorldFromUI::OnBeginDrag(engine::ui::PointerEventData&) {
    if (engine::GameObject* gui = engine::GameObject::Find("GUIManager")) gui->SendMessage("HideLevelDialog", gameObject()->name);
}

void UIScrollWorldFromUI::OnDrag(engine::ui::PointerEventData& data) { currentScroll += data.delta.x * scrollIntensity; }

void UIScrollWorldFromUI::Update() {
    // No steps to snap to: nothing to scroll.
    if (!(snapDistance > 0)) return;
    // The inner minimum keeps the lower bound from passing 0 when maxX is negative, as clamp needs
    // ordered bounds.
    currentScroll = std::clamp(currentScroll, std::min(-maxX / snapDistance, 0.0f), 0.0f);
    engine::GameObject* content = targetContent.get();
    if (!content) return;
    // Cut toward zero, not rounded: with maxX 4 and snapDistance 1, a scroll of -0.6 gives -2.4
    // and so -2 steps.
    const float steps = std::trunc(currentScroll * maxX / snapDistance);
    const engine::Vec3 goal = transform()->right() * (snapDistance * steps) + offset;
    engine::Transform* t = content->transform();
    // Capped at 1 so that a frame longer than a sixth of a second lands on the goal and does not
    // overshoot.
    t->setPosition(glm::mix(t->position(), goal, std::min(1.0f, engine::Time::deltaTime() * 6)));
}

}  // namespace LudraGame
