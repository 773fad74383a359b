/*
 * Checks the rich text parser in two tables: one turns strings with colour tags into a list of
 * text spans with their colours, the other reads single colour values. Both compare against
 * literal results, so a new rule for tags or colour names needs only a new row. Malformed markup
 * is never an error here: it comes back as ordinary text in the colour around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/text/RichText.h"

namespace {

using engine::Color;
using engine::text::ParseColor;
using engine::text::ParseRichText;

// A colour that no row names, so a span that took the base colour can't be mistaken for one
// coloured by a tag.
const Color kBase = Color::Rgb(0x123456);

// One input with the spans it must give, in order. An empty list means no span at all, not one
// span with empty text.
struct Case {
    const char* name;
    std::string input;
    std::vector<std::pair<std::string, Color>> spans;
};

TEST(RichText, SplitsTextIntoColouredSpans) {
    const Color red = Color::Rgb(0xff0000), white = Color::White(), blue = Color::Rgb(0x0000ff);
    // A closing tag pairs with the nearest open one before it. In
    // "<color=red>a<color=blue>b</color>" the close belongs to blue, so red stays unpaired and its
    // tag is printed. Neighbours that end up with equal colours join, even when one was written as
    // a name and the other as hex.
    const std::vector<Case> cases = {
        {"plain", "hello", {{"hello", kBase}}},
        {"empty", "", {}},
        {"named", "a<color=red>b</color>c", {{"a", kBase}, {"b", red}, {"c", kBase}}},
        {"name in any case", "<color=White>3</color>/5", {{"3", white}, {"/5", kBase}}},
        {"hex rgb", "<color=#0000FF>x</color>", {{"x", blue}}},
        {"hex rgba", "<color=#DE4D4EFF>Bob</color>\n", {{"Bob", Color::Rgba(0xDE4D4EFF)}, {"\n", kBase}}},
        {"hex with alpha", "<color=#ff000080>x</color>", {{"x", Color::Rgba(0xff000080)}}},
        {"quoted value", "<color=\"red\">x</color>", {{"x", red}}},
        {"nested", "<color=red>a<color=blue>b</color>c</color>d", {{"a", red}, {"b", blue}, {"c", red}, {"d", kBase}}},
        {"log prefix", " <color=orange>[DEBUG]</color>: ", {{" ", kBase}, {"[DEBUG]", Color::Rgb(0xffa500)}, {": ", kBase}}},
        {"same colour merges", "<color=red>a</color><color=#FF0000>b</color>", {{"ab", red}}},
        {"empty span vanishes", "a<color=red></color>b", {{"ab", kBase}}},
        {"unknown name is text", "<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        {"bad hex is text", "<color=#12345G>x</color>", {{"<color=#12345G>x</color>", kBase}}},
        {"short hex is text", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", kBase}}},
        {"no value is text", "<color=>x</color>", {{"<color=>x</color>", kBase}}},
        {"unclosed open is text", "<color=red>x", {{"<color=red>x", kBase}}},
        {"stray close is text", "x</color>y", {{"x</color>y", kBase}}},
        {"no closing bracket", "a<color=red", {{"a<color=red", kBase}}},
        {"bracket inside tag", "<color=<color=red>x</color>", {{"<color=", kBase}, {"x", red}}},
        {"other tags are text", "<b>x</b> <size=3>y</size>", {{"<b>x</b> <size=3>y</size>", kBase}}},
        {"inner unclosed open", "<color=red>a<color=blue>b</color>", {{"<color=red>a", kBase}, {"b", blue}}},
        {"lone brackets", "1 < 2 > 0 <>", {{"1 < 2 > 0 <>", kBase}}},
    };
    for (const Case& c : cases) {
        auto spans = ParseRichText(c.input, kBase);
        // Must stop the test on a mismatch, since the loop below indexes the expected spans by the
        // parsed count.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].first) << c.name << " span " << i;
            EXPECT_EQ(spans[i].color, c.spans[i].second) << c.name << " span " << i;
        }
    }
}

// A value is a known name in any case, or # with exactly six or eight hex digits. Anything else,
// even a name with a space before it, gives no colour.
TEST(RichText, ReadsColourValues) {
    const std::vector<std::pair<std::string, std::optional<Color>>> cases = {
        {"red", Color::Rgb(0xff0000)},     {"RED", Color::Rgb(0xff0000)},
        {"grey", Color::Rgb(0x808080)},    {"darkblue", Color::Rgb(0x0000a0)},
        {"#00ff00", Color::Rgb(0x00ff00)}, {"#00FF0000", Color::Rgba(0x00ff0000)},
        {"", std::nullopt},                {"#", std::nullopt},
        {"#1234567", std::nullopt},        {"reddish", std::nullopt},
        {"#xyzxyz", std::nullopt},         {" red", std::nullopt},
    };
    for (auto& [text, expected] : cases) EXPECT_EQ(ParseColor(text), expected) << text;
}

}  // namespace
