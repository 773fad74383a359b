/*
 * Checks the easing functions and the keyframe curves that shape tweens. Eases are compared with
 * hand-worked values at inner points, then at both ends, where the result must be exact. Curves
 * are checked for interpolation between keys, holding the end values outside them, and key order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine::tween;

namespace {

// The ease is evaluated with its default overshoot, amplitude and period; t is the fraction of the
// duration.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Closed forms worked out by hand for each family.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, 0.25f, (1 - std::cos(0.25f * 3.14159265f)) / 2},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 1 - 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
    {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0
    {Ease::OutBack, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutElastic, 0.1f, 1.25f},  // 1 + 2^-1 * sin((0.9 - 1 - 0.075) * 2pi / 0.3) / -1
    {Ease::InElastic, 0.9f, -0.25f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, (1 - 0.765625f) / 2},
};

}  // namespace

TEST(Ease, KnownValues) {
    for (const auto& c : kEaseCases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Compared without tolerance, so that a finished tween lands on its target and not just beside it.
// The loop relies on the enumerators being consecutive from Linear to InOutBounce; one added after
// InOutBounce would be left out.
TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST(Ease, BackOvershootAndElasticParametersChangeTheShape) {
    // With overshoot 0 the formula in the table above shrinks to t * t * t, and 0.5 cubed is
    // 0.125.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: a cubic
    // Only the last argument, the period, differs between the two calls, so a difference must come
    // from it.
    float wide = Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.9f);
    float narrow = Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f);
    EXPECT_NE(wide, narrow);
}

TEST(AnimationCurve, HermiteSegmentsAndClamping) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Runs from value 2 at time 0 to value 6 at time 2, so time 0.5 gives 3, and time 3 holds the
    // last value, 6.
    AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    // Slope 3 leaving 0 and arriving at 1: 3 h10(s) + h01(s) + 3 h11(s).
    AnimationCurve steep{{0, 0, 0, 3}, {1, 1, 3, 0}};
    // The rows refer to the curves above rather than copying them. For flat at 0.25 the value is 3
    // * 0.0625 - 2 * 0.015625 = 0.15625; for steep it is 0.421875 + 0.15625 - 0.140625 = 0.4375.
    struct {
        const AnimationCurve& c;
        float t, expected;
    } cases[] = {
        {flat, 0.5f, 0.5f},      {flat, 0.25f, 0.15625f}, {flat, -1, 0}, {flat, 2, 1},
        {line, 1, 4},            {line, 0.5f, 3},         {line, 3, 6},
        {steep, 0.5f, 0.5f},     {steep, 0.25f, 0.4375f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.c.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

// Keys are added out of time order on purpose. The second key at 0.5 replaces the first, leaving
// three keys, and evaluating exactly at a key gives that key's value.
TEST(AnimationCurve, KeysStaySortedAndReplaceAtTheSameTime) {
    AnimationCurve c;
    c.AddKey({1, 10});
    c.AddKey({0, 0});
    c.AddKey({0.5f, 3});
    c.AddKey({0.5f, 5});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[1].value, 5);
    EXPECT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_EQ(c.endTime(), 1);
}
