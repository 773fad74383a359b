/*
 * Passes draws on to the engine's generator and turns a list of weights into an index. A caller
 * sums the weights with SumOf, draws a number up to that sum and gives it to PickWeighted.
 */
#include "games/template_ball/utils/RandomSource.h"

#include "engine/runtime/Random.h"

namespace Brevan::Utils {

int EngineRandom::Range(int min, int max) { return engine::Random::Range(min, max); }
float EngineRandom::Range(float min, float max) { return engine::Random::Range(min, max); }

std::shared_ptr<RandomSource> EngineRandom::Shared() {
    static const std::shared_ptr<RandomSource> shared = std::make_shared<EngineRandom>();
    return shared;
}

float SumOf(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    return sum;
}

int PickWeighted(const std::vector<float>& weights, float r) {
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // For weights 1, 0, 3 the running sums are 1, 1, 4: r = 0.5 gives 0 and r = 1 gives 2, as
        // the strict comparison steps over the zero weight.
        if (running > r) return static_cast<int>(i);
    }
    for (size_t i = weights.size(); i-- > 0;)
        if (weights[i] > 0) return static_cast<int>(i);
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace Brevan::Utils
