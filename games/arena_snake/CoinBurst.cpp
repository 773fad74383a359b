/*
 * Throws a ring of coins out from its own transform; each shrinks, fades in the second half of its
 * flight and is then destroyed. Play starts the tweens and schedules the removal, so no later call
 * is needed.
 */
#include "games/arena_snake/CoinBurst.h"

#include <cmath>

#include "core/kit/Kit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

namespace Brevan::Kesmiro {

void CoinBurst::Play() {
    ++plays;
    if (!gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < coins; ++i) {
        // Odd plays turn the ring by half a step: with 8 coins, 22.5 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f * static_cast<float>(plays % 2)) / static_cast<float>(coins);
        // The remainders run 0, 2, 4, 1, 3, so neighbours fly different distances, from 0.7 to 1.0
        // of reach.
        const float r = reach * (0.7f + 0.3f * static_cast<float>((i * 7) % 5) / 4.0f);
        auto* coin = Kit::Shape(transform(), "Coin", {26, 26}, Kit::theme::kCoin, Kit::ui::ShapeKind::Circle);
        coin->shadow = true;
        auto* shine = Kit::Shape(coin->transform(), "Shine", {10, 10}, engine::Color(1, 1, 1, 0.8f), Kit::ui::ShapeKind::Circle);
        shine->transform()->setLocalPosition({-5, 5, 0});
        engine::Transform* t = coin->transform();
        engine::tween::LocalMoveTo(t, {std::cos(a) * r, std::sin(a) * r, 0}, duration).SetEase(engine::tween::Ease::OutCubic);
        engine::tween::ScaleTo(t, 0.4f, duration).SetEase(engine::tween::Ease::InQuad);
        engine::tween::FadeTo(coin, 0, duration * 0.5f, this).SetDelay(duration * 0.5f);
        engine::tween::FadeTo(shine, 0, duration * 0.5f, this).SetDelay(duration * 0.5f);
        // The extra 0.05 lets the tweens end first.
        engine::Destroy(coin->gameObject(), duration + 0.05f);
    }
}

}  // namespace Brevan::Kesmiro
