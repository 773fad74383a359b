/*
 * Picks a brick's colour from its number and animates its squeeze. ColorFromCount is a plain
 * calculation, while Pulse runs across frames and looks its picture up again each frame, so it
 * ends quietly if the picture is destroyed.
 */
#include "games/template_ball/utils/CellLook.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

engine::Color ColorFromCount(const std::vector<engine::Color>& colors, int32_t colorStep, int32_t count) {
    const int k = static_cast<int>(colors.size());
    if (k == 0) return engine::Color::White();
    for (int i = 0;; ++i) {
        // This ends the otherwise endless loop, and answers at once when there is a single colour.
        if (i >= k - 1) return colors[static_cast<size_t>(k - 1)];
        // Widened to 64 bits so that a large step times the band cannot overflow.
        if (count < static_cast<int64_t>(colorStep) * (i + 1)) {
            // With step 10, count 5 lies halfway between colours 0 and 1; count 15 gives 1.5,
            // clamped to 1, which is colour 2. A zero step skips the division.
            const float w = colorStep != 0 ? engine::Clamp01(static_cast<float>(count) / static_cast<float>(colorStep)) : 1.0f;
            return engine::Lerp(colors[static_cast<size_t>(i)], colors[static_cast<size_t>(i + 1)], w);
        }
    }
}

engine::Routine Pulse(engine::Handle<engine::Transform> picture, engine::Vec3 startScale, float amplitude,
                      float duration) {
    const float half = duration / 2;
    for (int phase = 0; phase < 2; ++phase) {
        float t = 0;
        while (t < half) {
            engine::Transform* p = picture.get();
            if (!p) co_return;
            t += engine::Time::deltaTime();
            const float k = std::min(t / half, 1.0f);
            // Phase 0 shrinks and phase 1 grows back: amplitude 0.2 takes the scale down to 0.8
            // and up to 1.
            p->setLocalScale(startScale * (1 - amplitude * (phase == 0 ? k : 1 - k)));
            co_await engine::NextFrame();
        }
    }
    // A zero duration skips both loops and comes straight here.
    if (engine::Transform* p = picture.get()) p->setLocalScale(startScale);
}

}  // namespace Brevan::Utils
