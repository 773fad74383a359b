#pragma once
// The Unicode bidirectional algorithm (GNU FriBidi) for label texts: each paragraph's direction
// and the embedding level of each of its characters, from which a line is put in display order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text::bidi {

struct Paragraph {
    bool rtl = false;             // the paragraph's direction: that of its first strong character
    std::vector<uint8_t> levels;  // per character; odd levels run right to left
};

// One paragraph: a text without line breaks.
Paragraph Resolve(std::u32string_view text);

// The characters [begin, end) of a resolved paragraph in display order, left to right: each
// stretch at or above an odd level turned round, highest levels first.
std::vector<size_t> DisplayOrder(const Paragraph& p, size_t begin, size_t end);

// The character drawn for c at `level`: at an odd level a bracket or other paired sign faces the
// other way ("(" is drawn as ")").
char32_t Shown(char32_t c, uint8_t level);

// A UTF-8 text as it reads on the screen from left to right, each paragraph (line of the text)
// a line of the result and brackets turned; for tests and logs.
std::string DisplayText(const std::string& utf8);

}  // namespace engine::text::bidi
