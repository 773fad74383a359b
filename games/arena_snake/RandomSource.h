#pragma once
// The arena's own random source: the simulation draws every random number through it, so a match
// replays exactly from a seed, and tests can script the draws.
#include <cstdint>
#include <random>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [min, max) for whole numbers; min when max <= min.
    virtual int Range(int min, int max) = 0;
    // [min, max] for reals.
    virtual float Range(float min, float max) = 0;
    // A point inside the unit circle.
    virtual engine::Vec2 InsideUnitCircle();
    virtual uint64_t StateHash() const { return 0; }
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    int Range(int min, int max) override;
    float Range(float min, float max) override;
    uint64_t StateHash() const override;

private:
    std::mt19937_64 gen_;
    uint64_t draws_ = 0;
};

}  // namespace Brevan::Kesmiro
