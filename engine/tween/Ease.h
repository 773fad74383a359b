#pragma once
// Easing functions: progress 0..1 in, eased progress out (0 at 0, exactly 1 at 1; back and
// elastic overshoot in between).
#include <limits>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr float kEaseDefaultParam = std::numeric_limits<float>::quiet_NaN();

// `overshootOrAmplitude`: the back eases' overshoot (default 1.70158) or the elastic eases'
// amplitude (default 1). `period`: the elastic eases' period (default 0.3, 0.45 for InOut).
// Other eases ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kEaseDefaultParam,
               float period = kEaseDefaultParam);

}  // namespace engine::tween
