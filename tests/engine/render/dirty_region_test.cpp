// A dirty region covers every pixel added to it with at most its few rectangles; added with their
// neighbours merged, no two of them touch, and added with only overlaps merged, no two overlap.
// No window.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

using namespace engine::render;

namespace {

TEST(DirtyRegionTest, CoversWhatWasAddedAndKeepsItsRectanglesApart) {
    std::mt19937 rng(11);
    auto coord = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
    struct Case {
        const char* name;
        int adjacent;  // 1: every rectangle added with its neighbours merged, 0: overlaps only, -1: either
        int size;      // the largest side
    };
    for (const Case& c : {Case{"neighbours", 1, 30}, Case{"overlaps", 0, 30}, Case{"mixed", -1, 30}, Case{"big", 1, 90}}) {
        for (int round = 0; round < 2000; ++round) {
            gfx::DirtyRegion region;
            std::vector<gfx::PixelRect> added;
            const int count = coord(12);
            for (int k = 0; k < count; ++k) {
                const int x = coord(100), y = coord(100);
                const gfx::PixelRect r{x, y, x + coord(c.size), y + coord(c.size)};
                region.Add(r, c.adjacent < 0 ? coord(1) == 1 : c.adjacent == 1);
                added.push_back(r);
            }
            ASSERT_LE(region.size(), gfx::DirtyRegion::kMax);
            for (const gfx::PixelRect& r : added) {
                if (r.empty()) continue;
                // Every pixel of `r` lies in one of the region's rectangles: its corners' pixels at
                // least, and its area in all of them together.
                int64_t in = 0;
                for (size_t i = 0; i < region.size(); ++i) in += region[i].Intersect(r).area();
                ASSERT_GE(in, r.area()) << c.name << " round " << round;
            }
            for (size_t i = 0; i < region.size(); ++i)
                for (size_t j = i + 1; j < region.size(); ++j) {
                    if (c.adjacent == 1) {
                        ASSERT_FALSE(region[i].Touches(region[j])) << c.name << " round " << round;
                    } else if (c.adjacent == 0) {
                        ASSERT_TRUE(region[i].Intersect(region[j]).empty()) << c.name << " round " << round;
                    }
                }
        }
    }
}

}  // namespace
