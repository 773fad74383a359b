// Right-to-left text by the Unicode bidirectional algorithm: line order, paragraph direction,
// natural alignment and brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Bidi.h"
#include "engine/text/Text.h"

namespace {

using namespace engine::text;

TextStyle Style(float width = 0, bool natural = false) {
    TextStyle s;
    s.family = "Arial";
    s.size = 28;
    s.width = width;
    s.natural = natural;
    return s;
}

// The characters of a UTF-8 text turned round: how a right-to-left word reads from the left.
std::string Reversed(const std::string& utf8) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = (static_cast<unsigned char>(utf8[i]) & 0xE0) == 0xC0 ? 2 : (static_cast<unsigned char>(utf8[i]) & 0xF0) == 0xE0 ? 3 : 1;
        chars.push_back(utf8.substr(i, n));
        i += n;
    }
    std::string out;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// A line's text as drawn from the left: its pieces in display order, each read in its direction.
std::string Shown(const Layout& l, size_t line) {
    std::string out;
    for (auto& p : l.lines[line].pieces) {
        std::string piece = l.plain.substr(p.begin, p.end - p.begin);
        out += p.rtl ? Reversed(piece) : piece;
    }
    return out;
}

const std::string kInvincible = "30 ثانية لا يقهر";  // the arena's "30 seconds invincible"

TEST(Bidi, ALineThatStartsWithANumberReadsRightToLeftWithTheNumberOnTheRight) {
    // European digits counted as left to right made this line read left to right, "30" first.
    const std::string words = "ثانية لا يقهر";
    EXPECT_EQ(bidi::DisplayText(kInvincible), Reversed(words) + " 30");
    Layout l = Measure(kInvincible, Style(600, true));
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_TRUE(l.lines[0].rtl);
    EXPECT_EQ(Shown(l, 0), Reversed(words) + " 30");
    ASSERT_FALSE(l.lines[0].pieces.empty());
    const LinePiece& last = l.lines[0].pieces.back();
    EXPECT_EQ(l.plain.substr(last.begin, last.end - last.begin), "30");
    EXPECT_FALSE(last.rtl);
    // Natural alignment puts a right-to-left line against the right edge; plain alignment does not.
    EXPECT_NEAR(l.lines[0].x + l.lines[0].width, 600, 1);
    EXPECT_NEAR(last.x + last.width, 600, 1);
    EXPECT_EQ(Measure(kInvincible, Style(600, false)).lines[0].x, 0);
    TextStyle right = Style(600, true);
    right.align = Align::UpperRight;
    EXPECT_EQ(Measure(kInvincible, right).lines[0].x, 0) << "right is the line's end: the left edge";
    right.natural = false;
    EXPECT_NEAR(Measure(kInvincible, right).lines[0].x + Measure(kInvincible, right).lines[0].width, 600, 1);
    // A left-to-right line keeps its alignment under natural alignment.
    Layout latin = Measure("30 seconds invincible", Style(600, true));
    EXPECT_FALSE(latin.lines[0].rtl);
    EXPECT_EQ(latin.lines[0].x, 0);
}

TEST(Bidi, MixedLatinAndArabicKeepEachDirectionInItsParagraph) {
    struct Case {
        std::string text, shown;
        bool rtl;
    } cases[] = {
        {"Level 5: مستوى جديد!", "Level 5: " + Reversed("مستوى جديد") + "!", false},
        {"مرحبا Hello World 5", "Hello World 5 " + Reversed("مرحبا"), true},
        {"Growth rate X2 معدل النمو", "Growth rate X2 " + Reversed("معدل النمو"), false},
        {"معدل النمو X2 في 30 ثانية",
         Reversed("ثانية") + " 30 " + Reversed("في") + " X2 " + Reversed("معدل النمو"), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bidi::DisplayText(c.text), c.shown);
        Layout l = Measure(c.text, Style());
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.lines[0].rtl, c.rtl);
        EXPECT_EQ(Shown(l, 0), c.shown);
        // The pieces lie side by side from the left edge of the line.
        float x = l.lines[0].x;
        for (auto& p : l.lines[0].pieces) {
            EXPECT_NEAR(p.x, x, 1);
            x = p.x + p.width;
        }
    }
    // Each line of a text is a paragraph of its own, with its own direction.
    Layout two = Measure("Hello\nمرحبا 1", Style());
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FALSE(two.lines[0].rtl);
    EXPECT_TRUE(two.lines[1].rtl);
    EXPECT_EQ(Shown(two, 1), "1 " + Reversed("مرحبا"));
}

TEST(Bidi, AWrappedArabicParagraphKeepsItsLogicalOrderFromLineToLine) {
    const std::string text = "لقد قمت بفتح مستوى لفتح الجلد";  // the arena's skin-unlock text
    const float width = Measure("لقد قمت بفتح", Style()).preferredWidth + 4;
    Layout l = Measure(text, Style(width, true));
    ASSERT_GE(l.lines.size(), 2u);
    // The first words are on the first line (on the right as it is read), and each line goes on
    // where the one above stopped.
    EXPECT_EQ(l.plain.substr(l.lines[0].begin, l.lines[0].end - l.lines[0].begin), "لقد قمت بفتح");
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const LineBox& line = l.lines[i];
        if (i > 0) {
            EXPECT_GT(line.begin, l.lines[i - 1].end - 1);
        }
        EXPECT_TRUE(line.rtl);
        EXPECT_LE(line.width, width + 0.5f);
        EXPECT_NEAR(line.x + line.width, width, 1) << "natural alignment: flush right";
        std::string own = l.plain.substr(line.begin, line.end - line.begin);
        EXPECT_EQ(Shown(l, i), Reversed(own));
        joined += (i ? " " : "") + own;
    }
    EXPECT_EQ(joined, text);
}

TEST(Bidi, BracketsFaceTheirContentInRightToLeftText) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"(مرحبا)", "(" + Reversed("مرحبا") + ")"},
        {"مرحبا (abc)", "(abc) " + Reversed("مرحبا")},
        {"مرحبا [1] {2}", "{2} [1] " + Reversed("مرحبا")},
        {"(abc) مرحبا", "(abc) " + Reversed("مرحبا")},  // a left-to-right paragraph: as typed
    };
    for (auto& c : cases) EXPECT_EQ(bidi::DisplayText(c.text), c.shown) << c.text;
    EXPECT_EQ(bidi::Shown(U'(', 1), U')');
    EXPECT_EQ(bidi::Shown(U'(', 2), U'(');
    EXPECT_EQ(bidi::Shown(U'a', 1), U'a');
}

// Ink over each column of an image, as a profile to compare glyph shapes by.
std::vector<double> Columns(const engine::render::Image& img, int width) {
    std::vector<double> c(width, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < std::min(width, img.width); ++x) c[x] += img.at(x, y)[3];
    return c;
}
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

TEST(Bidi, DrawnBracketsAreTurnedInARightToLeftRun) {
    // The run is drawn by the shaper in its direction, which turns the brackets: the leftmost
    // glyph of "(ب)" read right to left is an opening bracket facing the letter.
    TextStyle s = Style();
    s.size = 48;
    auto drawn = Render("(ب)", s);
    auto open = Render("(", s), close = Render(")", s);
    ASSERT_FALSE(drawn->empty());
    int w = std::min(open->width, close->width);
    auto left = Columns(*drawn, w);
    EXPECT_LT(Distance(left, Columns(*open, w)), Distance(left, Columns(*close, w)));
}

}  // namespace
