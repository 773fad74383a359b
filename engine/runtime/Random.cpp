/*
 * Draws all values from one shared generator, so reseeding with InitState restarts its sequence.
 * The shape helpers build on Range and value.
 */
#include "engine/runtime/Random.h"

#include <cmath>

namespace engine {
namespace {
uint64_t g_seed = Random::kDefaultSeed;
std::mt19937_64& Gen() {
    static std::mt19937_64 g(g_seed);
    return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    Gen().seed(seed);
}
uint64_t Random::seed() { return g_seed; }
std::mt19937_64& Random::generator() { return Gen(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Gen());
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits, inclusive at both ends.
    uint64_t bits = Gen()() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

Vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2 * kPi);
    // The root spreads points evenly over the area: a quarter of them fall within radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Vec3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2 * kPi);
    // Rounding could push 1 - z * z below zero, where sqrt gives NaN.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root evens out the volume: a value of 0.125 gives radius 0.5.
Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
