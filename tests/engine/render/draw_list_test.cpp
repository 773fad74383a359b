// The screen-space draw list and texture caching, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::render;

namespace {

struct DrawListTest : testing::Test {
    void SetUp() override { Draw2D::Get().Clear(); }
    void TearDown() override { Draw2D::Get().Clear(); }
    Draw2D& d = Draw2D::Get();
};

TEST_F(DrawListTest, CommandsSortByOrderThenSubmission) {
    int src = d.AddSource([](Draw2D& l) { l.FillRect({0, 0, 1, 1}, Color::Blue(), 1); });
    d.FillRect({1, 0, 1, 1}, Color::Red(), 2);
    d.FillRect({2, 0, 1, 1}, Color::Red(), -1);
    d.FillRect({3, 0, 1, 1}, Color::Red(), 1);
    const auto& items = d.Collect();
    std::vector<float> xs;
    for (auto& it : items) xs.push_back(it.quad.rect.x);
    EXPECT_EQ(xs, (std::vector<float>{2, 3, 0, 1}));  // the source's command comes after the frame's own
    d.Clear();
    d.RemoveSource(src);
    EXPECT_TRUE(d.Collect().empty());
}

// An overlay's source runs after the other sources whenever it was added, so its commands (of
// orders above theirs) come out behind theirs in one run, and it sees the list they left.
TEST_F(DrawListTest, OverlaySourcesRunAfterTheOthers) {
    std::vector<std::string> ran;
    size_t seen = 0;
    const int over = d.AddSource(
        [&](Draw2D& l) {
            ran.push_back("overlay");
            seen = l.items().size();
            l.FillRect({0, 0, 1, 1}, Color::Red(), 100);
        },
        Draw2D::SourceRank::Overlay);
    const int first = d.AddSource([&](Draw2D& l) { ran.push_back("first"); l.FillRect({1, 0, 1, 1}, Color::Red(), 2); });
    const int second = d.AddSource([&](Draw2D& l) { ran.push_back("second"); l.FillRect({2, 0, 1, 1}, Color::Red(), 1); });
    std::vector<float> xs;
    for (const auto& it : d.Collect()) xs.push_back(it.quad.rect.x);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "overlay"}));
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(xs, (std::vector<float>{2, 1, 0}));
    for (int id : {over, first, second}) d.RemoveSource(id);
}

// However the orders come (an overlay's source adding its commands before the UI's of lower
// orders, a few orders interleaved, more orders than the list deals out by order), the commands
// come out by order and, within one order, as they were added.
TEST_F(DrawListTest, CommandsOfAnyOrdersComeOutByOrderThenSubmission) {
    struct Case {
        const char* what;
        std::vector<int> orders;
    };
    std::vector<int> many;
    for (int i = 0; i < 40; ++i) many.push_back((i * 17) % 23 - 5);
    const Case cases[] = {
        {"in order", {0, 0, 1, 1, 5}},
        {"an overlay first", {30000, 30000, 30000, 0, 0, 1, 1, 1}},
        {"interleaved", {2, 1, 2, 0, 1, 2, 0, 0, 1}},
        {"many orders", many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.Clear();
        for (size_t i = 0; i < c.orders.size(); ++i) d.FillRect({static_cast<float>(i), 0, 1, 1}, Color::Red(), c.orders[i]);
        std::vector<std::pair<int, float>> want;
        for (size_t i = 0; i < c.orders.size(); ++i) want.push_back({c.orders[i], static_cast<float>(i)});
        std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<int, float>> got;
        for (const auto& it : d.Collect()) got.push_back({it.quad.order, it.quad.rect.x});
        EXPECT_EQ(got, want);
    }
}

TEST_F(DrawListTest, ClipsNestByIntersectionAndAnUnbalancedSourceDoesNotLeak) {
    d.PushClip({0, 0, 100, 100});
    d.PushClip({50, 50, 100, 100});
    d.FillRect({40, 40, 20, 20}, Color::Red());
    d.PopClip();
    d.PushClip({200, 200, 10, 10});  // disjoint: nothing inside can show
    d.FillRect({0, 0, 10, 10}, Color::Red());
    d.PopClip();
    d.PopClip();
    d.FillRect({0, 0, 10, 10}, Color::Red());
    d.PopClip();  // one too many: harmless
    int src = d.AddSource([](Draw2D& l) { l.PushClip({1, 1, 2, 2}); });
    d.Collect();
    d.RemoveSource(src);
    EXPECT_FALSE(d.clipping());
    const auto& items = d.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].clipped);
    EXPECT_EQ(items[0].clip, (Rect{50, 50, 50, 50}));
    EXPECT_FALSE(items[1].clipped);
}

// A command wholly outside the screen or its clip could change no pixel: it is not queued. Its
// reach is its rectangle turned about its pivot, with half its soft edge and a few units more.
TEST_F(DrawListTest, CommandsOutsideTheScreenOrTheirClipAreNotQueued) {
    struct Case {
        const char* what;
        Quad2D q;
        bool clip;  // under a clip of (100, 100) to (300, 300)
        bool kept;
    };
    auto quad = [](Rect r, float rotation = 0, float softness = 0) {
        Quad2D q;
        q.rect = r;
        q.rotation = rotation;
        q.pivot = {0, 0.5f};  // a bar turning about its left end
        q.style.softness = softness;
        return q;
    };
    const Case cases[] = {
        {"on the screen", quad({10, 10, 50, 50}), false, true},
        {"past the right edge", quad({730, 10, 50, 50}), false, false},
        {"below the screen", quad({10, -80, 50, 50}), false, false},
        {"above the screen", quad({10, 1290, 50, 50}), false, false},
        {"straddling the edge", quad({700, 10, 50, 50}), false, true},
        {"inside the clip", quad({150, 150, 50, 50}), true, true},
        {"outside the clip", quad({310, 150, 50, 50}), true, false},
        {"beside the clip, reached by its soft edge", quad({310, 150, 50, 50}, 0, 30), true, true},
        {"beside the clip, turned into it", quad({310, 200, 100, 4}, 150), true, true},
        {"beside the clip, turned along it", quad({310, 200, 100, 4}, 30), true, false},
        {"not a number", quad({NAN, 10, 50, 50}), false, false},
    };
    size_t queued = 0, culled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.clip) d.PushClip({100, 100, 200, 200});
        d.Add(c.q);
        if (c.clip) d.PopClip();
        queued += c.kept;
        culled += !c.kept;
        EXPECT_EQ(d.items().size(), queued);
        EXPECT_EQ(d.culled(), culled);
    }
    d.Clear();
    EXPECT_EQ(d.culled(), 0u);
}

// A source's commands are cut to the screen as it stands each time the sources run: turned
// between frames, the same command is kept or left out by the new screen's size.
TEST_F(DrawListTest, ASourceIsCutToTheScreenAsItStandsWhenItRuns) {
    Screen::ResetForTests();
    int src = d.AddSource([](Draw2D& l) {
        l.FillRect({1000, 100, 50, 50}, Color::Red());  // right of a portrait screen, inside a landscape one
        l.FillRect({100, 1000, 50, 50}, Color::Red());  // above a landscape screen, inside a portrait one
    });
    struct Step {
        Orientation o;
        float keptX;
    };
    for (const Step& s : {Step{Orientation::Portrait, 100}, Step{Orientation::Landscape, 1000}, Step{Orientation::Portrait, 100}}) {
        Screen::SetOrientation(s.o);
        const auto& items = d.Collect();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].quad.rect.x, s.keptX);
        EXPECT_EQ(d.culled(), 1u);
        d.Clear();
    }
    d.RemoveSource(src);
    Screen::ResetForTests();
}

// A colour's channels pack to bytes clamped to 0..1 and rounded to the nearest; a channel that is
// not a number packs as 0.
TEST(QuadColour, ChannelsPackClampedAndRounded) {
    struct Case {
        float v;
        uint8_t byte;
    };
    const Case cases[] = {{0, 0}, {-0.0f, 0}, {-3, 0}, {1, 255}, {7, 255}, {0.5f, 128}, {0.499f, 127}, {1 / 255.0f, 1},
                          {0.6f / 255, 1}, {0.4f / 255, 0}, {INFINITY, 255}, {-INFINITY, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        uint8_t out[4];
        PackColor(out, Color(c.v, 0.25f, c.v, 1 - 0.0f));
        EXPECT_EQ(out[0], c.byte);
        EXPECT_EQ(out[1], 64);
        EXPECT_EQ(out[2], c.byte);
        EXPECT_EQ(out[3], 255);
    }
}

// An unturned screen command's corners, worked out without its matrix, are bit for bit those of
// the matrix that shifts it to its pivot, for ordinary values and for zeros of either sign, tiny
// values and infinities.
TEST(QuadCorners, AShiftAloneGivesTheMatrixsCorners) {
    const float values[] = {0, -0.0f, 1, -1, 0.5f, 359.75f, -1e-30f, 3e30f, 1e-40f, INFINITY, -INFINITY};
    int cases = 0;
    for (float px : values)
        for (float py : {0.0f, -0.0f, 12.5f, -INFINITY})
            for (float x : values)
                for (float wh : {0.0f, -0.0f, 80.0f, INFINITY}) {
                    const float y = -x * 0.5f, w = wh, h = wh + 1;
                    QuadInstance want{}, got{};
                    SetQuadCorners(want, glm::translate(Mat4(1), Vec3(px, py, 0)), x, y, w, h);
                    SetShiftedQuadCorners(got, px, py, x, y, w, h);
                    ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << px << " " << py << " " << x << " " << y << " " << w << " " << h;
                    ++cases;
                }
    EXPECT_EQ(cases, 11 * 4 * 11 * 4);
}

TEST(TextureCache, OnePictureOneTextureWhileItLives) {
    auto img = std::make_shared<Image>(4, 2);
    TexturePtr a = Texture::FromImage(img);
    ASSERT_TRUE(a);
    EXPECT_EQ(Texture::FromImage(img), a);
    EXPECT_EQ(a->width(), 4);
    EXPECT_NE(Texture::FromImage(std::make_shared<Image>(4, 2)), a);
    uint64_t id = a->id();
    a.reset();  // asked for again next frame: still the same texture, not a new upload
    EXPECT_EQ(Texture::FromImage(img)->id(), id);
    Texture::PurgeUnused();
    img.reset();
    EXPECT_EQ(Texture::PurgeUnused(), 1u);
    EXPECT_EQ(Texture::FromImage(nullptr), nullptr);
    EXPECT_EQ(Texture::Load("/nonexistent/picture.png"), nullptr);
}

TEST(SpriteRegion, TextureCoordinatesFollowTheRegionAndPivot) {
    TexturePtr t = Texture::Create(std::make_shared<Image>(200, 100));
    Sprite s = Sprite::Region(t, 50, 25, 100, 50, 50);
    EXPECT_EQ(s.uv(), Vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(s.worldSize(), Vec2(2, 1));
    EXPECT_EQ(Sprite::Whole(t).uv(), Vec4(0, 0, 1, 1));
}

}  // namespace
