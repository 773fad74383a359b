#pragma once
// Colour markup in label texts: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> ... </color>.
// Tags nest; a tag that does not parse or has no partner is kept as visible text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine::text {

struct Span {
    std::string text;  // UTF-8, tags removed
    Color color;
};

// Splits markup into spans of one colour each; untagged text takes `base`. Adjacent spans
// always differ in colour; an empty input gives no spans.
std::vector<Span> ParseRichText(std::string_view utf8, Color base);

// A colour name (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray, lightblue,
// lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow; any case)
// or #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine::text
