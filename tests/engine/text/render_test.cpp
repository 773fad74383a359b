#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/text/FontSet.h"
#include "engine/text/Text.h"

namespace {

using namespace engine::text;
using engine::render::Image;

TextStyle Style(std::string family = "Arial", int size = 24) {
    TextStyle s;
    s.family = std::move(family);
    s.size = size;
    return s;
}

// Summed alpha over the columns [x0, x1).
double Ink(const Image& img, int x0, int x1) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) sum += img.at(x, y)[3];
    return sum;
}

// Alpha-weighted mean of one channel over the columns [x0, x1).
double MeanChannel(const Image& img, int x0, int x1, int channel) {
    double sum = 0, weight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = img.at(x, y);
            sum += p[channel] * p[3];
            weight += p[3];
        }
    return weight > 0 ? sum / weight : 0;
}

TEST(TextRender, MixedChineseAndLatinUseBothFonts) {
    // DejaVu (Arial) has no Chinese, so the Chinese part must come from the CJK face: it draws
    // exactly as the Chinese family draws it; Latin letters come from the Latin face in both.
    TextStyle arial = Style("Arial"), hei = Style("minijz");
    auto chinese = Render("中文", arial);
    ASSERT_FALSE(chinese->empty());
    EXPECT_EQ(chinese->pixels, Render("中文", hei)->pixels);
    EXPECT_EQ(Render("Hello", arial)->pixels, Render("Hello", hei)->pixels);

    const std::string mixed = "Hello中文";
    Layout l = Measure(mixed, arial);
    auto img = Render(mixed, arial);
    int split = static_cast<int>(Measure("Hello", arial).preferredWidth);
    EXPECT_NEAR(l.preferredWidth, split + Measure("中文", hei).preferredWidth, 2.0f);
    EXPECT_NEAR(img->width, l.imageWidth, 1.0f);
    EXPECT_GT(Ink(*img, 0, split - 8), 0);
    EXPECT_GT(Ink(*img, split, img->width), 0);
}

TEST(TextRender, RightToLeftParagraphPutsItsLastLatinWordLeftmost) {
    TextStyle s = Style("Arial", 32);
    auto latin = Render("ok", s);
    for (const char* text : {"\u0633\u0646\u0629 ok", "ok \u0633\u0646\u0629"}) {
        auto img = Render(text, s);
        ASSERT_GE(img->width, latin->width);
        ASSERT_EQ(img->height, latin->height);
        bool same = true;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < latin->width - 2; ++x) same &= img->at(x, y)[3] == latin->at(x, y)[3];
        EXPECT_TRUE(same) << text;
    }
}

TEST(TextRender, ColoursRunsAndKeepsGlyphsWhiteOtherwise) {
    TextStyle s = Style("Arial", 40);
    auto img = Render("<color=red>MM</color>MM", s);
    int half = static_cast<int>(Measure("MM", s).preferredWidth);
    EXPECT_GT(MeanChannel(*img, 0, half - 2, 0), 240);
    EXPECT_LT(MeanChannel(*img, 0, half - 2, 1), 15);
    EXPECT_GT(MeanChannel(*img, half + 2, img->width, 1), 240);
    // Alpha from #RRGGBBAA scales coverage.
    auto faint = Render("<color=#FFFFFF40>MM</color>", s);
    auto solid = Render("MM", s);
    EXPECT_NEAR(Ink(*faint, 0, faint->width) / Ink(*solid, 0, solid->width), 0x40 / 255.0, 0.02);
}

TEST(TextRender, ShadowExtendsTheImageDownRight) {
    TextStyle s = Style("Arial", 32);
    auto plain = Render("Shadow", s);
    s.shadow.enabled = true;
    s.shadow.offset = {3, 3};
    Layout l = Measure("Shadow", s);
    auto shadowed = Render("Shadow", s);
    EXPECT_GT(shadowed->width, plain->width);
    EXPECT_GT(shadowed->height, plain->height);
    EXPECT_NEAR(l.imageWidth, shadowed->width, 1.0f);
    // White glyphs over a dark, translucent shadow.
    int dark = 0, white = 0;
    for (int y = 0; y < shadowed->height; ++y)
        for (int x = 0; x < shadowed->width; ++x) {
            const uint8_t* p = shadowed->at(x, y);
            dark += p[3] > 0 && p[3] < 200 && p[0] < 40;
            white += p[3] == 255 && p[0] == 255;
        }
    EXPECT_GT(dark, 50);
    EXPECT_GT(white, 50);
}

TEST(TextRender, ScaleRasterisesMorePixelsForTheSameLayout) {
    TextStyle s = Style("Arial", 20);
    s.width = 200;
    auto one = Render("Crisp text", s);
    Layout l1 = Measure("Crisp text", s);
    s.scale = 2;
    auto two = Render("Crisp text", s);
    Layout l2 = Measure("Crisp text", s);
    EXPECT_NEAR(two->width, 2.0 * one->width, 4.0);
    EXPECT_NEAR(l2.preferredWidth, l1.preferredWidth, 2.0f);
    EXPECT_NEAR(l2.imageWidth * 2, two->width, 1.0f);
}

TEST(TextRender, EmptyAndOddInputGiveImagesNotCrashes) {
    for (const char* t : {"", " ", "\n\n", "<color=red></color>", "\t\r\x01"}) {
        auto img = Render(t, Style());
        ASSERT_NE(img, nullptr) << t;
        EXPECT_TRUE(img->empty()) << t;
    }
    TextStyle odd = Style("Arial", 0);
    odd.width = -5;
    odd.scale = 0;
    odd.lineSpacing = -1;
    EXPECT_NE(Render("odd style", odd), nullptr);
    EXPECT_FALSE(Render("\xff\xfe", Style())->empty()) << "malformed bytes show as replacement marks";
    // A text far too large for one picture is cut off at a size a texture can have.
    TextStyle huge = Style("Arial", 400);
    huge.wrap = false;
    std::string line(3000, 'W'), lines;
    for (int i = 0; i < 30; ++i) lines += "W\n";
    for (const std::string& t : {line, lines, line + "\n" + lines}) {
        auto img = Render(t, huge);
        EXPECT_GT(img->width, 0);
        EXPECT_LE(img->width, 8192);
        EXPECT_LE(img->height, 8192);
        EXPECT_NEAR(Measure(t, huge).imageWidth, img->width, 1.0f);
    }
}

TEST(TextCache, UnchangedTextReturnsTheSameImage) {
    ClearCache();
    TextStyle s = Style();
    auto a = Render("Score: 10", s);
    EXPECT_EQ(Render("Score: 10", s), a);
    EXPECT_NE(Render("Score: 11", s), a);
    TextStyle other = s;
    other.color = engine::Color::Red();
    EXPECT_NE(Render("Score: 10", other), a);
    other = s;
    other.align = Align::UpperRight;
    other.width = 300;
    EXPECT_NE(Render("Score: 10", other), a);
    CacheStats st = GetCacheStats();
    EXPECT_EQ(st.hits, 1u);
    EXPECT_EQ(st.misses, 4u);
    EXPECT_EQ(Render("Score: 10", s), a);
}

// A held place finds the same picture as its key, counts as asking for it (it ages from there),
// and, once the service let the picture go (aged out, over the limit, cleared) or the holder reset
// it, is filled again by a lookup of the key.
TEST(TextCache, APlaceFindsThePictureUntilTheServiceLetsItGo) {
    ClearCache();
    const TextStyle s = Style();
    engine::Time::s.frameCount = 1;
    PicturePlace place;
    auto a = Render("Coins 40", s, place);
    EXPECT_TRUE(place.held());
    EXPECT_EQ(Render("Coins 40", s), a);
    EXPECT_EQ(GetCacheStats().misses, 1u);
    struct Case {
        const char* what;
        std::function<void()> drop;  // lets the picture go, or nothing
        bool fresh;                  // a new picture drawn
    };
    const Case cases[] = {
        {"asked each frame", [] {}, false},
        {"aged out", [] { engine::Time::s.frameCount += kKeepFrames + 1; Render("other", Style()); }, true},
        {"over the limit", [] { SetCacheLimit(0); engine::Time::s.frameCount += 1; Render("other", Style()); }, true},
        {"cleared", [] { ClearCache(); }, true},
        {"reset", [&] { place.Reset(); }, false},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < kKeepFrames; k += 20) {  // asked by place only: it stays
            engine::Time::s.frameCount += 20;
            EXPECT_EQ(Render("Coins 40", s, place), a) << c.what;
        }
        c.drop();
        const size_t misses = GetCacheStats().misses;
        engine::Time::s.frameCount += 1;
        auto b = Render("Coins 40", s, place);
        SetCacheLimit(kDefaultCacheLimit);
        EXPECT_EQ(b != a, c.fresh) << c.what;
        EXPECT_EQ(GetCacheStats().misses, misses + (c.fresh ? 1 : 0)) << c.what;
        EXPECT_EQ(Render("Coins 40", s), b) << c.what;
        EXPECT_TRUE(place.held()) << c.what;
        a = b;
    }
    engine::Time::s.frameCount = 0;
}

// Images stay for what recent frames asked for: past the byte limit the least recently asked go,
// never one asked for in this frame, and one not asked for in kKeepFrames frames goes anyway.
TEST(TextCache, KeepsWhatRecentFramesAskedFor) {
    ClearCache();
    TextStyle s = Style();
    engine::Time::s.frameCount = 1;
    auto a = Render("first", s);
    auto b = Render("second", s);
    const size_t limit = a->pixels.size() + b->pixels.size() + 200;
    SetCacheLimit(limit);
    engine::Time::s.frameCount = 2;
    EXPECT_EQ(Render("first", s), a);  // now "second" is the oldest
    auto c = Render("third!", s);
    EXPECT_LE(GetCacheStats().bytes, limit);
    EXPECT_EQ(Render("first", s), a);
    EXPECT_NE(Render("second", s), b);

    Render("fourth", s);  // over the limit, but everything was asked for in this frame
    EXPECT_EQ(GetCacheStats().images, 4u);
    EXPECT_EQ(Render("third!", s), c);
    SetCacheLimit(kDefaultCacheLimit);

    engine::Time::s.frameCount = 2 + kKeepFrames;
    EXPECT_EQ(Render("first", s), a);
    EXPECT_EQ(GetCacheStats().images, 4u);
    engine::Time::s.frameCount = 3 + kKeepFrames;
    EXPECT_EQ(Render("first", s), a);
    EXPECT_EQ(GetCacheStats().images, 1u);
    EXPECT_NE(Render("third!", s), c);
    engine::Time::s.frameCount = 0;
}

// A label that counts up asks for a new picture each frame: what it showed before stays only up to
// kLeftBytes, the newest kept, while what this frame and the last asked for all stay.
TEST(TextCache, PicturesOfACountingLabelDoNotPileUp) {
    ClearCache();
    const TextStyle s = Style("Arial", 96);
    size_t each = 0;
    for (int i = 0; i < 40; ++i) {
        engine::Time::s.frameCount = 1 + i;
        each = std::max(each, Render("Bonus " + std::to_string(1000 + i), s)->pixels.size());
    }
    ASSERT_GT(40 * each, 2 * kLeftBytes);  // enough to show the bound
    EXPECT_LE(GetCacheStats().bytes, kLeftBytes + 2 * (each + 64));
    auto shown = Render("Bonus 1039", s), last = Render("Bonus 1038", s);
    EXPECT_EQ(GetCacheStats().misses, 40u);
    EXPECT_EQ(Render("Bonus 1010", s).use_count(), 2);  // long gone: drawn anew
    EXPECT_EQ(GetCacheStats().misses, 41u);
    engine::Time::s.frameCount = 0;
}

// Layouts follow what recent frames asked for as pictures do: a text that changes every moment
// (a score) must not keep one layout per value it ever showed.
TEST(TextCache, LayoutsOfTextsNoLongerAskedForGo) {
    ClearCache();
    TextStyle s = Style();
    engine::Time::s.frameCount = 1;
    for (int score = 0; score < 200; ++score) Measure(std::to_string(score), s);
    EXPECT_EQ(GetCacheStats().layouts, 200u);
    const float width7 = Measure("7", s).preferredWidth;
    engine::Time::s.frameCount = 1 + kKeepFrames;
    Measure("shown", s);
    EXPECT_EQ(GetCacheStats().layouts, 201u);  // still within the frames kept
    engine::Time::s.frameCount = 2 + kKeepFrames;
    Measure("shown", s);
    Render("7", s);  // asked for again: laid out anew, same layout as before
    EXPECT_EQ(GetCacheStats().layouts, 2u);
    EXPECT_EQ(Measure("7", s).preferredWidth, width7);
    engine::Time::s.frameCount = 0;
}

// A label shrunk to fit passes through many sizes while its number counts up: every size draws
// with the one open face of each font file, and a picture drawn after the face served other sizes
// is the one drawn before. A face that no text asks for any more closes, while one a cached layout
// still uses (asked for from the cache, so its fonts are not asked for again) stays and draws the
// same picture.
TEST(TextCache, FacesServeEverySizeAndCloseWhenNoLongerAskedFor) {
    using engine::text::detail::OpenFontCount;
    ClearCache();
    engine::Time::s.frameCount = 1;
    const size_t before = OpenFontCount();
    const TextStyle at75 = Style("Arial", 75);
    const float width75 = Measure("1234 分", at75).preferredWidth;
    const std::vector<uint8_t> pixels75 = Render("1234 分", at75)->pixels;
    float last = 0;
    for (int size = 60; size < 90; ++size) {
        const Image& picture = *Render("1234 分", Style("Arial", size));
        EXPECT_GT(picture.height, 0);
        const float width = Measure("1234 分", Style("Arial", size)).preferredWidth;
        EXPECT_GE(width, last);  // each at its own size, not the face's last one
        last = width;
    }
    EXPECT_GT(last, width75 * 1.1f);
    EXPECT_LE(OpenFontCount(), before + 2);  // the Latin and the Chinese face, at every size
    ClearCache();
    engine::Time::s.frameCount = 1;
    EXPECT_EQ(Render("1234 分", at75)->pixels, pixels75);
    EXPECT_EQ(Measure("1234 分", at75).preferredWidth, width75);

    Measure("1234", Style("agencyb", 40));  // the bold face, asked for once
    const size_t withBold = OpenFontCount();
    const TextStyle kept = Style("Arial", 97);
    const std::vector<uint8_t> pixels = Render("kept 留", kept)->pixels;
    for (int64_t f = 31; f <= 1 + 2 * kFontKeepFrames; f += 30) {
        engine::Time::s.frameCount = f;
        Measure("kept 留", kept);
    }
    engine::Time::s.frameCount = 2 + 2 * kFontKeepFrames;
    EXPECT_LT(OpenFontCount(), withBold);
    EXPECT_LE(OpenFontCount(), 2u);  // the kept label's Latin and Chinese faces
    EXPECT_EQ(Render("kept 留", kept)->pixels, pixels);
    EXPECT_EQ(Measure("1234 分", at75).preferredWidth, width75);  // opened again
    engine::Time::s.frameCount = 0;
}

}  // namespace
