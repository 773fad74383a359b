// The issuing's test of whether an opaque cover above a quad hides all it touches of a region
// answers as the walk over all the pass's covers does, for covers, regions, quad ranges and
// rectangles of every kind of overlap. No window.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

using namespace engine::render;

namespace {

TEST(CoverTest, CoversCutToARegionHoldWhatTheWholeCoversHold) {
    std::mt19937 rng(7);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto rect = [&](int size) {
        const int x = coord(-20, 200), y = coord(-20, 200);
        return gfx::PixelRect{x, y, x + coord(0, size), y + coord(0, size)};
    };
    int held = 0, asked = 0;
    for (int round = 0; round < 200; ++round) {
        gfx::Pass p;
        const size_t quads = 40;
        for (size_t q = 0; q < quads; q += 1 + coord(0, 4)) p.covers.push_back({q, rect(150)});
        const gfx::PixelRect within = round % 4 == 0 ? gfx::PixelRect{0, 0, 240, 240} : rect(120);
        const size_t from = coord(0, 10), to = round % 3 == 0 ? SIZE_MAX : from + coord(0, 40);
        const gfx::CoversWithin covers(p, within, from, to);
        for (int k = 0; k < 40; ++k) {
            const gfx::PixelRect r = rect(60).Intersect(within);
            if (r.empty()) continue;
            const size_t lowest = coord(0, 45);
            const bool expected = gfx::CoverOver(p, r, lowest, from, to) != nullptr;
            ASSERT_EQ(covers.Hold(r, lowest), expected) << "round " << round << " rect " << k;
            held += expected, ++asked;
        }
    }
    // Both answers came up often.
    EXPECT_GT(held, asked / 20);
    EXPECT_LT(held, asked - asked / 20);
}

}  // namespace
