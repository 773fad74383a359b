#include "engine/ui/TextBackend.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Rough advance of one code point until the text service measures for us.
float Advance(char32_t c, float size) {
    if (c >= 0x2E80) return size;           // CJK and other wide scripts
    if (c == ' ') return size * 0.3f;
    return size * 0.55f;
}

std::u32string Plain(const std::string& s, bool rich) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos && (s.compare(i, 7, "<color=") == 0 || s.compare(i, 8, "</color>") == 0)) {
                i = close + 1;
                continue;
            }
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

Vec2 MeasureLabel(const Text& t, float wrapWidth) {
    float size = static_cast<float>(t.fontSize);
    float lineH = size * 1.2f * t.lineSpacing;
    std::u32string s = Plain(t.text(), t.richText);
    if (s.empty()) return {0, 0};
    float widest = 0, x = 0;
    int lines = 1;
    for (char32_t c : s) {
        if (c == '\n') { widest = std::max(widest, x); x = 0; ++lines; continue; }
        float a = Advance(c, size);
        if (wrapWidth > 0 && x + a > wrapWidth && x > 0) { widest = std::max(widest, x); x = 0; ++lines; }
        x += a;
    }
    widest = std::max(widest, x);
    return {widest, lines * lineH};
}

}  // namespace engine::ui
