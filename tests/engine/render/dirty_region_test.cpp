// A dirty region covers every pixel added to it with at most its few rectangles; added with their
// neighbours merged, no two of them touch, and added with only overlaps merged, no two overlap.
// No window.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/GraphicsRegionFeed.h"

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

// Fed through a RegionFeed, rectangles leave the region exactly as added one by one: the same
// rectangles in the same order, whatever the region held before (some of it added with only
// overlaps merged) and however the rectangles lie (mostly neighbours that grow one rectangle,
// now and then one apart or empty).
TEST(DirtyRegionTest, AFeedLeavesTheRegionAsAddingEachInTurn) {
    std::mt19937 rng(5);
    auto coord = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
    struct Case {
        const char* name;
        int before;       // rectangles in the region before the feed
        bool looseFirst;  // those added with only overlaps merged
        int apart;        // one rectangle in `apart` lies far off
    };
    for (const Case& c : {Case{"empty", 0, false, 8}, Case{"one", 1, false, 8}, Case{"several", 3, false, 4},
                          Case{"loose", 3, true, 4}, Case{"scattered", 0, false, 1}, Case{"full", 4, false, 2}}) {
        for (int round = 0; round < 1500; ++round) {
            gfx::DirtyRegion fed, each;
            for (int k = 0; k < c.before; ++k) {
                const int x = coord(300), y = coord(300);
                const gfx::PixelRect r{x, y, x + 1 + coord(20), y + 1 + coord(20)};
                fed.Add(r, !c.looseFirst), each.Add(r, !c.looseFirst);
            }
            {
                gfx::RegionFeed feed(fed);
                const int count = coord(16);
                for (int k = 0; k < count; ++k) {
                    const bool far = coord(c.apart - 1) == 0;
                    const int x = far ? coord(300) : 40 + coord(30), y = far ? coord(300) : 40 + coord(30);
                    const gfx::PixelRect r{x, y, x + coord(25), y + coord(25)};
                    feed.Add(r);
                    each.Add(r);
                }
            }  // flushed as it goes
            ASSERT_EQ(fed.size(), each.size()) << c.name << " round " << round;
            for (size_t i = 0; i < fed.size(); ++i) ASSERT_EQ(fed[i], each[i]) << c.name << " round " << round << " rect " << i;
            // And the region goes on alike after it (what it remembers of how it was added).
            const gfx::PixelRect next{coord(300), coord(300), coord(300), coord(300)};
            fed.Add(next), each.Add(next);
            ASSERT_EQ(fed.size(), each.size()) << c.name << " round " << round;
            for (size_t i = 0; i < fed.size(); ++i) ASSERT_EQ(fed[i], each[i]) << c.name << " round " << round;
        }
    }
}

}  // namespace
