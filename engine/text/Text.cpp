/*
 * Lays out styled text, draws it into pictures and keeps both for later asks. A text and its style
 * make one key; under it the layout is found or built by Builder, and Rasterise then draws the
 * layout's runs with the shadow beneath them. Builder works in pixels at the scaled size and
 * divides by the scale for the numbers callers see. One cache serves the whole process and is
 * swept by frame number as asks come in. The cache and the settings on the fonts are shared
 * without a lock, so calls must not overlap.
 */
#include "engine/text/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/Bidi.h"
#include "engine/text/FontSet.h"
#include "engine/text/Fonts.h"
#include "engine/text/KeptByAsk.h"
#include "engine/text/RichText.h"
#include "engine/text/TextChars.h"

namespace engine::text {

// The shadow's details count here even when the shadow is off, while Key leaves them out then, so
// two unequal styles can share one kept layout.
bool TextStyle::operator==(const TextStyle& o) const {
    return family == o.family && size == o.size && color == o.color && align == o.align && width == o.width &&
           height == o.height && wrap == o.wrap && truncate == o.truncate && lineSpacing == o.lineSpacing &&
           rich == o.rich && natural == o.natural && shadow.enabled == o.shadow.enabled && shadow.offset == o.shadow.offset &&
           shadow.blur == o.shadow.blur && shadow.color == o.shadow.color && scale == o.scale;
}

namespace {

using namespace detail;  // the character classes (TextChars.h)

// ---- layout --------------------------------------------------------------------------------

struct Run {
    // Not owned. Kept layouts hold this pointer across frames, so GetBuilt lists the fonts of
    // their runs as held when it has unused ones closed.
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is drawn at (see AtSize)
    std::string utf8;
    Color color;
    bool rtl = false;
    bool arabic = false;
    bool blank = true;   // only spaces: takes room, draws nothing
    size_t begin = 0, end = 0;  // characters of the plain text
    int x = 0, top = 0;  // pixels, relative to the laid-out block
    int width = 0, height = 0;
};

// Largest picture side in pixels; longer texts are cut off rather than allocate without bound.
constexpr int kMaxImageSide = 8192;

// Shared by Measure and Render and not changed once built. The runs lie line by line in display
// order, blank ones included unless Clip removed them.
struct Built {
    Layout layout;                     // logical pixels
    std::vector<Run> runs;             // pixel positions relative to the box's top-left
    int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // union of the runs, pixels
};

// Direction and script are settings of the font itself and last until the next call, so this goes
// before each measuring and each drawing. Otherwise a run could be drawn with the settings of the
// one before and no longer match its measured width.
void Shape(TTF_Font* font, bool rtl, bool arabic) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rtl ? (arabic ? "Arab" : "Hebr") : "Zzzz");
}

// A text that cannot be measured counts as zero wide, so it takes no room instead of stopping the
// layout.
int TextWidth(TTF_Font* font, int px, const std::string& s, bool rtl, bool arabic) {
    if (s.empty()) return 0;
    Shape(font, rtl, arabic);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(AtSize(font, px), s.c_str(), &w, &h) != 0) return 0;
    return w;
}

class Builder {
public:
    // The style is held by reference and must outlive the builder. The order matters: the pixel
    // size selects the font chain, and Decode picks each character's font from that chain. A size
    // of 20 at scale 1.5 is laid out at 30 pixels; a scale that is zero, negative or not finite
    // counts as 1.
    Builder(const std::string& utf8, const TextStyle& style)
        : style_(style), scale_(style.scale > 0 && std::isfinite(style.scale) ? style.scale : 1.0f) {
        px_ = static_cast<int>(std::lround(std::clamp(static_cast<float>(style.size) * scale_, 1.0f, 2048.0f)));
        chain_ = &detail::FontChain(style.family, px_);
        Decode(utf8);
    }

    // Goes over the lines twice: first to build the runs, set their heights and find the widest
    // line, then to place them sideways, since without a box width the alignment is measured
    // against that widest line. Call it once per builder, because lineRuns_ and brokenWords_ keep
    // adding up.
    Built Build() {
        Built out;
        out.layout.plain = plain_;
        // With no font there are no lines and the sizes stay unset by this code, but the plain
        // text is still handed back.
        if (chain_->empty()) return out;
        TTF_Font* main = AtSize((*chain_)[0], px_);
        const int lineSkip = TTF_FontLineSkip(main), ascent = TTF_FontAscent(main);
        const float spacing = std::isfinite(style_.lineSpacing) ? style_.lineSpacing : 1.0f;
        const float lineStep = lineSkip * spacing;
        const float boxW = BoxDimension(style_.width), boxH = BoxDimension(style_.height);
        const bool wrap = style_.wrap && boxW > 0;

        // The preferred width is that of the longest line without wrapping. The preferred height
        // counts the lines as they break in this box, before any is dropped.
        float preferred = 0;
        for (auto& [b, e] : Lines(false, 0)) preferred = std::max(preferred, static_cast<float>(LineWidth(b, e)));
        auto ranges = wrap ? Lines(true, boxW) : Lines(false, 0);
        // The spacing applies between lines, not after the last one: three lines with a skip of 20
        // and a spacing of 1.5 take 2 * 30 + 20 = 80 pixels.
        auto heightOf = [&](size_t n) { return n == 0 ? 0.0f : (n - 1) * lineStep + lineSkip; };
        out.layout.preferredWidth = preferred / scale_;
        out.layout.preferredHeight = heightOf(ranges.size()) / scale_;
        // Lines go from the end until the rest fits, with half a pixel of tolerance for rounding.
        // Three lines of 80 pixels in a box of 60 lose one, as two take 50. A box lower than a
        // single line loses them all.
        if (style_.truncate && boxH > 0)
            while (!ranges.empty() && heightOf(ranges.size()) > boxH + 0.5f) {
                ranges.pop_back();
                ++out.layout.droppedLines;
            }
        out.layout.brokenWords = brokenWords_;

        const float blockH = heightOf(ranges.size());
        // The alignments count row by row through a grid of three by three: value 5 gives row 1
        // and column 2, which is middle right. Reordering the enumeration would break this.
        const int row = static_cast<int>(style_.align) / 3, col = static_cast<int>(style_.align) % 3;
        // Without a box height the block is measured against itself, so each of the three rows
        // starts at 0. A block taller than its box gets a negative top when centred or set to the
        // bottom.
        const float refH = boxH > 0 ? boxH : blockH;
        const float top = row == 0 ? 0 : row == 1 ? std::floor((refH - blockH) / 2) : refH - blockH;
        float maxW = 0;
        bool any = false;
        for (size_t li = 0; li < ranges.size(); ++li) {
            auto [b, e] = ranges[li];
            std::vector<Run> runs = VisualRuns(b, e);
            int w = 0;
            for (auto& r : runs) w += r.width;
            maxW = std::max(maxW, static_cast<float>(w));
            int lineTop = static_cast<int>(std::lround(top + li * lineStep));
            int x = 0;
            for (auto& r : runs) {
                r.x = x;
                // Puts the fonts of a line on one baseline: beside a main ascent of 20, a font
                // with an ascent of 16 starts 4 pixels lower. AtSize is applied before the height
                // is read below, so both numbers belong to the same size.
                r.top = lineTop + ascent - TTF_FontAscent(AtSize(r.font, r.px));
                r.height = TTF_FontHeight(r.font);
                x += r.width;
            }
            LineBox box;
            box.y = lineTop;
            box.width = static_cast<float>(w);
            box.height = lineSkip;
            // For the empty line after a final '\n', b equals the number of characters. bytes_ and
            // rtl_ have one entry more than there are characters for this case.
            box.begin = bytes_[b];
            box.end = bytes_[e];
            box.rtl = rtl_[b];
            out.layout.lines.push_back(box);
            lineRuns_.push_back(std::move(runs));
            any = true;
        }
        const float refW = boxW > 0 ? boxW : maxW;
        int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (size_t li = 0; li < out.layout.lines.size(); ++li) {
            LineBox& box = out.layout.lines[li];
            // Natural alignment: a right-to-left line starts at the right.
            int lineCol = style_.natural && box.rtl && col != 1 ? 2 - col : col;
            // Centring rounds down to a whole pixel: a line of 50 in a width of 101 starts at 25.
            // A line wider than the box starts left of it when centred or right-aligned.
            float lx = lineCol == 0 ? 0 : lineCol == 1 ? std::floor((refW - box.width) / 2) : refW - box.width;
            box.x = lx;
            for (auto& r : lineRuns_[li]) {
                r.x += static_cast<int>(lx);
                // Pieces are recorded for blank runs too, so the line's boxes cover its spaces
                // although nothing is drawn there. This has to come before the run is moved away
                // below.
                box.pieces.push_back({bytes_[r.begin], bytes_[r.end], r.x / scale_, r.width / scale_, r.rtl});
                if (!r.blank) {
                    minX = std::min(minX, r.x), minY = std::min(minY, r.top);
                    maxX = std::max(maxX, r.x + r.width), maxY = std::max(maxY, r.top + r.height);
                }
                out.runs.push_back(std::move(r));
            }
            box.x /= scale_, box.y /= scale_, box.width /= scale_, box.height /= scale_;
        }
        out.layout.width = maxW / scale_;
        out.layout.height = blockH / scale_;
        // A text of spaces alone never moves the ink bounds, so the test fails, the ink size stays
        // 0 and Rasterise gives an empty picture.
        if (any && minX < maxX) {
            out.inkX = minX, out.inkY = minY, out.inkW = maxX - minX, out.inkH = maxY - minY;
            int pad0x = 0, pad0y = 0, pad1x = 0, pad1y = 0;
            if (style_.shadow.enabled) ShadowPads(pad0x, pad0y, pad1x, pad1y);
            // The shadow's margins count towards the limit: margins of 3 and 5 leave 8184 pixels
            // for the glyphs.
            const int limitW = kMaxImageSide - pad0x - pad1x, limitH = kMaxImageSide - pad0y - pad1y;
            if (out.inkW > limitW || out.inkH > limitH) {
                Clip(out.runs, minX + limitW, minY + limitH);
                out.inkW = std::min(out.inkW, limitW), out.inkH = std::min(out.inkH, limitH);
            }
            out.layout.imageX = (out.inkX - pad0x) / scale_;
            out.layout.imageY = (out.inkY - pad0y) / scale_;
            out.layout.imageWidth = (out.inkW + pad0x + pad1x) / scale_;
            out.layout.imageHeight = (out.inkH + pad0y + pad1y) / scale_;
        }
        return out;
    }

    // Keeps a huge text's picture to a size a texture can have: what lies past the right or
    // bottom edge is not drawn.
    static void Clip(std::vector<Run>& runs, int right, int bottom) {
        static bool warned = false;
        if (!warned) LogWarning("text: a text too large for one picture is cut off");
        warned = true;
        // Blank runs can go because their pieces are already in the layout. A run that only partly
        // passes the bottom stays whole here; DrawRun skips the rows outside the picture.
        std::erase_if(runs, [&](const Run& r) { return r.blank || r.x >= right || r.top >= bottom; });
        for (Run& r : runs) {
            if (r.x + r.width <= right) continue;
            Shape(r.font, r.rtl, r.arabic);
            int extent = 0, count = 0;
            // If measuring fails the run is emptied, which keeps the picture within its limit at
            // the price of that run.
            if (TTF_MeasureUTF8(AtSize(r.font, r.px), r.utf8.c_str(), right - r.x, &extent, &count) != 0) count = 0;
            size_t bytes = 0;
            // The count is in characters but the string is cut in bytes, so the kept part is
            // decoded to find its end. Three characters of "héllo" are four bytes, and cutting at
            // three would lose the first 'l'.
            for (int k = 0; k < count && bytes < r.utf8.size(); ++k) {
                size_t i = bytes;
                DecodeUtf8(r.utf8, i);
                bytes = i;
            }
            r.utf8.resize(bytes);
            r.width = TextWidth(r.font, r.px, r.utf8, r.rtl, r.arabic);
        }
    }

    // Extra pixels around the glyphs that the shadow needs: before (left/top) and after.
    void ShadowPads(int& x0, int& y0, int& x1, int& y1) const { ShadowPadsFor(style_, scale_, x0, y0, x1, y1); }

    // Build and Rasterise both take their margins from here, since the image position in the
    // layout and the picture must agree. The blur reaches 2r to each side and the offset shifts
    // that: with r = 2 and dx = 3 the left needs 1 pixel and the right 7.
    static void ShadowPadsFor(const TextStyle& s, float scale, int& x0, int& y0, int& x1, int& y1) {
        int r = BlurRadius(s, scale);
        int dx = static_cast<int>(std::lround(std::clamp(s.shadow.offset.x, -64.0f, 64.0f) * scale));
        int dy = static_cast<int>(std::lround(std::clamp(s.shadow.offset.y, -64.0f, 64.0f) * scale));
        x0 = std::max(0, 2 * r - dx), y0 = std::max(0, 2 * r - dy);
        x1 = std::max(0, 2 * r + dx), y1 = std::max(0, 2 * r + dy);
    }
    static int BlurRadius(const TextStyle& s, float scale) {
        // Finiteness is tested first because clamp passes a NaN through, and rounding that to an
        // integer has no defined result.
        float b = std::isfinite(s.shadow.blur) ? std::clamp(s.shadow.blur, 0.0f, 32.0f) : 0.0f;
        return static_cast<int>(std::lround(b * scale / 2));  // two box passes of r ~ one blur of 2r
    }

private:
    // Zero stands for no limit on that side, which is also what a negative or non-finite size
    // comes to.
    float BoxDimension(float v) const { return std::isfinite(v) && v > 0 ? v * scale_ : 0; }

    // Fills the arrays that run in step, one entry per character kept. Offsets refer to plain_,
    // which is written anew from the decoded characters, and not to the input, whose tags and
    // control characters are gone. Tabs become spaces, and '\n' is the only control character that
    // survives.
    void Decode(const std::string& utf8) {
        std::vector<Span> spans;
        if (style_.rich)
            spans = ParseRichText(utf8, style_.color);
        else
            spans.push_back({utf8, style_.color});
        for (size_t si = 0; si < spans.size(); ++si) {
            std::string_view s = spans[si].text;
            colors_.push_back(spans[si].color);
            for (size_t i = 0; i < s.size();) {
                char32_t c = DecodeUtf8(s, i);
                if (c == '\t') c = ' ';
                if (c == '\r' || (c < 0x20 && c != '\n') || c == 0x7F) continue;
                bytes_.push_back(plain_.size());
                AppendUtf8(plain_, c);
                cps_.push_back(c);
                color_.push_back(static_cast<uint16_t>(colors_.size() - 1));
            }
        }
        bytes_.push_back(plain_.size());
        const size_t n = cps_.size();
        font_.resize(n);
        level_.resize(n);
        const std::vector<detail::Script> scripts = Scripts();
        for (size_t i = 0; i < n; ++i) {
            TTF_Font* prev = i > 0 ? fonts_[font_[i - 1]] : nullptr;
            // Runs break where the font changes, so a combining mark taken from another font would
            // be shaped apart from its letter. It follows the letter's font only if that font has
            // the glyph; a direction mark follows regardless.
            if ((IsMark(cps_[i]) && prev && TTF_GlyphIsProvided32(prev, cps_[i])) || (IsDirectionMark(cps_[i]) && prev)) {
                font_[i] = font_[i - 1];  // a mark stays in its letter's run
                continue;
            }
            const std::vector<TTF_Font*>& chain =
                scripts[i] == detail::Script::Common ? *chain_ : detail::FontChain(style_.family, px_, scripts[i]);
            // The chain is used at once and only the font pointer is kept, as the next character
            // may ask for another script's chain.
            TTF_Font* font = chain.empty() ? nullptr : chain[detail::PickFont(chain, cps_[i])];
            font_[i] = FontIndex(font);
        }
        ResolveLevels();
    }

    // Each character's script, a character of no script of its own (a digit, a space, a quote)
    // taking that of the letters before it in its paragraph, or else after it; a text of no
    // letters at all keeps the family's own face.
    std::vector<detail::Script> Scripts() const {
        using detail::Script;
        const size_t n = cps_.size();
        std::vector<Script> out(n);
        for (size_t i = 0; i < n; ++i) out[i] = detail::ScriptOf(cps_[i]);
        // Both passes stay within one paragraph. In a digit, a letter and another digit, the
        // forward pass gives the letter's script to the last digit and the backward pass gives it
        // to the first.
        for (size_t pb = 0; pb < n;) {
            size_t pe = pb;
            while (pe < n && cps_[pe] != '\n') ++pe;
            Script before = Script::Common;
            for (size_t i = pb; i < pe; ++i) {
                if (out[i] == Script::Common)
                    out[i] = before;
                else
                    before = out[i];
            }
            Script after = Script::Common;  // what is still Common here comes before the first letter
            for (size_t i = pe; i-- > pb;) {
                if (out[i] == Script::Common)
                    out[i] = after;
                else
                    after = out[i];
            }
            pb = pe + 1;
        }
        return out;
    }

    uint16_t FontIndex(TTF_Font* font) {
        // A missing font falls back to the first of the family's chain, so a character without a
        // glyph still belongs to a run that can be measured.
        if (!font) font = chain_->empty() ? nullptr : (*chain_)[0];
        auto it = std::find(fonts_.begin(), fonts_.end(), font);
        if (it != fonts_.end()) return static_cast<uint16_t>(it - fonts_.begin());
        fonts_.push_back(font);
        return static_cast<uint16_t>(fonts_.size() - 1);
    }

    // The Unicode bidirectional algorithm, paragraph by paragraph: each character's level and
    // each paragraph's direction (a line break takes its paragraph's).
    void ResolveLevels() {
        const size_t n = cps_.size();
        rtl_.assign(n + 1, 0);
        // The loop runs up to and including n, so an empty text and the empty paragraph after a
        // final '\n' get a direction too. For "ab\n" the second paragraph starts at 3 and sets
        // rtl_[3], which Build reads for the last line.
        for (size_t pb = 0; pb <= n;) {
            size_t pe = pb;
            while (pe < n && cps_[pe] != '\n') ++pe;
            bidi::Paragraph p = bidi::Resolve(std::u32string_view(cps_.data() + pb, pe - pb));
            std::copy(p.levels.begin(), p.levels.end(), level_.begin() + pb);
            for (size_t i = pb; i <= pe && i <= n; ++i) rtl_[i] = p.rtl;
            if (pe < n) level_[pe] = p.rtl ? 1 : 0;
            pb = pe + 1;
        }
    }

    // Logical runs of one font and direction over [b, e), measured.
    int RangeWidth(size_t b, size_t e) {
        int w = 0;
        for (size_t i = b; i < e;) {
            // Colour does not split a run here as it does in VisualRuns, and only the parity of
            // the level counts, since that decides the direction. The order of the runs is of no
            // matter to a sum.
            size_t j = i + 1;
            while (j < e && font_[j] == font_[i] && (level_[j] & 1) == (level_[i] & 1)) ++j;
            bool rtl = level_[i] & 1;
            w += TextWidth(fonts_[font_[i]], px_, plain_.substr(bytes_[i], bytes_[j] - bytes_[i]), rtl,
                           rtl && HasArabic(i, j));
            i = j;
        }
        return w;
    }
    bool HasArabic(size_t b, size_t e) const {
        for (size_t i = b; i < e; ++i)
            if (IsArabic(cps_[i])) return true;
        return false;
    }

    // Runs of one font, colour and level over [b, e) in display order, measured.
    std::vector<Run> VisualRuns(size_t b, size_t e) {
        std::vector<Run> runs;
        std::vector<uint8_t> levels;
        for (size_t i = b; i < e;) {
            size_t j = i + 1;
            while (j < e && font_[j] == font_[i] && color_[j] == color_[i] && level_[j] == level_[i]) ++j;
            Run r;
            r.font = fonts_[font_[i]];
            r.px = px_;
            r.utf8 = plain_.substr(bytes_[i], bytes_[j] - bytes_[i]);
            r.color = colors_[color_[i]];
            r.rtl = level_[i] & 1;
            r.arabic = r.rtl && HasArabic(i, j);
            r.begin = i;
            r.end = j;
            for (size_t k = i; k < j; ++k)
                if (!IsSpace(cps_[k])) r.blank = false;
            r.width = TextWidth(r.font, r.px, r.utf8, r.rtl, r.arabic);
            runs.push_back(std::move(r));
            levels.push_back(level_[i]);
            i = j;
        }
        // Reverse each stretch at or above every odd level, highest first.
        uint8_t top = 0, lowestOdd = 255;
        // For runs A B C with levels 1 2 2, level 2 first turns B C into C B, then level 1
        // reverses the whole to B C A. With no odd level lowestOdd stays 255, the loop below does
        // not run and the order is left as it was.
        for (uint8_t l : levels) {
            top = std::max(top, l);
            if (l & 1) lowestOdd = std::min(lowestOdd, l);
        }
        for (int l = top; l >= lowestOdd && l > 0; --l) {
            for (size_t i = 0; i < runs.size();) {
                if (levels[i] < l) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && levels[j] >= l) ++j;
                std::reverse(runs.begin() + i, runs.begin() + j);
                // The levels must move along with their runs, or the next lower level would look
                // for its stretches in the wrong places.
                std::reverse(levels.begin() + i, levels.begin() + j);
                i = j;
            }
        }
        return runs;
    }

    // Breaks the text into lines: at '\n' always; with `wrap`, also between words (Latin) or
    // characters (CJK) to keep each line within maxW, splitting a word that is wider on its own.
    std::vector<std::pair<size_t, size_t>> Lines(bool wrap, float maxW) {
        std::vector<std::pair<size_t, size_t>> lines;
        const size_t n = cps_.size();
        for (size_t pb = 0; pb <= n;) {
            size_t pe = pb;
            while (pe < n && cps_[pe] != '\n') ++pe;
            if (!wrap) {
                // The range leaves out the '\n' and any spaces before it, so trailing spaces do
                // not shift a centred or right-aligned line.
                lines.emplace_back(pb, TrimEnd(pb, pe));
            } else {
                WrapParagraph(pb, pe, maxW, lines);
            }
            if (pe >= n) break;
            pb = pe + 1;
        }
        // An empty text has no lines, though the loop above made one for it. A text of just "\n"
        // keeps two empty lines.
        if (n == 0) lines.clear();
        return lines;
    }

    size_t TrimEnd(size_t b, size_t e) const {
        while (e > b && IsSpace(cps_[e - 1])) --e;
        return e;
    }

    // Finds the end of the smallest piece that wrapping keeps together: one space, one CJK
    // character, or a word up to the next space, CJK character or opening punctuation. Opening
    // punctuation holds on to the character after it, and closing punctuation and marks join what
    // comes before, so a line does not begin with them.
    size_t AtomEnd(size_t i, size_t pe) const {
        if (IsSpace(cps_[i])) return i + 1;
        size_t j = i;
        if (IsCjk(cps_[i]) || IsOpeningPunct(cps_[i])) {
            while (j < pe && IsOpeningPunct(cps_[j])) ++j;
            if (j < pe && !IsSpace(cps_[j])) ++j;
        } else {
            while (j < pe && !IsSpace(cps_[j]) && !(IsCjk(cps_[j]) && !IsClosingPunct(cps_[j])) &&
                   !IsOpeningPunct(cps_[j]))
                ++j;
        }
        while (j < pe && (IsMark(cps_[j]) || IsClosingPunct(cps_[j]))) ++j;
        // At least one character is taken, because the loop in WrapParagraph moves on by this
        // result.
        return std::max(j, i + 1);
    }

    // Fills lines greedily. The width of spaces is held back in `spaces` and added only when more
    // text follows on the same line, so spaces at a break neither cause it nor belong to the line.
    void WrapParagraph(size_t pb, size_t pe, float maxW, std::vector<std::pair<size_t, size_t>>& lines) {
        size_t start = pb, contentEnd = pb;
        float width = 0, spaces = 0;
        bool any = false, wrapped = false;
        auto place = [&](size_t a, size_t b, float w) {
            // With a limit of 100, pieces of 40 and spaces of 5, two pieces reach 85 and the third
            // would make 130, so it starts a new line. The test on `any` lets the first piece in
            // whatever its width, which prevents empty lines; the small margin absorbs rounding in
            // the sums.
            if (any && width + spaces + w > maxW + 0.01f) {
                lines.emplace_back(start, contentEnd);
                start = contentEnd = a, width = spaces = 0, any = false, wrapped = true;
            }
            width += spaces + w, spaces = 0, contentEnd = b, any = true;
        };
        for (size_t i = pb; i < pe;) {
            size_t j = AtomEnd(i, pe);
            if (IsSpace(cps_[i])) {
                if (!any && wrapped)
                    start = contentEnd = j;
                else
                    spaces += RangeWidth(i, j);
            } else {
                float w = RangeWidth(i, j);
                // A word wider than a whole line is placed letter by letter, each with its marks,
                // and its first letters use up the room left on the current line. A single
                // character that is too wide cannot be split and is not counted as broken.
                if (w > maxW && j - i > 1) {
                    ++brokenWords_;
                    for (size_t k = i; k < j;) {
                        size_t m = k + 1;
                        while (m < j && IsMark(cps_[m])) ++m;
                        place(k, m, RangeWidth(k, m));
                        k = m;
                    }
                } else {
                    place(i, j, w);
                }
            }
            i = j;
        }
        // An empty paragraph, or one of spaces alone, still gives a line with nothing in it, so
        // blank lines keep their height.
        lines.emplace_back(start, any ? contentEnd : start);
    }

    // Measures through VisualRuns, so the preferred width comes from the same runs that Build
    // places and draws.
    int LineWidth(size_t b, size_t e) {
        int w = 0;
        for (auto& r : VisualRuns(b, e)) w += r.width;
        return w;
    }

    const TextStyle& style_;
    float scale_;
    int px_ = 0;
    // Points at the list FontChain returned and is not owned.
    const std::vector<TTF_Font*>* chain_;
    std::vector<TTF_Font*> fonts_;  // the faces the characters are drawn with; font_ indexes it
    std::string plain_;
    std::vector<char32_t> cps_;
    std::vector<size_t> bytes_;  // byte offset of each character in plain_, plus the end
    // Indexes into fonts_ and colors_, one of each per character, so comparing neighbours for a
    // run is a comparison of small numbers.
    std::vector<uint16_t> font_, color_;
    std::vector<uint8_t> level_;
    std::vector<uint8_t> rtl_;  // the direction of each character's paragraph, plus the end's
    std::vector<Color> colors_;
    std::vector<std::vector<Run>> lineRuns_;
    int brokenWords_ = 0;
};

// ---- rasterising ---------------------------------------------------------------------------

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Straight-alpha "source over destination" of one pixel; colour in 0..255, alpha in 0..1.
inline void BlendOver(uint8_t* d, float r, float g, float b, float a) {
    if (a <= 0) return;
    // An empty destination has no colour to mix in, and a full source hides what was there, so
    // both simply overwrite. This also keeps the division below away from an alpha sum of 0.
    if (d[3] == 0 || a >= 1) {
        d[0] = ToByte(r), d[1] = ToByte(g), d[2] = ToByte(b), d[3] = ToByte(a * 255);
        return;
    }
    // The old pixel counts only as far as the new one lets it through, and the sum is divided by
    // the resulting alpha because colours are stored unmultiplied. Red 255 at alpha 0.5 over
    // opaque black gives 127.5, stored as 128, and stays opaque.
    float da = d[3] * (1.0f / 255), keep = da * (1 - a), oa = a + keep;
    float inv = 1 / oa;
    d[0] = ToByte((r * a + d[0] * keep) * inv);
    d[1] = ToByte((g * a + d[1] * keep) * inv);
    d[2] = ToByte((b * a + d[2] * keep) * inv);
    d[3] = ToByte(oa * 255);
}

void DrawRun(const Run& run, render::Image& img, int ox, int oy) {
    Shape(run.font, run.rtl, run.arabic);
    // Drawn in white so that the surface's alpha is plain coverage; the run's own colour and alpha
    // are applied while blending.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(AtSize(run.font, run.px), run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return;
    // RGBA32 puts alpha in the fourth byte on either byte order, which the reading of row[x * 4 +
    // 3] relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    const float r = run.color.r * 255, g = run.color.g * 255, b = run.color.b * 255;
    const float alpha = std::clamp(run.color.a, 0.0f, 1.0f) * (1.0f / 255);
    for (int y = 0; y < s->h; ++y) {
        int iy = oy + run.top + y;
        if (iy < 0 || iy >= img.height) continue;
        // Rows are found by the pitch, as a surface may pad them beyond four bytes per pixel.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        // Limits the columns to the picture: a run starting at -3 is read from its fourth column
        // on.
        int x0 = std::max(0, -(ox + run.x)), x1 = std::min(s->w, img.width - (ox + run.x));
        for (int x = x0; x < x1; ++x)
            if (uint8_t cover = row[x * 4 + 3]) BlendOver(img.at(ox + run.x + x, iy), r, g, b, cover * alpha);
    }
    SDL_FreeSurface(s);
}

// Box filter of radius r along rows (step 1) or columns (step w) of an alpha plane.
void BoxPass(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool rows) {
    // Keeps a running sum of the window, so the cost does not grow with the radius. What lies
    // outside the plane counts as 0 and the divisor stays 2r + 1: with r = 1 the row 0 3 0 becomes
    // 1 1 1. src and dst must be different planes, since values behind the writing position are
    // read again.
    const int len = rows ? w : h, lines = rows ? h : w;
    const size_t step = rows ? 1 : static_cast<size_t>(w), lineStep = rows ? static_cast<size_t>(w) : 1;
    const float norm = 1.0f / (2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        const float* s = src.data() + line * lineStep;
        float* d = dst.data() + line * lineStep;
        float sum = 0;
        for (int k = 0; k <= std::min(r, len - 1); ++k) sum += s[k * step];
        for (int k = 0; k < len; ++k) {
            d[k * step] = sum * norm;
            if (k - r >= 0) sum -= s[(k - r) * step];
            if (k + r + 1 < len) sum += s[(k + r + 1) * step];
        }
    }
}

void SoftBlur(std::vector<float>& a, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<float> tmp(a.size());
    // Each round ends with the result back in `a`. Two rounds of radius r spread the alpha by 2r,
    // which is the room ShadowPadsFor sets aside.
    for (int i = 0; i < 2; ++i) {
        BoxPass(a, tmp, w, h, r, true);
        BoxPass(tmp, a, w, h, r, false);
    }
}

render::ImagePtr Rasterise(const Built& built, const TextStyle& style) {
    auto img = std::make_shared<render::Image>();
    // A text with nothing to draw gives an empty image, not a null pointer.
    if (built.inkW <= 0 || built.inkH <= 0) return img;
    const float scale = style.scale > 0 && std::isfinite(style.scale) ? style.scale : 1.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (style.shadow.enabled) Builder::ShadowPadsFor(style, scale, x0, y0, x1, y1);
    // The glyphs get a picture of their own, because the shadow is made from their finished alpha
    // and yet has to lie under them.
    render::Image glyphs(built.inkW + x0 + x1, built.inkH + y0 + y1);
    for (const Run& r : built.runs)
        if (!r.blank) DrawRun(r, glyphs, x0 - built.inkX, y0 - built.inkY);
    if (!style.shadow.enabled) {
        *img = std::move(glyphs);
        return img;
    }
    const int w = glyphs.width, h = glyphs.height;
    const int dx = static_cast<int>(std::lround(std::clamp(style.shadow.offset.x, -64.0f, 64.0f) * scale));
    const int dy = static_cast<int>(std::lround(std::clamp(style.shadow.offset.y, -64.0f, 64.0f) * scale));
    std::vector<float> alpha(static_cast<size_t>(w) * h, 0);
    // Shifts the glyphs' alpha by the offset while reading only inside the picture. For a width of
    // 10, dx = 3 fills columns 3 to 9 from 0 to 6, and dx = -3 fills 0 to 6 from 3 to 9.
    // Translucent text casts a fainter shadow, as its own alpha is what is copied.
    for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
        for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x)
            alpha[static_cast<size_t>(y) * w + x] = glyphs.at(x - dx, y - dy)[3] * (1.0f / 255);
    SoftBlur(alpha, w, h, Builder::BlurRadius(style, scale));
    render::Image out(w, h);
    const Color& sc = style.shadow.color;
    const float sr = sc.r * 255, sg = sc.g * 255, sb = sc.b * 255, sa = std::clamp(sc.a, 0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = out.at(x, y);
            BlendOver(d, sr, sg, sb, alpha[static_cast<size_t>(y) * w + x] * sa);
            const uint8_t* g = glyphs.at(x, y);
            if (g[3]) BlendOver(d, g[0], g[1], g[2], g[3] * (1.0f / 255));
        }
    *img = std::move(out);
    return img;
}

// ---- cache ---------------------------------------------------------------------------------

// Pictures and layouts are kept for what the screen shows: one not asked for in kKeepFrames frames
// goes, and past the byte limit the least recently asked go first, never one asked for in this frame.
struct Cache {
    detail::Lru<std::shared_ptr<const Built>> layouts;
    detail::Lru<render::ImagePtr> images;
    size_t limit = kDefaultCacheLimit;
    size_t hits = 0, misses = 0;
    // Layouts and pictures have separate marks because Measure sweeps only the layouts. A mark of
    // -1 matches no counted frame, so the first ask sweeps.
    int64_t sweptFrame = -1, layoutsSweptFrame = -1, fontsSweptFrame = 0;
    static constexpr size_t kLayoutBytes = 8u << 20;
};

Cache& C() {
    static Cache cache;
    return cache;
}

template <class T>
void Put(std::string& key, const T& v) {
    // Appends the raw bytes, so a type fits only if equal values have equal bytes. Floats that
    // compare equal but differ in bits, such as 0 and -0, merely give two entries.
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Each field of TextStyle that affects the result must be added here, or two styles would share
// one picture. The family's length goes before its name so that the name cannot run into the
// fields after it; the text comes last and needs no length. A changed registry version makes
// earlier keys miss.
std::string Key(const std::string& utf8, const TextStyle& s) {
    std::string key;
    key.reserve(utf8.size() + s.family.size() + 96);
    Put(key, detail::RegistryVersion());
    Put(key, s.family.size());
    key += s.family;
    Put(key, s.size);
    Put(key, s.color);
    Put(key, s.align);
    Put(key, s.width);
    Put(key, s.height);
    Put(key, s.wrap);
    Put(key, s.truncate);
    Put(key, s.lineSpacing);
    Put(key, s.rich);
    Put(key, s.natural);
    Put(key, s.shadow.enabled);
    if (s.shadow.enabled) {
        Put(key, s.shadow.offset);
        Put(key, s.shadow.blur);
        Put(key, s.shadow.color);
    }
    Put(key, s.scale);
    key += utf8;
    return key;
}

// The sweep comes before the lookup and before a Builder exists, so no layout in the making holds
// a font that is being closed.
std::shared_ptr<const Built> GetBuilt(const std::string& key, const std::string& utf8, const TextStyle& style) {
    Cache& c = C();
    const int64_t frame = Time::frameCount();
    // Layouts age out like pictures: texts that change all the time (a score, a countdown) would
    // otherwise each keep theirs until the byte limit, long after the screen stopped showing them.
    if (frame != c.layoutsSweptFrame) {
        c.layoutsSweptFrame = frame;
        c.layouts.DropOlderThan(frame - kKeepFrames);
        // If the frame count has gone back, the mark follows it; otherwise the fonts would wait
        // until the count caught up.
        if (frame < c.fontsSweptFrame) c.fontsSweptFrame = frame;
        if (frame - c.fontsSweptFrame >= kFontKeepFrames) {
            c.fontsSweptFrame = frame;
            std::vector<TTF_Font*> held;
            c.layouts.ForEach([&](const std::shared_ptr<const Built>& b) {
                for (const Run& run : b->runs) held.push_back(run.font);
            });
            detail::CloseFontsUnused(frame - kFontKeepFrames, held);
        }
    }
    if (auto* found = c.layouts.Find(key, frame)) return *found;
    auto built = std::make_shared<const Built>(Builder(utf8, style).Build());
    // An estimate in bytes: the plain text counts twice because the runs hold copies of its parts.
    size_t cost = sizeof(Built) + key.size() + built->layout.plain.size() * 2 +
                  built->layout.lines.size() * sizeof(LineBox) + built->runs.size() * (sizeof(Run) + 16);
    c.layouts.Put(key, built, cost, frame);
    // Done after Put, so the new layout counts towards the limit. It cannot be dropped itself,
    // being from this frame, and the total may stay over the limit while one frame needs that
    // much.
    c.layouts.Shrink(Cache::kLayoutBytes, frame);
    return built;
}

}  // namespace

Layout Measure(const std::string& utf8, const TextStyle& style) {
    return GetBuilt(Key(utf8, style), utf8, style)->layout;
}

namespace {
// The pictures' sweep, once a frame before the first is asked for.
void SweepImages(Cache& c, int64_t frame) {
    // The sweep runs before this frame's asks, so pictures still on the screen carry the previous
    // frame's number. In frame 100 those from 99 are spared, and those from 98 and earlier share
    // kLeftBytes.
    if (frame == c.sweptFrame) return;
    c.sweptFrame = frame;
    c.images.DropOlderThan(frame - kKeepFrames);
    // A label that counts (a score, a bonus) asks for a new picture each frame: the ones it
    // showed before are not kept for their full time, nor their textures with them.
    c.images.ShrinkOlderThan(frame - 1, kLeftBytes);
}
}  // namespace

render::ImagePtr Render(const std::string& utf8, const TextStyle& style) {
    Cache& c = C();
    const int64_t frame = Time::frameCount();
    SweepImages(c, frame);
    std::string key = Key(utf8, style);
    if (auto* found = c.images.Find(key, frame)) {
        ++c.hits;
        return *found;
    }
    ++c.misses;
    // The layout is found under the same key, so after an earlier Measure, or when only the
    // picture was dropped, just the drawing is done again.
    render::ImagePtr img = Rasterise(*GetBuilt(key, utf8, style), style);
    // The added 64 gives even an empty picture a cost, so such entries count towards the limit
    // too.
    c.images.Put(key, img, img->pixels.size() + 64, frame);
    c.images.Shrink(c.limit, frame);
    return img;
}

render::ImagePtr Render(const std::string& utf8, const TextStyle& style, PicturePlace& place) {
    Cache& c = C();
    const int64_t frame = Time::frameCount();
    SweepImages(c, frame);
    // A place skips building the key, and neither the text nor the style is compared with it. One
    // filled for another text gives that text's picture, so the caller has to use a place for one
    // text and style at a time.
    if (place.spot_) {
        if (auto* found = c.images.FindAt(place.spot_, frame)) {
            ++c.hits;
            return *found;
        }
        place.spot_.reset();
    }
    render::ImagePtr img = Render(utf8, style);
    // Render leaves its entry at the front whether it was found or added, and shrinking spares
    // entries of this frame, so the front is that entry. No other ask may come between the two
    // calls.
    place.spot_ = c.images.FrontPlace();  // the entry just asked for or put
    return img;
}

// Gives the largest size from `smallest` to the style's own at which nothing is cut. If even the
// smallest is cut, the style's size comes back unchanged. Probing builds and keeps layouts but
// draws no picture.
int FitSize(const std::string& utf8, const TextStyle& style, int smallest) {
    // Cut: a word broken, a line left out, or lines running a quarter line past the box's bottom.
    auto cut = [&](const TextStyle& s) {
        // The reference stays valid after the returned pointer is gone because the cache still
        // holds the layout: what was asked for in this frame is not dropped.
        const Layout& l = GetBuilt(Key(utf8, s), utf8, s)->layout;
        return l.droppedLines > 0 || l.brokenWords > 0 ||
               (s.height > 0 && !l.lines.empty() && l.lines.back().y + l.lines.back().height > s.height + 0.25f * s.size);
    };
    smallest = std::min(style.size, smallest);
    if (style.size <= smallest || !cut(style)) return style.size;
    TextStyle probe = style;
    probe.size = smallest;
    if (cut(probe)) return style.size;
    // From 10 to 20 with 14 the largest that fits, it tries 15, 12, 13 and 14, ending with lo at
    // 14 and hi at 15. This relies on larger sizes being cut once a smaller one is.
    int lo = smallest, hi = style.size;  // fits at lo, cut at hi
    while (hi - lo > 1) {
        probe.size = (lo + hi) / 2;
        (cut(probe) ? hi : lo) = probe.size;
    }
    return lo;
}

CacheStats GetCacheStats() {
    Cache& c = C();
    // Hits and misses count asks for pictures only; Measure and FitSize do not change them.
    return {c.images.size(), c.images.total(), c.layouts.size(), c.hits, c.misses};
}

void SetCacheLimit(size_t bytes) {
    C().limit = bytes;
    // Applies the new limit at once, except to pictures asked for in this frame, which stay even
    // if they exceed it.
    C().images.Shrink(bytes, Time::frameCount());
}

void ClearCache() {
    // Clearing also marks the held places as gone, so the next Render with one builds its picture
    // anew. Pictures callers still hold live on through their own pointers, and the byte limit
    // stays as set.
    C().layouts.Clear();
    C().images.Clear();
    C().hits = C().misses = 0;
    C().sweptFrame = C().layoutsSweptFrame = -1;
    C().fontsSweptFrame = 0;
}

}  // namespace engine::text
