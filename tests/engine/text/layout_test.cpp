#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"

namespace {

using namespace engine::text;

TextStyle Style(std::string family = "Arial", int size = 24) {
    TextStyle s;
    s.family = std::move(family);
    s.size = size;
    return s;
}

std::vector<std::string> LineTexts(const Layout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) out.push_back(l.plain.substr(line.begin, line.end - line.begin));
    return out;
}

float WidthOf(const std::string& text, const TextStyle& s) { return Measure(text, s).preferredWidth; }

TEST(TextLayout, WrapsLatinByWordsWithinTheWidth) {
    TextStyle s = Style();
    s.width = WidthOf("ab ab", s) + 1;
    Layout l = Measure("ab ab ab ab ab", s);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"ab ab", "ab ab", "ab"}));
    // Spaces at a break belong to no line.
    EXPECT_EQ(LineTexts(Measure("ab ab    ab", s)), (std::vector<std::string>{"ab ab", "ab"}));
    for (auto& line : l.lines) EXPECT_LE(line.width, s.width);
    EXPECT_GT(l.lines[1].y, l.lines[0].y);
}

TEST(TextLayout, WrapsChineseByCharacterKeepingPunctuationOffLineStarts) {
    TextStyle s = Style("minijz");
    s.width = WidthOf("一二三四", s) + 1;
    EXPECT_EQ(LineTexts(Measure("一二三四五六七八九十", s)), (std::vector<std::string>{"一二三四", "五六七八", "九十"}));
    // The comma stays with the character before it, so the fourth character moves down with it.
    EXPECT_EQ(LineTexts(Measure("一二三四，五六", s)), (std::vector<std::string>{"一二三", "四，五六"}));
    // Mixed text: a Latin word is not split between characters.
    EXPECT_EQ(LineTexts(Measure("一二三hello", s))[1], "hello");
}

TEST(TextLayout, BreaksAtNewlinesAndSplitsOverlongWords) {
    TextStyle s = Style();
    EXPECT_EQ(LineTexts(Measure("a\nb\n\nc", s)), (std::vector<std::string>{"a", "b", "", "c"}));
    s.width = WidthOf("aaaa", s) + 1;
    EXPECT_EQ(LineTexts(Measure("aaaaaaaaaa", s)), (std::vector<std::string>{"aaaa", "aaaa", "aa"}));
    s.wrap = false;
    EXPECT_EQ(Measure("aaaaaaaaaa x", s).lines.size(), 1u);
}

TEST(TextLayout, AlignsLinesInsideTheBox) {
    struct Case {
        Align align;
        int col, row;  // 0 start, 1 centre, 2 end
    };
    const Case cases[] = {
        {Align::UpperLeft, 0, 0},   {Align::UpperCenter, 1, 0},  {Align::UpperRight, 2, 0},
        {Align::MiddleLeft, 0, 1},  {Align::MiddleCenter, 1, 1}, {Align::MiddleRight, 2, 1},
        {Align::LowerLeft, 0, 2},   {Align::LowerCenter, 1, 2},  {Align::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        TextStyle s = Style();
        s.width = 400, s.height = 300, s.align = c.align;
        Layout l = Measure("wide line here\nshort", s);
        ASSERT_EQ(l.lines.size(), 2u);
        for (auto& line : l.lines) {
            float expected = c.col == 0 ? 0 : c.col == 1 ? (400 - line.width) / 2 : 400 - line.width;
            EXPECT_NEAR(line.x, expected, 1.0f) << static_cast<int>(c.align);
        }
        float top = l.lines[0].y, bottom = l.lines[1].y + l.lines[1].height;
        float expectedTop = c.row == 0 ? 0 : c.row == 1 ? (300 - l.height) / 2 : 300 - l.height;
        EXPECT_NEAR(top, expectedTop, 1.0f) << static_cast<int>(c.align);
        EXPECT_NEAR(bottom - top, l.height, 1.0f);
        EXPECT_NEAR(l.imageX, l.lines[0].x, 3.0f) << "image follows the widest line";
    }
}

TEST(TextLayout, PreferredSizeFollowsTheText) {
    TextStyle s = Style();
    float last = -1;
    for (const char* t : {"", "a", "ab", "abc def", "abc def ghi", "abc def ghi 中文"}) {
        float w = WidthOf(t, s);
        EXPECT_GT(w, last) << t;
        last = w;
    }
    EXPECT_EQ(WidthOf("", s), 0.0f);
    // Tags take no room; the box width does not change the preferred width, only the height.
    EXPECT_FLOAT_EQ(WidthOf("<color=red>abc</color> def", s), WidthOf("abc def", s));
    Layout one = Measure("abc def ghi", s);
    s.width = WidthOf("abc", s) + 1;
    Layout three = Measure("abc def ghi", s);
    EXPECT_FLOAT_EQ(three.preferredWidth, one.preferredWidth);
    EXPECT_NEAR(three.preferredHeight, 3 * one.preferredHeight, 2.0f);
    // Bigger type, wider text.
    EXPECT_GT(WidthOf("abc", Style("Arial", 48)), 1.8f * WidthOf("abc", Style("Arial", 24)));
}

TEST(TextLayout, LineSpacingAndTruncation) {
    TextStyle s = Style();
    const std::string text = "one\ntwo\nthree\nfour";
    Layout normal = Measure(text, s);
    s.lineSpacing = 2;
    Layout spaced = Measure(text, s);
    EXPECT_NEAR(spaced.lines[1].y - spaced.lines[0].y, 2 * (normal.lines[1].y - normal.lines[0].y), 1.0f);
    s.lineSpacing = 1;
    s.height = normal.lines[1].y + normal.lines[1].height + 1;  // room for two lines
    s.truncate = true;
    EXPECT_EQ(LineTexts(Measure(text, s)), (std::vector<std::string>{"one", "two"}));
    s.truncate = false;
    EXPECT_EQ(Measure(text, s).lines.size(), 4u);
}

TEST(TextLayout, PlainTextDropsTagsOnlyWhenRich) {
    TextStyle s = Style();
    EXPECT_EQ(Measure("<color=red>7</color>/10", s).plain, "7/10");
    s.rich = false;
    EXPECT_EQ(Measure("<color=red>7</color>/10", s).plain, "<color=red>7</color>/10");
    // Malformed UTF-8 is replaced, not passed on.
    EXPECT_EQ(Measure("a\xff" "b\xe4\xb8", s).plain, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

class TextFamilies : public testing_support::EngineTest {};

TEST_F(TextFamilies, SystemFamiliesExistAndUnknownOnesFallBackWithOneWarning) {
    for (const char* f : {"minijz", "Arial", "Agency FB Bold", "agencyb"}) EXPECT_TRUE(HasFamily(f)) << f;
    EXPECT_NE(WidthOf("Hello", Style("Arial")), WidthOf("Hello", Style("Agency FB Bold")));
    // A missing family is named once a process: a name of its own for every run of this test.
    static int run = 0;
    const std::string missing = "No Such Font " + std::to_string(++run);
    EXPECT_FLOAT_EQ(WidthOf("Hello", Style(missing)), WidthOf("Hello", Style(DefaultFamily())));
    WidthOf("Hello again", Style(missing));
    int warnings = 0;
    for (auto& [level, text] : logs)
        if (level == engine::LogLevel::Warning && text.find(missing) != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);

    EXPECT_FALSE(RegisterFont("Broken", "/nonexistent/font.ttf"));
    EXPECT_FALSE(HasFamily("Broken"));
    EXPECT_FALSE(RegisterAlias("Other", "Broken"));
    ASSERT_TRUE(RegisterAlias("Headline", "agencyb"));
    EXPECT_FLOAT_EQ(WidthOf("Hello", Style("Headline")), WidthOf("Hello", Style("Agency FB Bold")));
}

TEST_F(TextFamilies, DefaultFamilyServesEmptyNames) {
    const std::string before = DefaultFamily();
    SetDefaultFamily("Arial");
    EXPECT_FLOAT_EQ(WidthOf("Hello", Style("")), WidthOf("Hello", Style("Arial")));
    SetDefaultFamily("minijz");
    EXPECT_FLOAT_EQ(WidthOf("Hello", Style("")), WidthOf("Hello", Style("minijz")));
    SetDefaultFamily(before);
}

}  // namespace

namespace {

// Every letter comes from a face made for its script: a Latin, Cyrillic or Vietnamese line is
// one face (never the CJK face's full-width apostrophe or a CJK face's Latin beside DejaVu's
// accented letters), a Chinese line the CJK face, whatever family the label names.
TEST(TextFaces, EachScriptTakesAFaceMadeForIt) {
    const struct {
        const char* text;
        size_t pieces;  // runs of one face
    } cases[] = {
        {"Temps d’inventaire :", 1},
        {"Phi Dao Vòng Quay", 1},
        {"XÂY TỔNG CỘNG 10 KHỐI", 1},
        {"Лучший результат", 1},
        {"明天再来看看吧！", 1},
        {"Level 3 关卡", 2},
    };
    for (const char* family : {"minijz", "Arial"})
        for (const auto& c : cases) {
            Layout l = Measure(c.text, Style(family, 40));
            ASSERT_EQ(l.lines.size(), 1u) << c.text;
            EXPECT_EQ(l.lines[0].pieces.size(), c.pieces) << family << ": " << c.text;
        }
    // The Latin face draws Latin text in the CJK family too: the same widths as in the Latin
    // family, the apostrophe narrow rather than a full em.
    for (const char* latin : {"Temps d’inventaire :", "Phi Dao Vòng Quay", "Das Wachstum der Requisiten"})
        EXPECT_FLOAT_EQ(WidthOf(latin, Style("minijz", 40)), WidthOf(latin, Style("Arial", 40))) << latin;
    EXPECT_LT(WidthOf("d’i", Style("minijz", 40)), 60);  // a full-width one would make it 76
    // Chinese takes the CJK face in the Latin family as in its own.
    EXPECT_FLOAT_EQ(WidthOf("明天再来看看吧！", Style("Arial", 40)), WidthOf("明天再来看看吧！", Style("minijz", 40)));
}

}  // namespace
