/*
 * Puts text from reading order into the order it has on screen, using FriBidi. Resolve finds the
 * paragraph's direction and a level for each character, DisplayOrder turns the levels into a list
 * of indexes, and Shown picks the mirrored form of a sign. DisplayText chains the three for each
 * line of a UTF-8 text. Levels belong to whole paragraphs, so a paragraph is resolved before any
 * part of it is ordered.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace engine::text::bidi {

Paragraph Resolve(std::u32string_view text) {
    Paragraph p;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    // Filled before the early returns, so there is a level for each character even then; zero
    // means left to right.
    p.levels.assign(text.size(), 0);
    if (n == 0) return p;
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    // The bracket lookup takes the character types as input, so they have to be found first.
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character; left to right without one
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
        return p;  // cannot happen for valid input; left to right then
    p.rtl = FRIBIDI_IS_RTL(direction);
    // The Unicode algorithm keeps levels at 126 or below, so they fit in a byte.
    for (size_t i = 0; i < text.size(); ++i) p.levels[i] = static_cast<uint8_t>(levels[i]);
    return p;
}

std::vector<size_t> DisplayOrder(const Paragraph& p, size_t begin, size_t end) {
    end = std::min(end, p.levels.size());
    std::vector<size_t> order;
    for (size_t i = begin; i < end; ++i) order.push_back(i);
    // Without an odd level lowestOdd stays 255, the loop below doesn't run and the order is left
    // as it was.
    uint8_t top = 0, lowestOdd = 255;
    for (size_t i = begin; i < end; ++i) {
        top = std::max(top, p.levels[i]);
        if (p.levels[i] & 1) lowestOdd = std::min(lowestOdd, p.levels[i]);
    }
    // Levels 0 1 1 2 2 show the effect. At level 2 the last two turn, giving 0 1 2 4 3. At level 1
    // the last four turn, giving 0 3 4 2 1. The level 2 pair, turned twice, reads left to right
    // again inside the right-to-left stretch.
    for (int l = top; l >= lowestOdd && l > 0; --l)
        for (size_t i = 0; i < order.size();) {
            if (p.levels[order[i]] < l) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && p.levels[order[j]] >= l) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    return order;
}

char32_t Shown(char32_t c, uint8_t level) {
    FriBidiChar mirrored = c;
    if ((level & 1) && fribidi_get_mirror_char(c, &mirrored)) return mirrored;
    return c;
}

std::string DisplayText(const std::string& utf8) {
    std::string out;
    size_t start = 0;
    // The end itself is a valid start: a text ending in a line break has one more, empty line, and
    // an empty text makes one pass.
    while (start <= utf8.size()) {
        size_t nl = utf8.find('\n', start);
        std::string_view line(utf8.data() + start, (nl == std::string::npos ? utf8.size() : nl) - start);
        // A line never decodes to more characters than it has bytes.
        std::vector<FriBidiChar> chars(line.size() + 1);
        auto n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()),
                                            chars.data());
        std::u32string text(chars.begin(), chars.begin() + n);
        Paragraph p = Resolve(text);
        std::u32string shown;
        for (size_t i : DisplayOrder(p, 0, text.size())) shown += Shown(text[i], p.levels[i]);
        // Four bytes is the most a character takes in UTF-8, and one more holds the closing zero.
        std::vector<char> bytes(shown.size() * 4 + 1);
        auto len = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, reinterpret_cast<const FriBidiChar*>(shown.data()),
                                              static_cast<FriBidiStrIndex>(shown.size()), bytes.data());
        out.append(bytes.data(), len);
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace engine::text::bidi
