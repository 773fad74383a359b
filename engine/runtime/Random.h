#pragma once
// The one seedable random generator of the process.
#include <cstdint>
#include <random>

#include "engine/math/Math.h"

namespace engine {

class Random {
public:
    // The seed a process starts from.
    static constexpr uint64_t kDefaultSeed = 5489u;
    static void InitState(uint64_t seed);
    static uint64_t seed();
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // [min, max] for reals.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static std::mt19937_64& generator();
};

}  // namespace engine
