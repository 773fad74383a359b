/*
 * Converts a widget's transform to a top-down screen rectangle, picks English ordinal endings,
 * wraps text at spaces and flattens a stack of pictures. The functions don't depend on each other,
 * and only AlphaBlend changes what it is given: it writes its result into the first picture of the
 * caller's list.
 */
#include "core/helpers/Extensions.h"

#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

ScreenRect Extensions::getWorldRect(const engine::ui::RectTransform& rt) {
    engine::Vec3 scale = rt.lossyScale();
    engine::Vec3 pos = rt.position();
    ScreenRect r;
    r.width = rt.rect().width * scale.x;
    r.height = rt.rect().height * scale.y;
    r.x = pos.x - r.width * rt.pivot().x;
    // World y grows upwards, so the flip gives the pivot's distance from the top: screen height
    // 1280, position 1000 and a rect 100 high with pivot 0.5 give 280 - 50 = 230.
    r.y = (static_cast<float>(engine::render::Screen::height()) - pos.y) - r.height * (1 - rt.pivot().y);
    return r;
}

std::string Extensions::ToOrdinal(int n) {
    int h = n % 100;  // negative for negative n, so those all end in "th"
    // Checked before the last digit: 111 leaves 11 and gets "th", while 121 leaves 21 and gets
    // "st".
    if (h == 11 || h == 12 || h == 13) return "th";
    switch (n % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

namespace {
// Characters, not bytes, of a UTF-8 text.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

std::string Extensions::WrapText(const std::string& text, int width) {
    std::string result, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t sp = text.find(' ', start);
        std::string word = text.substr(start, sp == std::string::npos ? std::string::npos : sp - start);
        // The line's trailing space counts too: at width 10, "hello " plus "world" makes 11, so
        // the break goes in first.
        if (static_cast<int>(CharCount(line) + CharCount(word)) > width) {
            result += line + "\n";
            line.clear();
        }
        line += word + " ";
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    if (!line.empty()) result += line;
    return result;
}

engine::render::Image& Extensions::AlphaBlend(std::vector<engine::render::Image>& layers) {
    // One object shared by every call with an empty list.
    static engine::render::Image empty;
    if (layers.empty()) return empty;
    engine::render::Image& base = layers[0];
    for (size_t k = 1; k < layers.size(); ++k) {
        const engine::render::Image& top = layers[k];
        if (top.pixels.size() != base.pixels.size()) {
            DebugUtil::Error("AlphaBlend: pictures of different sizes");
            continue;
        }
        for (size_t i = 0; i + 3 < base.pixels.size(); i += 4) {
            float at = top.pixels[i + 3] / 255.0f, ab = base.pixels[i + 3] / 255.0f;
            // White at alpha 0.2 over opaque black gives a = 1 and c = 0.2, stored as 51.
            float a = at + ab * (1 - at);
            for (int ch = 0; ch < 3; ++ch) {
                float ct = top.pixels[i + ch] / 255.0f, cb = base.pixels[i + ch] / 255.0f;
                // Fully transparent result: no colour to keep (and no division by zero).
                float c = a > 0 ? (ct * at + cb * ab * (1 - at)) / a : 0.0f;
                base.pixels[i + ch] = static_cast<uint8_t>(std::lround(c * 255.0f));
            }
            base.pixels[i + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return base;
}
