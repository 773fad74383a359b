// Entries of one sorting order that do not overlap are drawn together by build and picture: a
// board of tiles with a glyph on each takes two calls instead of one per shape, and every frame is
// the same picture as in the order the entries came. Entries that overlap keep their order. The
// screen-space list, which comes in drawing order, is regrouped the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class RunOrderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Graphics::Start({true, ""})) << "no GL context";
        // 100 pixels a world unit, the origin at the lower left corner of the screen.
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->orthographicSize = 6.4f;
        cam->transform()->setPosition({3.6f, 6.4f, -10});
    }
    void TearDown() override {
        Graphics::RegroupRuns(true);
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
    // A tile (a rounded box with a gradient) and, on it, a star glyph of its own object, both of
    // one sorting order: the star game's pair.
    static void AddPair(float x, float y, int order, float glyphDx = 0) {
        auto* tile = GameObject::Create("tile");
        tile->transform()->setPosition({x, y, 0});
        auto* t = tile->AddComponent<ShapeRenderer>();
        t->size = {0.66f, 0.66f};
        t->style.kind = ShapeKind::RoundedRect;
        t->style.cornerRadius = 0.14f;
        t->style.gradient = Gradient::Linear;
        t->style.color2 = Color(0.9f, 0.3f, 0.4f);
        t->setColor(Color(0.6f, 0.1f, 0.2f));
        t->sortingOrder = order;
        auto* glyph = GameObject::Create("glyph", tile->transform());
        glyph->transform()->setLocalPosition({glyphDx, 0, 0});
        auto* g = glyph->AddComponent<ShapeRenderer>();
        g->size = {0.4f, 0.4f};
        g->style.kind = ShapeKind::Star;
        g->style.sides = 5;
        g->setColor(Color(1, 1, 0.8f));
        g->sortingOrder = order;
    }
    // The first frame with the entries regrouped, then the same scene in the order they came:
    // the draw calls of each, and whether every pixel agrees.
    struct Drawn {
        int regrouped = 0, inOrder = 0;
        bool samePicture = false;
    };
    static Drawn DrawBothWays() {
        Drawn d;
        Graphics::DrawFrame();
        d.regrouped = Graphics::lastFrameStats().drawCalls;
        Image a = Graphics::ReadFrame();
        Graphics::RegroupRuns(false);
        Graphics::DrawFrame();
        d.inOrder = Graphics::lastFrameStats().drawCalls;
        Image b = Graphics::ReadFrame();
        d.samePicture = a.width == b.width && a.height == b.height && a.pixels == b.pixels;
        Graphics::RegroupRuns(true);
        return d;
    }
    // A menu's row of five tiles as screen-space commands, each a soft shadow, a tile with a
    // gradient and a star glyph on it, `step` apart from the next; with `extra`, a shadow of its
    // own (of alpha `extraAlpha`) after the second tile; glyph `round` a circle instead.
    static void AddScreenRow(Draw2D& d, float step, const Rect* extra = nullptr, int round = -1, float extraAlpha = 0.35f) {
        for (int i = 0; i < 5; ++i) {
            if (i == 2 && extra) {
                Quad2D q;
                q.rect = *extra;
                q.style.kind = ShapeKind::RoundedRect;
                q.style.cornerRadius = 18;
                q.style.softness = 6;
                q.color = Color(0, 0, 0, extraAlpha);
                d.Add(q);
            }
            const float x = 40 + step * static_cast<float>(i), y = 900;
            Quad2D shadow;
            shadow.rect = {x, y - 8, 88, 88};
            shadow.style.kind = ShapeKind::RoundedRect;
            shadow.style.cornerRadius = 18;
            shadow.style.softness = 6;
            shadow.color = Color(0, 0, 0, 0.35f);
            d.Add(shadow);
            Quad2D tile = shadow;
            tile.rect = {x, y, 88, 88};
            tile.style.softness = 0;
            tile.style.gradient = Gradient::Linear;
            tile.style.color2 = Color(0.9f, 0.4f, 0.5f);
            tile.color = Color(0.7f, 0.1f, 0.2f);
            d.Add(tile);
            Quad2D glyph;
            glyph.rect = {x + 20, y + 20, 48, 48};
            glyph.style.kind = i == round ? ShapeKind::Circle : ShapeKind::Star;
            glyph.style.sides = 5;
            glyph.color = Color(1, 1, 0.9f);
            d.Add(glyph);
        }
    }
};

TEST_F(RunOrderTest, ABoardOfTilesAndGlyphsTakesTwoCalls) {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) AddPair(0.72f * x + 0.36f, 0.72f * y + 1.86f, 20);
    const Drawn d = DrawBothWays();
    EXPECT_EQ(d.regrouped, 2);
    EXPECT_EQ(d.inOrder, 200);
    EXPECT_TRUE(d.samePicture);
}

TEST_F(RunOrderTest, OverlappingEntriesKeepTheirOrder) {
    // Each glyph lies half over the next pair's tile: drawing all tiles first would put that tile
    // over the glyph, so the row keeps its order. A second row apart from the first joins the
    // first row's last tile and last glyph.
    for (int i = 0; i < 6; ++i) AddPair(0.5f + 0.5f * i, 3, 20, 0.3f);
    for (int i = 0; i < 6; ++i) AddPair(0.5f + 0.72f * i, 6, 20);
    const Drawn d = DrawBothWays();
    EXPECT_TRUE(d.samePicture);
    EXPECT_EQ(d.inOrder, 24);
    EXPECT_EQ(d.regrouped, 12);
}

TEST_F(RunOrderTest, DifferentSortingOrdersAreNotMixed) {
    // Pairs apart from each other, each of its own order: the orders still draw one after the other.
    for (int i = 0; i < 5; ++i) AddPair(0.5f + 0.72f * i, 3, 20 + i);
    const Drawn d = DrawBothWays();
    EXPECT_EQ(d.regrouped, 10);
    EXPECT_EQ(d.inOrder, 10);
    EXPECT_TRUE(d.samePicture);
}

TEST_F(RunOrderTest, AScreenSpaceRowOfShadowedTilesTakesThreeCalls) {
    int source = Draw2D::Get().AddSource([](Draw2D& d) { AddScreenRow(d, 120); });
    const Drawn d = DrawBothWays();
    Draw2D::Get().RemoveSource(source);
    EXPECT_EQ(d.inOrder, 15);
    EXPECT_EQ(d.regrouped, 3);
    EXPECT_TRUE(d.samePicture);
}

TEST_F(RunOrderTest, AScreenSpaceRowMovedTogetherIsOrderedAnew) {
    // The order found for the row apart is kept while the list stays the same; once the tiles
    // are pushed together (each shadow over the tile and glyph before it), none may pass another.
    float step = 120;
    int source = Draw2D::Get().AddSource([&step](Draw2D& d) { AddScreenRow(d, step); });
    Graphics::DrawFrame();
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 3) << "the same list, the same order";
    step = 60;
    const Drawn d = DrawBothWays();
    Draw2D::Get().RemoveSource(source);
    EXPECT_EQ(d.inOrder, 15);
    EXPECT_EQ(d.regrouped, 15);
    EXPECT_TRUE(d.samePicture);
}

TEST_F(RunOrderTest, AScreenSpaceGlyphThatChangesItsBuildInPlaceIsOrderedAnew) {
    // The third glyph turns from a star into a circle where it stands: the order kept from the
    // frame before would draw it between the stars (five calls); ordered anew it goes after them.
    int round = -1;
    int source = Draw2D::Get().AddSource([&round](Draw2D& d) { AddScreenRow(d, 120, nullptr, round); });
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 3);
    round = 2;
    const Drawn d = DrawBothWays();
    Draw2D::Get().RemoveSource(source);
    EXPECT_EQ(d.regrouped, 4);
    EXPECT_EQ(d.inOrder, 15);
    EXPECT_TRUE(d.samePicture);
}

TEST_F(RunOrderTest, AScreenSpaceShadowThatTurnsVisibleInPlaceIsOrderedAnew) {
    // The extra shadow lies on the first tile from the start, first see-through (it draws
    // nothing and holds nothing back), then visible: it must then draw over the tile, and it
    // holds back the shadows after it.
    const Rect extra{60, 930, 40, 40};
    float alpha = 0;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) { AddScreenRow(d, 120, &extra, -1, alpha); });
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 3);
    alpha = 0.35f;
    const Drawn d = DrawBothWays();
    Draw2D::Get().RemoveSource(source);
    EXPECT_TRUE(d.samePicture);
    EXPECT_GT(d.regrouped, 3);
}

TEST_F(RunOrderTest, AScreenSpaceHeapOfShapesDrawsTheSamePictureRegrouped) {
    // Shapes of five builds strewn over the screen so that many overlap, some of them
    // see-through: regrouped, they take fewer calls and every pixel is as drawn in their order.
    int source = Draw2D::Get().AddSource([](Draw2D& d) {
        uint32_t seed = 7;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>((seed >> 8) % n);
        };
        constexpr ShapeKind kKinds[] = {ShapeKind::Rect, ShapeKind::RoundedRect, ShapeKind::Circle, ShapeKind::Star, ShapeKind::Polygon};
        for (int i = 0; i < 160; ++i) {
            Quad2D q;
            q.rect = {next(640), next(1200), 16 + next(100), 16 + next(100)};
            q.style.kind = kKinds[static_cast<int>(next(5))];
            q.style.cornerRadius = 6;
            q.style.sides = 5;
            q.color = Color(next(256) / 255, next(256) / 255, next(256) / 255, next(8) == 0 ? 0.0f : 1.0f);
            d.Add(q);
        }
    });
    const Drawn d = DrawBothWays();
    Draw2D::Get().RemoveSource(source);
    EXPECT_TRUE(d.samePicture);
    EXPECT_LT(d.regrouped, d.inOrder);
}

TEST_F(RunOrderTest, AScreenSpaceCommandThatReordersTheOthersIsAllThatIsDrawnAgain) {
    // The extra shadow moved onto the first tile holds back the shadows after it, which then draw
    // after every tile and glyph: most of the list changes place, but only the moved shadow's
    // pixels can change, and only those are drawn again.
    Rect extra{300, 300, 40, 40};
    int source = Draw2D::Get().AddSource([&extra](Draw2D& d) { AddScreenRow(d, 120, &extra); });
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 3);
    extra = {60, 930, 40, 40};
    Frames(1);
    EXPECT_TRUE(Graphics::lastFrameDrawn());
    const Graphics::Stats moved = Graphics::lastFrameStats();
    Image part = Graphics::ReadFrame();
    Graphics::RegroupRuns(false);
    Graphics::DrawFrame();
    Image whole = Graphics::ReadFrame();
    Graphics::RegroupRuns(true);
    Draw2D::Get().RemoveSource(source);
    EXPECT_GT(moved.redrawnShare, 0);
    EXPECT_LT(moved.redrawnShare, 0.01) << "the moved shadow, old place and new";
    EXPECT_TRUE(part.pixels == whole.pixels) << "the same picture as the whole list drawn in the order it came";
}

// A scrolled list of cards as the screen-space list: each card a shadow and a panel of one build,
// a row of glyphs of another that the next card's shadow reaches over, and a badge of a third.
// `first` is the top card's number; `skip` a card left out (none: -1); `dy` the list's scroll;
// `step` from a card to the next (the glyphs reach over the next card's shadow at 100, not at 120).
RenderQueue CardList(int first, int count, int skip, float dy, float step = 100) {
    RenderQueue q;
    auto add = [&q](uintptr_t build, float x, float y, float w, float h) {
        QuadInstance& quad = q.AddScreenQuad(reinterpret_cast<Texture*>(build * 64));
        quad = {};
        SetShiftedQuadCorners(quad, 0, 0, x, y, w, h);
        quad.size[0] = w, quad.size[1] = h;
        quad.color[3] = 255;
        quad.flags[0] = 1;  // textured: a plain box
        quad.clip[0] = quad.clip[1] = -1e10f, quad.clip[2] = quad.clip[3] = 1e10f;  // no clip
    };
    add(4, 0, 0, 720, 1280);  // the page behind
    for (int c = first; c < first + count; ++c) {
        if (c == skip) continue;
        const float y = dy + step * static_cast<float>(c - first);
        add(1, 20, y - 6, 680, 96);
        add(1, 16, y, 680, 90);
        for (int g = 0; g < 2 + c % 3; ++g) add(2, 40 + 60.0f * static_cast<float>(g), y + 60, 50, 40);
        if (c % 2 == 0) add(3, 600, y + 10, 60, 60);
    }
    add(3, 300, 1200, 120, 60);  // a button over the list's end
    return q;
}

// The drawing order RegroupScreenList gives `q`, as the entries' quads; `fresh`: with nothing
// kept from the lists before.
std::vector<uint32_t> RegroupedOrder(RenderQueue q, bool fresh) {
    const gfx::PixelMap pm{1, 0, 1, 0};
    if (fresh) {
        RenderQueue none;
        gfx::RegroupScreenList(none, pm);
    }
    gfx::RegroupScreenList(q, pm);
    std::vector<uint32_t> order;
    for (const RenderQueue::Entry& e : q.entries) order.push_back(e.first);
    return order;
}

TEST(ScreenListRunOrder, AListThatGainsOrLosesEntriesIsOrderedAsIfNew) {
    // Cards come into view and go at the front, in the middle and at the end while the list
    // scrolls, to and fro: each frame's order is the one the list gets with nothing kept.
    struct Frame {
        int first, count, skip;
        float dy, step = 100;
    };
    const struct {
        const char* what;
        std::vector<Frame> frames;
    } kCases[] = {
        {"gains at the front", {{2, 8, -1, 100}, {1, 9, -1, 4}, {1, 9, -1, 10}}},
        {"loses at the front", {{1, 9, -1, 10}, {2, 8, -1, 103}, {2, 8, -1, 96}}},
        {"loses in the middle", {{1, 9, -1, 10}, {1, 9, 5, 10}, {1, 9, 5, 14}}},
        {"gains in the middle", {{1, 9, 5, 10}, {1, 9, -1, 12}, {1, 9, -1, 12}}},
        {"gains at the end", {{1, 8, -1, 10}, {1, 9, -1, 10}, {1, 9, -1, 3}}},
        {"loses at the end", {{1, 9, -1, 10}, {1, 8, -1, 13}, {1, 7, -1, 13}}},
        {"gains at the front as the cards part", {{2, 8, -1, 100}, {1, 9, -1, 4, 120}, {1, 9, -1, 8, 120}}},
        {"loses at the end as the cards close up", {{1, 9, -1, 10, 120}, {1, 8, -1, 10}, {1, 8, -1, 12}}},
        {"to and fro", {{1, 9, -1, 10}, {2, 9, -1, 90}, {1, 9, 3, 10}, {2, 9, -1, 90, 120}, {1, 10, -1, 20}, {2, 8, -1, 95}}},
    };
    for (const auto& c : kCases) {
        std::vector<std::vector<uint32_t>> fresh;
        for (const Frame& f : c.frames) fresh.push_back(RegroupedOrder(CardList(f.first, f.count, f.skip, f.dy, f.step), true));
        bool regrouped = false;  // in some frame, shadows and panels go ahead of glyphs
        for (const std::vector<uint32_t>& order : fresh) regrouped = regrouped || !std::is_sorted(order.begin(), order.end());
        EXPECT_TRUE(regrouped) << c.what;
        const Frame& f0 = c.frames[0];
        RegroupedOrder(CardList(f0.first, f0.count, f0.skip, f0.dy, f0.step), true);
        for (size_t f = 1; f < c.frames.size(); ++f) {  // each frame follows on from the one before
            const Frame& fr = c.frames[f];
            EXPECT_EQ(RegroupedOrder(CardList(fr.first, fr.count, fr.skip, fr.dy, fr.step), false), fresh[f]) << c.what << ", frame " << f;
        }
    }
}

}  // namespace
