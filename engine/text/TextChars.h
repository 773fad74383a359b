/*
 * Converts between UTF-8 bytes and code points, and sorts code points into classes by fixed ranges
 * and short lists. The functions keep no state, so they can be called in any order. The classes
 * overlap: U+3000 is both a space and CJK, and a full-width comma is both CJK and closing
 * punctuation, so the order in which a caller tests them matters.
 */
#pragma once
// Inside the text module: UTF-8 in and out, and the classes of characters that line breaking,
// direction and fonts look at.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace engine::text::detail {

// Picks the shortest form by value. U+4F60 takes three bytes: the top 4 bits give E4, the middle 6
// give BD and the low 6 give A0.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at s[i], advancing i; a malformed sequence reads as U+FFFD.
inline char32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Needs i < s.size(). At least one byte is consumed even on bad input, so a decoding loop
    // always moves on.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (extra < 0 || (b >= 0xF5)) return 0xFFFD;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed; the next call reads it as a new
        // character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as E0 80 80, which would decode to 0, below the three-byte
    // minimum 0x800. Surrogates are refused too.
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

inline bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0; }
inline bool IsMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x64B && c <= 0x65F) ||
           c == 0x670 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}
inline bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// No line starts with these...
inline bool IsClosingPunct(char32_t c) {
    static constexpr char32_t k[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）', U'》', U'」', U'』', U'】',
                                     U'〕', U'〉', U'”', U'’', U'…', U'］', U'｝', U'％', U'．', U',', U'.', U';',
                                     U':', U'!', U'?', U')', U']', U'}', U'%'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}
// ...and none ends with these.
inline bool IsOpeningPunct(char32_t c) {
    static constexpr char32_t k[] = {U'（', U'《', U'「', U'『', U'【', U'〔', U'〈', U'“', U'‘', U'［', U'｛'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}
// Arabic-Indic digits (U+0660 to U+0669, U+06F0 to U+06F9) are left out because numbers read left
// to right even inside Arabic text.
inline bool IsRtl(char32_t c) {
    return (c >= 0x590 && c <= 0x5FF) || (c >= 0x600 && c <= 0x6FF && !(c >= 0x660 && c <= 0x669) &&
                                          !(c >= 0x6F0 && c <= 0x6F9)) ||
           (c >= 0x750 && c <= 0x77F) || (c >= 0x8A0 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}
// What remains of IsRtl without the Hebrew blocks, so those digits are not Arabic here either.
inline bool IsArabic(char32_t c) { return IsRtl(c) && !(c >= 0x590 && c <= 0x5FF) && !(c >= 0xFB1D && c <= 0xFB4F); }
// Marks that steer the direction of a text and draw nothing.
inline bool IsDirectionMark(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace engine::text::detail
