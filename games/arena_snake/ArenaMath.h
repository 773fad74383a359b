#pragma once
// Small vector and angle helpers of the arena. Every normalisation is zero-safe: a zero, tiny or
// non-finite vector gives zero instead of NaN, so a stalled heading can never poison the grid.
#include <cmath>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro {

using engine::Vec2;
using engine::Vec3;

inline Vec2 XY(const Vec3& v) { return {v.x, v.y}; }

inline Vec3 Normalized(const Vec3& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(len > 1e-5f) || !std::isfinite(len)) return {0, 0, 0};
    return v / len;
}
// Normalized(v) for a `len` that is Length(v), without working it out again.
inline Vec3 NormalizedBy(const Vec3& v, float len) {
    if (!(len > 1e-5f) || !std::isfinite(len)) return {0, 0, 0};
    return v / len;
}
inline Vec2 Normalized(const Vec2& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(len > 1e-5f) || !std::isfinite(len)) return {0, 0};
    return v / len;
}
inline float SqrLength(const Vec2& v) { return v.x * v.x + v.y * v.y; }
inline float SqrLength(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Length(const Vec3& v) { return std::sqrt(SqrLength(v)); }
inline float SqrDistance2(const Vec3& a, const Vec3& b) { return SqrLength(XY(a) - XY(b)); }

// What nearbyint gives for a float (as a whole float; a zero may lose its sign), without a call:
// adding and taking away 2^23 leaves the whole number the rounding mode picks (the nearest, halves
// to the even one), and from 2^23 on every float is whole.
inline float NearestWhole(float x) {
    constexpr float k = 8388608.0f;
    if (!(std::fabs(x) < k)) return x;
    return x >= 0 ? (x + k) - k : (x - k) + k;
}

// a - floor(a / b) * b: a result in [0, b) for positive b.
inline float Mod(float a, float b) { return a - std::floor(a / b) * b; }

// Unsigned angle in degrees between two 2D vectors (0 when either is zero).
inline float UnsignedAngle(Vec2 a, Vec2 b) {
    float d = std::sqrt(SqrLength(a) * SqrLength(b));
    if (!(d > 1e-15f)) return 0;
    float c = (a.x * b.x + a.y * b.y) / d;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * engine::kRad2Deg;
}

// Angle of a 2D vector from +x, degrees, in (-180, 180]; a zero vector gives 0.
inline float AngleFromX(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

// The same within 2e-5 degrees at a third of the cost, for the angles of the body parts (thousands
// a frame), which nothing but each part's own turn reads. A series for the arctangent on [0, 1]
// (error below 1e-8 radians), turned into the right octant.
inline float QuickAngleFromX(Vec2 v) {
    const float ax = std::fabs(v.x), ay = std::fabs(v.y);
    if (!std::isfinite(ax) || !std::isfinite(ay) || (ax == 0 && ay == 0)) return 0;
    const float hi = ax > ay ? ax : ay, lo = ax > ay ? ay : ax;
    const float t = lo / hi, s = t * t;
    float r = t * (0.9999993329f + s * (-0.3332985605f + s * (0.1994653599f + s * (-0.1390853351f + s * (0.0964200441f +
                  s * (-0.0559098861f + s * (0.0218612288f + s * -0.0040540580f)))))));
    if (ay > ax) r = 1.5707963268f - r;
    if (v.x < 0) r = 3.1415926536f - r;
    return (v.y < 0 ? -r : r) * engine::kRad2Deg;
}

// Rotates a vector about the screen axis (z) by `degrees`, counter-clockwise.
inline Vec3 RotateZ(const Vec3& v, float degrees) {
    float r = degrees * engine::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Moves `angle` toward `target` the shorter way by at most `maxStep` degrees, kept in [0, 360).
inline void TurnToward(float& angle, float target, float maxStep) {
    float t = Mod(target, 360);
    if (angle == t) return;
    float diff = Mod(t - angle + 180, 360) - 180;
    if (diff > maxStep) diff = maxStep;
    if (diff < -maxStep) diff = -maxStep;
    angle = Mod(angle + diff, 360);
}

}  // namespace Brevan::Kesmiro
