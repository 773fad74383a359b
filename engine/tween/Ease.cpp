/*
 * Maps linear progress to eased progress with one formula per ease. Evaluate settles both ends and
 * the default parameter first, then switches on the ease, handing the elastic and bounce families
 * to helpers. Out variants mirror the In shape as 1 - in(1 - t), and InOut variants join a
 * half-size In to a half-size Out at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal steepness, each reaching 1 where it meets the next: at t = 1 / 2.75 the
// first gives 7.5625 / 7.5625 = 1, the second 0.25 + 0.75 = 1. The added constants are the low
// points of the rebounds.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(Ease e, float t, float a, float p) {
    bool inOut = e == Ease::InOutElastic;
    // A missing (NaN), zero or negative period takes the default, as the formula divides by it.
    if (std::isnan(p) || p <= 0) p = inOut ? 0.45f : 0.3f;
    if (std::isnan(a)) a = 1;
    float s;
    // asin(1 / a) is defined only for a of at least 1, so smaller amplitudes are raised to 1,
    // where the shift is a quarter period.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // This shift makes in(1) equal a * sin(asin(1 / a)) = 1, whatever the amplitude.
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    auto in = [&](float x) {  // x in 0..1
        x -= 1;
        return -(a * std::pow(2.0f, 10 * x) * std::sin((x - s) * (2 * kPi) / p));
    };
    switch (e) {
        case Ease::InElastic: return in(t);
        case Ease::OutElastic: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float Evaluate(Ease e, float t, float k, float period) {
    // Makes the ends exact, which the formulas alone don't: InExpo would start at 2^-10, about
    // 0.001. It also keeps the square roots of the circular eases from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // NaN means "not given", so an explicit 0 is honoured: InBack then becomes plain t cubed.
    const float s = std::isnan(k) ? 1.70158f : k;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves give 0.5 in the middle; 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, with the overshoot raised to go with it: 1.70158
            // becomes about 2.595.
            float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(e, t, k, period);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace engine::tween
