// Shared pages of small pictures: where pictures land and when they give up their spots (how a
// picture drawn from a page looks is in draw_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/Time.h"

using namespace engine;
using namespace engine::render;

namespace {

ImagePtr Picture(int w, int h, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img->at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(255 - (x * 7 + y * 13) % 200);
        }
    return img;
}

// A spot in page pixels, with its border.
struct Box {
    const Texture* page;
    int x0, y0, x1, y1;
};
Box BoxOf(const TextureAtlas::Spot& s) {
    const float n = static_cast<float>(s.page->width());
    const int b = TextureAtlas::kBorder;
    return {s.page.get(), static_cast<int>(std::lround(s.uv.x * n)) - b, static_cast<int>(std::lround(s.uv.y * n)) - b,
            static_cast<int>(std::lround(s.uv.z * n)) + b, static_cast<int>(std::lround(s.uv.w * n)) + b};
}
bool Overlap(const Box& a, const Box& b) {
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// One frame's asks: every picture gets a spot, none shared with another asked for in the frame.
::testing::AssertionResult AskFrame(TextureAtlas& atlas, const std::vector<ImagePtr>& pics) {
    std::vector<Box> boxes;
    for (size_t i = 0; i < pics.size(); ++i) {
        const TextureAtlas::Spot s = atlas.Place(pics[i]);
        if (!s) return ::testing::AssertionFailure() << "picture " << i << " got no spot";
        boxes.push_back(BoxOf(s));
        for (size_t k = 0; k < i; ++k)
            if (Overlap(boxes[i], boxes[k])) return ::testing::AssertionFailure() << "pictures " << i << " and " << k << " share a spot";
    }
    return ::testing::AssertionSuccess();
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a GL context, as when run alone: a context left open by an earlier test would
        // keep each placed picture alive in its page's pending uploads until the page is drawn,
        // and nothing is drawn here.
        Graphics::Stop();
        Time::s.frameCount = 1000;
    }
    void TearDown() override { Time::s.frameCount = 0; }
    static void NextFrames(int64_t n) { Time::s.frameCount += n; }
};

// Pictures of many sizes each get their own spot inside a page, the same one whenever asked again,
// sized to the picture; what no page can take is refused instead of cut.
TEST_F(AtlasTest, PicturesGetSeparateSpotsThatStay) {
    TextureAtlas atlas(256, 3);
    std::vector<ImagePtr> pics;
    std::vector<TextureAtlas::Spot> spots;
    for (int i = 0; i < 60; ++i) {
        pics.push_back(Picture(8 + (i * 37) % 90, 6 + (i * 11) % 40));
        spots.push_back(atlas.Place(pics.back()));
        ASSERT_TRUE(spots.back()) << "picture " << i;
    }
    EXPECT_GE(atlas.stats().pages, 2u);  // more than one page's worth
    for (size_t i = 0; i < pics.size(); ++i) {
        Box b = BoxOf(spots[i]);
        EXPECT_GE(b.x0, 0);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.x1, 256);
        EXPECT_LE(b.y1, 256);
        EXPECT_EQ(b.x1 - b.x0, pics[i]->width + 2 * TextureAtlas::kBorder);
        EXPECT_EQ(b.y1 - b.y0, pics[i]->height + 2 * TextureAtlas::kBorder);
        for (size_t k = 0; k < i; ++k) EXPECT_FALSE(Overlap(b, BoxOf(spots[k]))) << i << " and " << k;
        TextureAtlas::Spot again = atlas.Place(pics[i]);
        EXPECT_EQ(again.page, spots[i].page);
        EXPECT_EQ(again.uv, spots[i].uv);
    }
    EXPECT_FALSE(atlas.Place(Picture(253, 10)));  // wider than a page with its border
    EXPECT_FALSE(atlas.Place(Picture(10, 125)));  // taller than half a page
    EXPECT_FALSE(atlas.Place(std::make_shared<Image>()));

    TextureAtlas fresh(256, 3);  // opening the first page is no overflow: nothing is laid out anew
    const TextureAtlas::Spot first = fresh.Place(pics[0]);
    NextFrames(1);
    EXPECT_EQ(fresh.Place(pics[0]).uv, first.uv);
    EXPECT_EQ(fresh.stats().layouts, 0u);
}

// A label nearly as wide as a small page, placed beside another, went to a new shelf of that page
// past its right edge: its upload was refused and it was never drawn. One as wide as a small page
// takes a shelf of its own there; a wider one is drawn from a texture of its own (no spot), and the
// pages stay small instead of growing to four times the pixels for it.
TEST_F(AtlasTest, APictureAsWideAsASmallPageFitsOnItAndAWiderOneHasATextureOfItsOwn) {
    TextureAtlas atlas(512, 16);
    ImagePtr narrow = Picture(69, 47), wide = Picture(512 - 2 * TextureAtlas::kBorder, 47), wider = Picture(509, 47);
    ASSERT_TRUE(atlas.Place(narrow));
    TextureAtlas::Spot spot = atlas.Place(wide);
    ASSERT_TRUE(spot);
    Box b = BoxOf(spot);
    EXPECT_GE(b.x0, 0);
    EXPECT_LE(b.x1, spot.page->width());
    EXPECT_EQ(b.x1 - b.x0, 512);
    EXPECT_FALSE(atlas.Place(wider));
    EXPECT_FALSE(atlas.Place(Picture(100, 255)));  // taller than half a small page
    EXPECT_EQ(atlas.stats().pixels, 512u * 512u);
}

// Full pages give the spots of pictures not asked for lately (or gone) to new ones, never a spot
// asked for in this frame; when the pictures in use fill every page the newcomer is refused for
// this frame and the pages are laid out anew at the next, keeping the pictures still asked for.
TEST_F(AtlasTest, SpotsGoToNewPicturesOnlyWhenTheOldAreNotInUse) {
    TextureAtlas atlas(128, 1);
    auto ask = [&](const std::vector<ImagePtr>& pics) {
        std::vector<TextureAtlas::Spot> out;
        for (auto& p : pics) out.push_back(atlas.Place(p));
        return out;
    };
    auto row = [](int n) {
        std::vector<ImagePtr> v;
        for (int i = 0; i < n; ++i) v.push_back(Picture(60, 28));
        return v;
    };
    std::vector<ImagePtr> first = row(8);  // 64 x 32 spots: the page holds eight
    for (auto& s : ask(first)) ASSERT_TRUE(s);
    std::vector<ImagePtr> second = row(1);
    EXPECT_FALSE(ask(second)[0]) << "every spot is in use this frame";

    NextFrames(1);
    // Laid out anew: the first eight still fit, every one in a spot of its own.
    auto spots = ask(first);
    for (size_t i = 0; i < spots.size(); ++i) {
        ASSERT_TRUE(spots[i]);
        for (size_t k = 0; k < i; ++k) EXPECT_FALSE(Overlap(BoxOf(spots[i]), BoxOf(spots[k])));
    }
    EXPECT_EQ(atlas.stats().layouts, 1u);

    // Half of them not asked for in the last frames: their spots go to newcomers, the others stay.
    for (int f = 0; f <= TextureAtlas::kInUseFrames; ++f) {
        NextFrames(1);
        ask({first.begin(), first.begin() + 4});
    }
    std::vector<Box> kept;
    for (auto& s : ask({first.begin(), first.begin() + 4})) kept.push_back(BoxOf(s));
    std::vector<ImagePtr> newcomers = row(4);
    for (auto& s : ask(newcomers)) {
        ASSERT_TRUE(s);
        for (const Box& k : kept) EXPECT_FALSE(Overlap(BoxOf(s), k));
    }
    EXPECT_EQ(atlas.stats().layouts, 1u);

    // A picture nobody holds gives up its spot to the next that needs one.
    NextFrames(1);
    newcomers[0].reset();
    EXPECT_TRUE(ask(row(1))[0]);
}

// More pictures in use than one page holds: a second page for this frame, then at the next
// frame one page twice as wide and high holding them all, so they draw from one texture.
TEST_F(AtlasTest, PicturesInUseOverflowingAPageMoveToOneLargerPage) {
    TextureAtlas atlas(64, 4);
    std::vector<ImagePtr> pics;
    for (int i = 0; i < 12; ++i) pics.push_back(Picture(28, 12));  // 32 x 16 spots: eight to a small page
    for (auto& p : pics) ASSERT_TRUE(atlas.Place(p));
    EXPECT_EQ(atlas.stats().pages, 2u);
    NextFrames(1);
    std::vector<Box> boxes;
    for (auto& p : pics) {
        TextureAtlas::Spot s = atlas.Place(p);
        ASSERT_TRUE(s);
        boxes.push_back(BoxOf(s));
    }
    EXPECT_EQ(atlas.stats().pages, 1u);
    EXPECT_EQ(atlas.stats().pixels, 128u * 128u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].page, boxes[0].page);
        EXPECT_LE(boxes[i].x1, 128);
        EXPECT_LE(boxes[i].y1, 128);
        for (size_t k = 0; k < i; ++k) EXPECT_FALSE(Overlap(boxes[i], boxes[k]));
    }
}

// A brick's number drawn anew at each hit: each text a picture that the text cache keeps for a
// while, asked for only while shown. The pages grew for every number of the last second (a page of
// four times the pixels); the spots of numbers no longer shown go to the new ones instead, and
// labels that change every other frame do not lay the pages out again and again.
TEST_F(AtlasTest, LabelsWhoseTextKeepsChangingKeepThePagesAtTheirSize) {
    struct Case {
        const char* what;
        int steady, alternating, newEvery;  // labels asked every frame, every other frame; a new number every n frames
        size_t pixels, layouts;
    };
    const Case cases[] = {
        {"a number changing every other frame beside steady labels", 3, 0, 2, 64 * 64, 0},
        {"numbers changing every frame", 1, 0, 1, 64 * 64, 0},
        {"labels shown in turns with a new number each frame", 1, 4, 1, 64 * 64, 0},
        {"more labels in use than a small page holds", 4, 6, 1, 128 * 128, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureAtlas atlas(64, 16);  // 32 x 16 spots: eight to a small page
        std::vector<ImagePtr> steady, alternating;
        for (int i = 0; i < c.steady; ++i) steady.push_back(Picture(28, 12));
        for (int i = 0; i < c.alternating; ++i) alternating.push_back(Picture(28, 12));
        std::deque<ImagePtr> cached;  // the text cache's last second of numbers
        for (int f = 0; f < 600; ++f) {
            if (f % c.newEvery == 0) cached.push_back(Picture(28, 12, 255, static_cast<uint8_t>(f), 0));
            if (cached.size() > 60) cached.pop_front();
            std::vector<ImagePtr> asked = steady;
            for (size_t i = static_cast<size_t>(f % 2); i < alternating.size(); i += 2) asked.push_back(alternating[i]);
            asked.push_back(cached.back());
            ASSERT_TRUE(AskFrame(atlas, asked)) << "frame " << f;
            NextFrames(1);
        }
        EXPECT_EQ(atlas.stats().pixels, c.pixels);
        EXPECT_EQ(atlas.stats().layouts, c.layouts);
    }
}

// Pictures of mixed sizes, all new in every frame, leave holes that fit the next ones badly, so the
// pictures in use often find no room: the pages are laid out anew at most once in kLayoutFrames
// frames, a page added for the frames between.
TEST_F(AtlasTest, PagesAreLaidOutAnewAtMostOnceInAWhile) {
    TextureAtlas atlas(128, 16);
    std::mt19937 rng(3);
    std::deque<std::vector<ImagePtr>> cached;
    const int frames = 900;
    size_t most = 0;  // pages once the pictures in use have found their size
    for (int f = 0; f < frames; ++f) {
        std::vector<ImagePtr> asked;
        for (size_t area = 0; area < 128 * 128 / 2;) {
            const int w = 6 + static_cast<int>(rng() % 50), h = 4 + static_cast<int>(rng() % 24);
            asked.push_back(Picture(w, h));
            area += static_cast<size_t>(w + 4) * static_cast<size_t>(h + 4);
        }
        cached.push_back(asked);
        if (cached.size() > 60) cached.pop_front();
        ASSERT_TRUE(AskFrame(atlas, asked)) << "frame " << f;
        if (f >= TextureAtlas::kLayoutFrames * 2) most = std::max(most, atlas.stats().pages);
        NextFrames(1);
    }
    EXPECT_GE(atlas.stats().layouts, 2u) << "the case lays the pages out anew";
    EXPECT_LE(atlas.stats().layouts, static_cast<size_t>(frames / TextureAtlas::kLayoutFrames + 1));
    EXPECT_LE(most, 2u) << "a page added for the frames between layouts, not every page the budget allows";
}

// A busy screen's labels need a larger page; once the screen is quiet for a while its few labels
// are laid out on a small page again.
TEST_F(AtlasTest, AQuietScreenReturnsToASmallPage) {
    TextureAtlas atlas(64, 16);
    std::vector<ImagePtr> busy;
    for (int i = 0; i < 12; ++i) busy.push_back(Picture(28, 12));
    for (int f = 0; f < 3; ++f, NextFrames(1)) ASSERT_TRUE(AskFrame(atlas, busy));
    EXPECT_EQ(atlas.stats().pixels, 128u * 128u);
    const std::vector<ImagePtr> quiet(busy.begin(), busy.begin() + 2);
    for (int f = 0; f < 3 * TextureAtlas::kLayoutFrames; ++f, NextFrames(1)) ASSERT_TRUE(AskFrame(atlas, quiet));
    EXPECT_EQ(atlas.stats().pixels, 64u * 64u);
    EXPECT_EQ(atlas.stats().layouts, 2u);
}


// A match's own labels fill more than half of a small page; at each loss its panels, one after
// another with short gaps between them, need a large page. The pages stay large through the gaps
// (no shrinking and growing again at once); once the panels are gone the labels go back to one
// small page within a few seconds and stay there while the score keeps changing, however often the
// panels come and go, unless a layout could not put them all on one small page: then they keep
// their one large page rather than split over two textures.
TEST_F(AtlasTest, AScreenLeftByItsPanelsGoesBackToOneSmallPageAndStays) {
    struct Case {
        const char* what;
        int labels, w, h;  // the match's steady labels
        bool score;        // a number beside them that changes every few frames
        size_t pixels;     // of the pages while the match goes on
    };
    const Case cases[] = {
        // 4 x 32 x 16 spots and the score's 24 x 12 or two: 57 to 64 % of a 64 page.
        {"labels filling about 60 % of a small page", 4, 28, 12, true, 64 * 64},
        // 3 x 36 x 28 spots: 74 % by area, but a small page's shelves take two.
        {"labels that a small page's shelves cannot all take", 3, 32, 24, false, 128 * 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureAtlas atlas(64, 16);
        std::vector<ImagePtr> match, panels;
        for (int i = 0; i < c.labels; ++i) match.push_back(Picture(c.w, c.h));
        for (int i = 0; i < 8; ++i) panels.push_back(Picture(28, 12, 0, 255, 0));
        ImagePtr score;
        int frame = 0;
        auto play = [&](int frames, bool withPanels) {
            for (int f = 0; f < frames; ++f, ++frame, NextFrames(1)) {
                if (c.score && frame % 7 == 0) score = Picture(20, 8, 255, static_cast<uint8_t>(frame), 0);
                std::vector<ImagePtr> asked = match;
                if (score) asked.push_back(score);
                // Between two panels, the last frames before each look at the pages' size.
                const bool gap = frame % TextureAtlas::kLayoutFrames >= TextureAtlas::kLayoutFrames - 10;
                if (withPanels && !gap) asked.insert(asked.end(), panels.begin(), panels.end());
                if (!AskFrame(atlas, asked)) return ::testing::AssertionFailure() << "frame " << frame;
            }
            return ::testing::AssertionSuccess();
        };
        ASSERT_TRUE(play(300, false));
        for (int loss = 0; loss < 3; ++loss) {
            SCOPED_TRACE(loss);
            const size_t before = atlas.stats().layouts;
            ASSERT_TRUE(play(300, true));
            EXPECT_EQ(atlas.stats().pixels, 128u * 128u) << "the panels need the large page";
            EXPECT_LE(atlas.stats().layouts, before + 1) << "grown (once) for the panels, kept through their gaps";
            ASSERT_TRUE(play(5 * TextureAtlas::kLayoutFrames, false));
            EXPECT_EQ(atlas.stats().pixels, c.pixels);
            EXPECT_EQ(atlas.stats().pages, 1u);
            const size_t layouts = atlas.stats().layouts;
            ASSERT_TRUE(play(1200, false));
            EXPECT_EQ(atlas.stats().layouts, layouts) << "laid out again with nothing new to place";
            EXPECT_EQ(atlas.stats().pixels, c.pixels);
        }
    }
}


// Labels that did not all find room on a small page took a second one; once fewer of them are in
// use and one page takes them all, the second page is given up instead of staying for as long as
// the screen does.
TEST_F(AtlasTest, ASecondSmallPageIsGivenUpOnceOnePageTakesThePicturesInUse) {
    TextureAtlas atlas(64, 16);
    std::vector<ImagePtr> tall;
    for (int i = 0; i < 3; ++i) tall.push_back(Picture(32, 24));  // 36 x 28 spots: two to a small page
    for (int f = 0; f < 3; ++f, NextFrames(1)) ASSERT_TRUE(AskFrame(atlas, tall));
    EXPECT_EQ(atlas.stats().pixels, 2u * 64u * 64u);
    const std::vector<ImagePtr> two(tall.begin(), tall.begin() + 2);
    for (int f = 0; f < 3 * TextureAtlas::kLayoutFrames; ++f, NextFrames(1)) ASSERT_TRUE(AskFrame(atlas, two));
    EXPECT_EQ(atlas.stats().pixels, 64u * 64u);
    EXPECT_EQ(atlas.stats().layouts, 2u);
}

}  // namespace
