// The middles' and boxes' own rounding to whole pixels gives what the library's ceil, floor and
// round give, at halves, at the million they are held to, past it and across the float range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

using namespace engine::render;

namespace {

void ExpectLibraryRounding(float v) {
    EXPECT_EQ(gfx::ClampedWhole<true>(v), static_cast<int>(std::clamp(std::ceil(v), -1e6f, 1e6f))) << v;
    EXPECT_EQ(gfx::ClampedWhole<false>(v), static_cast<int>(std::clamp(std::floor(v), -1e6f, 1e6f))) << v;
    EXPECT_EQ(gfx::RoundedWhole(v), std::round(v)) << v;
}

TEST(PixelRoundingTest, WholePixelsAsTheLibraryRoundsThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> edges = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f,
                                      1e-40f, -1e-40f, 3.0f, -3.0f, 999999.5f, -999999.5f, 999999.94f, -999999.94f,
                                      1e6f, -1e6f, 1000000.06f, -1000000.06f, 8388607.5f, -8388607.5f, 3e9f, -3e9f, inf, -inf};
    for (float v : edges) ExpectLibraryRounding(v);
    // Every scale of float, and the fractions near pixel edges the maps give.
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> bits(0, 0xffffffffu);
    for (int k = 0; k < 20000; ++k) {
        uint32_t b = bits(rng);
        float v;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) continue;
        ExpectLibraryRounding(v);
        ExpectLibraryRounding(std::fmod(v, 4096.0f));
        ExpectLibraryRounding(static_cast<float>(k % 2000 - 1000) + static_cast<float>(k % 7) * 0.25f - 1e-4f);
    }
}

}  // namespace
