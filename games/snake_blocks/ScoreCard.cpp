/*
 * Fades the score card while a block's number passes beneath it. Each LateUpdate asks NumberUnder
 * for the present overlap and moves the group's alpha one step towards the matching value.
 */
#include "games/snake_blocks/ScoreCard.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "games/snake_blocks/Block.h"

namespace MiniGames::Snake2 {

bool ScoreCard::NumberUnder() const {
    engine::render::Camera* cam = engine::render::Camera::main();
    if (!cam || !card) return false;
    const engine::ui::Rect r = card->WorldRect();
    for (const Block* b : Block::Live()) {
        const engine::render::TextRenderer* number = b->valueTextComponent.get();
        // Blocks whose number is missing or hidden cannot be covered, so they do not dim the card.
        if (!number || !number->gameObject()->activeInHierarchy()) continue;
        const engine::Vec3 p = cam->WorldToScreenPoint(number->transform()->position());
        // Two boxes overlap when they do on both axes, touching edges included. A card from x =
        // 100 to 320 counts numbers centred from 52 to 368.
        if (p.x + kNumberHalfWidth >= r.x && p.x - kNumberHalfWidth <= r.x + r.width && p.y + kNumberHalfHeight >= r.y &&
            p.y - kNumberHalfHeight <= r.y + r.height)
            return true;
    }
    return false;
}

void ScoreCard::LateUpdate() {
    engine::ui::CanvasGroup* g = group.get();
    if (!g) return;
    const float want = NumberUnder() ? kGivenWayAlpha : 1;
    // A quick fade, a tenth of a second from one end to the other.
    const float step = engine::Time::unscaledDeltaTime() * 10;
    // The max and min stop the fade exactly at its target. At 60 frames a second a step is about
    // 0.167, so going from 1 to 0.15 takes six frames.
    g->alpha = want < g->alpha ? std::max(want, g->alpha - step) : std::min(want, g->alpha + step);
}

}  // namespace MiniGames::Snake2
