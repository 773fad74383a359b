// The damped follow and the world/canvas unit conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Damping.h"
#include "engine/math/Units.h"

using engine::DampTowards;

namespace {

// Follows from `from` to `to` for `seconds` in steps of dt; the largest overshoot past `to` seen.
struct Followed {
    float value, velocity = 0, overshoot = 0;
};
Followed Follow(float from, float to, float smoothTime, float seconds, float dt, float velocity = 0) {
    Followed f{from, velocity};
    for (float t = 0; t < seconds - 1e-6f; t += dt) {
        f.value = DampTowards(f.value, to, f.velocity, smoothTime, dt);
        float past = to > from ? f.value - to : to - f.value;
        f.overshoot = std::max(f.overshoot, past);
    }
    return f;
}

TEST(DampTowards, ArrivesWithoutOvershootAtAnyFrameRateAndFromEitherSide) {
    struct Case {
        float from, to, smoothTime;
    } cases[] = {{0, 10, 0.5f}, {10, 0, 0.5f}, {-3, 4, 0.2f}, {100, 99, 1.0f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.from);
        // About 40 % of the way is left after one smooth time, and nearly nothing after five.
        Followed one = Follow(c.from, c.to, c.smoothTime, c.smoothTime, 1.0f / 60);
        EXPECT_NEAR((one.value - c.to) / (c.from - c.to), 0.406f, 0.01f);
        Followed at60 = Follow(c.from, c.to, c.smoothTime, 5 * c.smoothTime, 1.0f / 60);
        Followed at20 = Follow(c.from, c.to, c.smoothTime, 5 * c.smoothTime, 1.0f / 20);
        EXPECT_NEAR(at60.value, c.to, 0.06f * std::fabs(c.from - c.to));
        EXPECT_NEAR(at60.value, at20.value, 0.01f * std::fabs(c.from - c.to)) << "frame rate changes the path";
        EXPECT_LE(at60.overshoot, 0.0f);
        EXPECT_LE(at20.overshoot, 0.0f);
    }
    // Rushing towards the target, it stops on it instead of passing it.
    Followed rush = Follow(0, 1, 0.5f, 0.5f, 1.0f / 60, 500);
    EXPECT_EQ(rush.value, 1.0f);
    EXPECT_EQ(rush.velocity, 0.0f);
}

TEST(DampTowards, AFrameOfNoTimeOrASmoothTimeOfNothingStaysFinite) {
    // At its target with a frame of no time the velocity came out as 0 / 0.
    float v = 0;
    EXPECT_EQ(DampTowards(2, 2, v, 0.5f, 0), 2.0f);
    EXPECT_EQ(v, 0.0f);
    v = 3;
    EXPECT_EQ(DampTowards(1, 2, v, 0.5f, 0), 1.0f);
    EXPECT_EQ(v, 3.0f);
    v = 0;
    float x = DampTowards(0, 5, v, 0, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(v));
    EXPECT_NEAR(x, 5, 1e-3f);
}

TEST(Units, OneWorldUnitIsAHundredCanvasUnits) {
    using namespace engine::units;
    struct Case {
        float world, canvas;
    } cases[] = {{5, 500}, {1, 100}, {0.5f, 50}, {-2.56f, -256}, {0, 0}};
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(WorldToCanvas(c.world), c.canvas);
        EXPECT_FLOAT_EQ(CanvasToWorld(c.canvas), c.world);
    }
    EXPECT_EQ(WorldToCanvas(engine::Vec3(1, 2, 3)), engine::Vec3(100, 200, 300));
    EXPECT_EQ(CanvasToWorld(engine::Vec2(360, 640)), engine::Vec2(3.6f, 6.4f));
    static_assert(WorldToCanvas(12.8f) == 1280.0f, "the reference screen's height");
}

}  // namespace
