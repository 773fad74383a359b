/*
 * Makes a cut-off piece sink at a steady speed and fade by coroutine. FadeIn and FadeOut stop the
 * component's running coroutines first, so two fades don't write the same colours.
 */
#include "games/tower/BrokenBlock.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace MiniGames::Tower {

using engine::render::Renderer;

void BrokenBlockMovement::Update() {
    engine::Vec3 p = transform()->position();
    p.y -= engine::Time::deltaTime() * speed;
    transform()->setPosition(p);
}

void FadeObjectInOut::Start() { StartCoroutine(StartFade()); }

engine::Routine FadeObjectInOut::StartFade() {
    co_await engine::WaitSeconds(fadeDelay);
    if (fadeInOnStart) {
        logInitialFadeSequence = true;
        FadeIn(fadeTime);
    }
    if (fadeOutOnStart) FadeOut(fadeTime);
}

void FadeObjectInOut::FadeIn(float t) {
    StopAllCoroutines();
    StartCoroutine(FadeSequence(t));
}

void FadeObjectInOut::FadeOut(float t) {
    StopAllCoroutines();
    StartCoroutine(FadeSequence(-t));
}

float FadeObjectInOut::MaxAlpha() const {
    float best = 0;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) best = std::max(best, r->color().a);
    return best;
}

engine::Routine FadeObjectInOut::FadeSequence(float fadingTime) {
    const bool fadingOut = fadingTime < 0;
    // Alpha change per second: a time of -0.3 gives about -3.33, a fade from 1 to 0 in 0.3 s.
    const float rate = 1.0f / fadingTime;
    std::vector<engine::Handle<Renderer>> renderers;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
    // Taken once, because after a fade-out the renderers' alpha is 0 and would cap a later fade-in
    // at 0.
    if (colors.empty())
        for (auto& r : renderers) colors.push_back(r->color());
    for (auto& r : renderers) r->setEnabled(true);
    float alpha = MaxAlpha();
    if (logInitialFadeSequence && !fadingOut) {
        alpha = 0;
        logInitialFadeSequence = false;
    }
    // The step that carries alpha past the end is still written, clamped, so a fade-out finishes
    // at exactly 0.
    while ((fadingOut && alpha >= 0) || (!fadingOut && alpha <= 1)) {
        alpha += engine::Time::deltaTime() * rate;
        for (size_t i = 0; i < renderers.size() && i < colors.size(); ++i) {
            // A renderer may have been destroyed while the routine waited for the next frame.
            if (!renderers[i]) continue;
            engine::Color c = colors[i];
            c.a = std::clamp(std::min(c.a, alpha), 0.0f, 1.0f);
            renderers[i]->setColor(c);
        }
        co_await engine::NextFrame();
    }
    if (fadingOut)
        for (auto& r : renderers)
            if (r) r->setEnabled(false);
}

}  // namespace MiniGames::Tower
