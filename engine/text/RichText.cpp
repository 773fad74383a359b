/*
 * Turns colour markup into spans in three passes: cut the text into tokens, match closing tags to
 * opening ones, then walk the tokens with a stack of colours. Matching comes before the walk
 * because an opening tag is markup only if a closing one follows later, and otherwise has to
 * appear as text. Tokens are views into the caller's characters, so nothing is copied until the
 * spans are built.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::text {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string_view raw;  // the source characters, shown as text when the tag stays unpaired
    Color color;
    bool paired = false;
};

// Reads a tag starting at s[0] == '<'; returns its length, or 0 when it is not a colour tag.
size_t ReadTag(std::string_view s, Token& out) {
    size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = s.substr(1, close - 1);
    // In "a < b <color=red>" the first '<' reaches as far as the '>' of the real tag. Refusing it
    // here lets the scan go on by one character and find that tag.
    if (inner.find('<') != std::string_view::npos) return 0;
    if (EqualsNoCase(inner, "/color")) {
        out = {Token::Close, s.substr(0, close + 1), {}};
        return close + 1;
    }
    constexpr std::string_view kOpen = "color=";
    if (inner.size() <= kOpen.size() || !EqualsNoCase(inner.substr(0, kOpen.size()), kOpen)) return 0;
    std::string_view value = inner.substr(kOpen.size());
    // Only a matching pair of quotes is taken off; a lone or mismatched quote stays and makes
    // ParseColor fail.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    auto color = ParseColor(value);
    if (!color) return 0;
    out = {Token::Open, s.substr(0, close + 1), *color};
    return close + 1;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t value = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            // Eight digits fill the 32 bits exactly, which is why the length is checked before the
            // loop.
            value = value << 4 | static_cast<uint32_t>(d);
        }
        return hex.size() == 6 ? Color::Rgb(value) : Color::Rgba(value);
    }
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 23> kNames{{
        {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a},
        {"cyan", 0x00ffff}, {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
        {"grey", 0x808080}, {"gray", 0x808080}, {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
        {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0},
        {"teal", 0x008080}, {"white", 0xffffff}, {"yellow", 0xffff00},
    }};
    for (auto& [name, rgb] : kNames)
        if (EqualsNoCase(name, v)) return Color::Rgb(rgb);
    return std::nullopt;
}

std::vector<Span> ParseRichText(std::string_view s, Color base) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    for (size_t i = 0; i < s.size();) {
        Token tag{Token::Text, {}, {}};
        size_t len = s[i] == '<' ? ReadTag(s.substr(i), tag) : 0;
        if (len == 0) {
            // textStart stays where it is, so a '<' that opens no tag becomes part of the text
            // around it.
            ++i;
            continue;
        }
        if (i > textStart) tokens.push_back({Token::Text, s.substr(textStart, i - textStart), {}});
        tokens.push_back(tag);
        i += len;
        textStart = i;
    }
    if (textStart < s.size()) tokens.push_back({Token::Text, s.substr(textStart), {}});

    // Pair each closing tag with the nearest open one before it; the rest show as text.
    std::vector<size_t> open;
    // In "<color=red>a<color=blue>b</color>" the closing tag pairs with blue. Red stays unpaired,
    // so the result is "<color=red>a" in the base colour and "b" in blue.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) open.push_back(i);
        if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[open.back()].paired = tokens[i].paired = true;
            open.pop_back();
        }
    }

    std::vector<Span> spans;
    // The base colour is never popped: only paired closing tags pop, and each comes after the
    // opening tag that pushed its colour.
    std::vector<Color> stack{base};
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        // Text that continues in the same colour joins the last span, so a stray tag shown as text
        // does not split its surroundings.
        if (!spans.empty() && spans.back().color == stack.back())
            spans.back().text.append(text);
        else
            spans.push_back({std::string(text), stack.back()});
    };
    for (auto& t : tokens) {
        if (t.kind == Token::Text || !t.paired)
            append(t.raw);
        else if (t.kind == Token::Open)
            stack.push_back(t.color);
        else
            stack.pop_back();
    }
    return spans;
}

}  // namespace engine::text
