#include "games/arena_snake/RandomSource.h"

namespace Brevan::Kesmiro {

engine::Vec2 RandomSource::InsideUnitCircle() {
    // Rejection from the square keeps the draw uniform over the disc.
    for (int i = 0; i < 64; ++i) {
        engine::Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
    return {1, 0};
}

int SeededRandom::Range(int min, int max) {
    ++draws_;
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

float SeededRandom::Range(float min, float max) {
    ++draws_;
    // 24 bits of the draw give every float step of [0, 1] with both ends reachable.
    double u = static_cast<double>(gen_() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(min + (max - min) * u);
}

uint64_t SeededRandom::StateHash() const {
    std::mt19937_64 copy = gen_;
    return copy() ^ (draws_ * 0x9E3779B97F4A7C15ull);
}

}  // namespace Brevan::Kesmiro
