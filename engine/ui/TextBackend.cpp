/*
 * Translates a label's settings into the style the text service lays out, choosing a font size
 * that suits the box. StyleOf and Text call each other: StyleOf measures and fits through the
 * label's small caches, and those caches call back to FitSize here on a miss.
 */
#include "engine/ui/TextBackend.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

int FitSize(const Text& t, const text::TextStyle& s) {
    return text::FitSize(t.text(), s, std::max(kSmallestFitSize, t.minFontSize.get()));
}

text::TextStyle StyleOf(const Text& t, Vec2 box, float rasterScale) {
    text::TextStyle s;
    s.family = t.font;
    s.size = t.fontSize;
    Color c = t.color();
    s.color = Color(c.r, c.g, c.b, 1);  // alpha is applied when drawing, so fades cost nothing
    // Relies on TextAnchor and text::Align listing their values in the same order.
    s.align = static_cast<text::Align>(static_cast<int>(t.alignment));
    s.width = box.x;
    s.height = box.y;
    s.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = t.verticalOverflow == VerticalWrapMode::Truncate && box.y > 0;
    s.lineSpacing = t.lineSpacing;
    s.rich = t.richText;
    s.natural = t.naturalAlignment;
    s.scale = rasterScale;
    // Shrinks by the one-line width first. Size 40 measuring 160 in a box of 100 tries 25 next;
    // each pass drops at least one size, stopping at minFontSize or after four passes.
    if (t.minFontSize > 0 && t.minFontSize < t.fontSize && box.x > 0 && !t.text().empty()) {
        text::TextStyle one = s;
        one.width = 0;
        one.height = 0;
        one.wrap = false;
        one.truncate = false;
        for (int i = 0; i < 4 && s.size > t.minFontSize; ++i) {
            one.size = s.size;
            float w = t.Measured(one).preferredWidth;
            if (w <= box.x) break;
            // Glyph widths do not scale exactly with the size: step down and measure again.
            s.size = std::max(t.minFontSize.get(), std::min(s.size - 1, static_cast<int>(s.size * box.x / w)));
        }
    }
    // Done before the shadow is added, so the remembered fit does not depend on it.
    if (box.x > 0 && (s.wrap || s.truncate) && !t.text().empty()) s.size = t.FittedSize(s);
    if (t.shadow) {
        s.shadow.enabled = true;
        s.shadow.offset = {0, 2};
        s.shadow.blur = 3;
        s.shadow.color = theme::kTextShadow;
    }
    return s;
}

// The box height of 0 turns truncation off, so the full height is measured. A wrapWidth of 0 also
// skips both size fittings, giving the width at the full font size.
Vec2 MeasureLabel(const Text& t, float wrapWidth) {
    if (t.text().empty()) return {0, 0};
    const text::Layout& l = t.Measured(StyleOf(t, {wrapWidth, 0}));
    return {l.preferredWidth, l.preferredHeight};
}

}  // namespace engine::ui
