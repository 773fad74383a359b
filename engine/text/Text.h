#pragma once
// Laying out and rasterising label texts. Sizes and positions are logical pixels; the box is the
// label's rectangle (width/height 0 = as large as the text needs). Results are cached: asking
// again for an unchanged text and style costs a lookup and returns the same image. Main thread
// only; no window is needed.
//
//   engine::text::TextStyle style{.family = "Arial", .size = 32, .width = 400};
//   auto layout = engine::text::Measure("Hello <color=red>world</color>", style);
//   engine::render::ImagePtr image = engine::text::Render("Hello ...", style);
//   // draw `image` at box top-left + (layout.imageX, layout.imageY), layout.imageWidth wide
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine::text {

enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Shadow {
    bool enabled = false;
    Vec2 offset{2, 2};       // logical pixels, +y downwards
    float blur = 2;          // radius in logical pixels
    Color color{0, 0, 0, 0.5f};
};

struct TextStyle {
    std::string family;      // "" = the default family
    int size = 28;           // em size in logical pixels
    Color color = Color::White();  // untagged text; <color> spans replace it
    Align align = Align::UpperLeft;
    float width = 0;         // box width; with `wrap`, lines break to fit it
    float height = 0;        // box height, for vertical alignment and `truncate`
    bool wrap = true;        // false: lines break only at '\n' and may run past the box
    bool truncate = false;   // drop lines that do not fit wholly inside the box height
    float lineSpacing = 1;   // multiple of the font's line height
    bool rich = true;        // read <color> tags; false shows them as typed
    // Left and right alignment follow each paragraph's direction: a right-to-left line (Arabic)
    // aligned left starts at the right edge, and one aligned right at the left edge.
    bool natural = false;
    Shadow shadow;
    float scale = 1;         // rasterise at this many pixels per logical pixel (layout stays logical)
    bool operator==(const TextStyle&) const;
};

// A stretch of a line in one font, colour and direction.
struct LinePiece {
    size_t begin = 0, end = 0;  // byte range in Layout::plain
    float x = 0, width = 0;     // relative to the box's left
    bool rtl = false;           // its letters run right to left
};

struct LineBox {
    float x = 0, y = 0, width = 0, height = 0;  // relative to the box's top-left
    size_t begin = 0, end = 0;                   // byte range of the line in Layout::plain
    bool rtl = false;                            // its paragraph reads right to left
    std::vector<LinePiece> pieces;               // in display order, left to right
};

struct Layout {
    float width = 0, height = 0;  // extent of the laid-out lines
    float preferredWidth = 0;     // widest line with breaks only at '\n' (ignores the box width)
    float preferredHeight = 0;    // height of the lines wrapped at the box width
    int droppedLines = 0;         // lines `truncate` left out, as they did not fit the box height
    int brokenWords = 0;          // words wider than the box on their own, broken across lines
    std::vector<LineBox> lines;
    std::string plain;            // the text without tags
    // Where Render's image sits relative to the box's top-left, and its size in logical pixels
    // (the image has `scale` times as many pixels); it covers glyphs and shadow.
    float imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
};

Layout Measure(const std::string& utf8, const TextStyle& style);

// The largest size from style.size down to `smallest` at which the text, laid out in the
// style's box, breaks no word, leaves out no line and runs no line past the box's bottom (by more
// than a quarter of the size); style.size when it fits as asked or does
// not fit even at `smallest` (a large number or a long word shrinks instead of losing its end).
int FitSize(const std::string& utf8, const TextStyle& style, int smallest);

// White glyphs multiplied by each run's colour, straight alpha. An empty text, or one with no
// visible glyph, gives an empty image (never null).
render::ImagePtr Render(const std::string& utf8, const TextStyle& style);

// Where a picture Render gave lies in the text service's keeping, held by whoever asks for the same
// text in the same style frame after frame (a label that only moves): Render with a held place
// finds the picture without building and hashing its key, and counts as asking for it (it stays
// as long as it would have). The holder empties it (Reset) whenever the text or style it asked
// with changes; a place whose picture the service let go is filled again by a lookup.
class PicturePlace {
public:
    void Reset() { spot_.reset(); }
    bool held() const { return spot_ != nullptr; }

private:
    friend render::ImagePtr Render(const std::string&, const TextStyle&, PicturePlace&);
    std::shared_ptr<void> spot_;
};
render::ImagePtr Render(const std::string& utf8, const TextStyle& style, PicturePlace& place);

// Cached images follow what the screen shows: an image not asked for in the last kKeepFrames
// frames (of Time::frameCount) is dropped, and past the byte limit the least recently asked go
// first, though never one asked for in the current frame (a screen that shows more than the limit
// keeps what it shows). Layouts (of Measure and Render) age out after kKeepFrames frames too.
inline constexpr int64_t kKeepFrames = 60;
inline constexpr size_t kDefaultCacheLimit = 16u << 20;
// Of images not asked for in this frame or the last, at most kLeftBytes stay (the least recently
// asked go first), so a label whose text changes every frame holds no second of its past pictures.
inline constexpr size_t kLeftBytes = 2u << 20;
// A font face opened at a size no text asked for in kFontKeepFrames frames is closed (each face
// at each size holds 100 to 250 KB): sizes a shrink-to-fit label passes through while its number
// counts up, or a size one panel used once, would otherwise stay open for the whole run.
inline constexpr int64_t kFontKeepFrames = 600;
struct CacheStats {
    size_t images = 0, bytes = 0, layouts = 0;
    size_t hits = 0, misses = 0;  // image lookups
};
CacheStats GetCacheStats();
void SetCacheLimit(size_t bytes);
void ClearCache();

}  // namespace engine::text
