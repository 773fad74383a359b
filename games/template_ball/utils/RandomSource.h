#pragma once
// Where the template ball games draw their random numbers: the app's seeded generator by
// default; tests put a source of their own in its place to choose each draw.
#include <memory>
#include <vector>

namespace Brevan::Utils {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [min, max) for whole numbers; min when max <= min.
    virtual int Range(int min, int max) = 0;
    // [min, max] for fractions.
    virtual float Range(float min, float max) = 0;
    // [0, 1].
    float value() { return Range(0.0f, 1.0f); }
};

// The app's one generator (engine::Random, seeded by --seed).
class EngineRandom : public RandomSource {
public:
    int Range(int min, int max) override;
    float Range(float min, float max) override;
    static std::shared_ptr<RandomSource> Shared();
};

// The template for a draw r in [0, sum of weights]: the first whose running sum of weights
// exceeds r. A draw that selects none (r equal to the sum, or no positive weight) takes the
// last template with a positive weight, else the last one; -1 for no templates.
int PickWeighted(const std::vector<float>& weights, float r);
float SumOf(const std::vector<float>& weights);

}  // namespace Brevan::Utils
