#pragma once
// What happens to a cut-off piece: it falls for as long as it exists, and fades out a moment
// after it was made. Pieces are only removed by the clean-up of a new game.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace MiniGames::Tower {

class BrokenBlockMovement : public engine::Component {
public:
    float speed = 2;
    void Update() override;
};

class FadeObjectInOut : public engine::Component {
public:
    float fadeDelay = 0.2f;
    float fadeTime = 0.3f;
    bool fadeInOnStart = false;
    bool fadeOutOnStart = true;
    bool logInitialFadeSequence = false;  // a fade-in at start begins from alpha 0
    std::vector<engine::Color> colors;    // each renderer's colour, taken at the first fade

    void Start() override;
    void FadeIn(float t);
    void FadeOut(float t);
    void FadeIn() { FadeIn(fadeTime); }
    void FadeOut() { FadeOut(fadeTime); }
    // The largest alpha among the renderers of the object and its children; 0 without any.
    float MaxAlpha() const;

private:
    engine::Routine StartFade();
    // Fades out for a negative time, in otherwise.
    engine::Routine FadeSequence(float fadingTime);
};

}  // namespace MiniGames::Tower
