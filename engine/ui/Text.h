#pragma once
// A label: text with alignment, size, colour, wrapping and <color=...> tags; its preferred
// width and height feed layout groups and content fitters.
#include <memory>
#include <string>

#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiChanges.h"

namespace engine::render {
struct Image;
class Texture;
}  // namespace engine::render

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string&& t) {
        if (t == text_) return;
        text_ = std::move(t);
        TextChanged();
    }
    // Compared before it is copied: a text set again each frame as it was costs no copy.
    void setText(const std::string& t) {
        if (t == text_) return;
        text_ = t;
        TextChanged();
    }
    void setText(const char* t) { setText(std::string(t)); }

    // What a label's size depends on marks its layouts when set (see LayoutSetting).
    LayoutSetting<std::string> font{"minijz"};  // family name; the text service maps it to an installed font
    LayoutSetting<int> fontSize = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    LayoutSetting<bool> richText = true;
    LayoutSetting<HorizontalWrapMode> horizontalOverflow = HorizontalWrapMode::Wrap;
    LayoutSetting<VerticalWrapMode> verticalOverflow = VerticalWrapMode::Truncate;
    LayoutSetting<float> lineSpacing = 1.0f;
    LayoutSetting<bool> shadow = false;   // soft shadow under the letters
    // Left and right alignment follow the text's direction: a right-to-left line aligned left
    // starts at the right edge.
    bool naturalAlignment = false;
    // Above 0: a text wider on one line than the label's box is drawn at the largest size that
    // fits, down to this size (a long name in a short card).
    LayoutSetting<int> minFontSize = 0;

    // Size of the whole text on one line (width) and wrapped to the current width (height).
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(DrawContext& ctx) override;
    // Its rectangle, or where its picture goes when the text may overflow it, with its shadow.
    bool PaintBounds(Rect& out) const override;

    // The text laid out with a style. The label keeps its last few layouts (drawing, preferred
    // width and height ask with different boxes), so asking again with the same text and style
    // costs a comparison instead of a text-cache lookup.
    const text::Layout& Measured(const text::TextStyle& style) const;
    // The style it is drawn with now: its box, the size it shrank to and the window's resolution
    // (its look's: worked out again only where what it comes from changed).
    const text::TextStyle& DrawnStyle() const { return CurrentLook().style; }
    // The size at which `style` (its box, before shadow) holds the text whole (see StyleOf),
    // remembered for the last two boxes asked.
    int FittedSize(const text::TextStyle& style) const;

private:
    // The drawn style worked out from the label's text, settings, box and the window's resolution.
    text::TextStyle WorkOutStyle() const;
    void TextChanged() {
        ++textVersion_;
        MarkUiLayoutChanged();
    }
    // What the label's picture is worked out from (its text, style, colours, box and the window's
    // resolution), the style worked out, and where the picture lies in the label's own space:
    // while none of the first changes (the label only moves, as in a scrolled list) the label is
    // drawn again without its style being fitted and its layout looked up again.
    struct Look {
        // What the look is worked out from (and its font's name, kept apart so that a frame's check
        // copies no string).
        struct From {
            uint64_t textVersion = 0, fontsVersion = 0;
            int fontSize = 0, minFontSize = 0;
            TextAnchor alignment = TextAnchor::UpperLeft;
            bool rich = false, natural = false, shadow = false;
            HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
            VerticalWrapMode vertical = VerticalWrapMode::Truncate;
            float lineSpacing = 0, rasterScale = 0;
            Color color, tint;
            Rect rect;
            bool operator==(const From&) const = default;
        };
        bool valid = false;
        From from;
        std::string font;
        text::TextStyle style;
        Vec2 localCentre{0, 0}, imageSize{0, 0};  // the picture's centre and size in the label's space
    };
    // The look as it stands now, worked out again where what it comes from changed.
    const Look& CurrentLook() const;
    // Where the label's picture goes: the centre and size of the picture on the screen. False
    // when there is nothing to draw.
    bool Place(Vec2& centre, Vec2& size) const;
    mutable Look look_;
    // Where the text service keeps the picture of the look: emptied whenever the look is worked
    // out again, so a label that only moves finds its picture without the service's lookup.
    mutable text::PicturePlace picture_;
    struct Measurement {
        uint64_t textVersion = 0;  // 0: empty slot
        uint64_t fontsVersion = 0;
        text::TextStyle style;
        text::Layout layout;
    };
    std::string text_;
    uint64_t textVersion_ = 1;
    mutable Measurement measured_[3];
    mutable unsigned nextMeasured_ = 0;
    struct Fit {
        uint64_t textVersion = 0, fontsVersion = 0;
        text::TextStyle style;
        int size = 0;
    };
    mutable Fit fitted_[2];
    mutable unsigned nextFit_ = 0;
    // The last picture and its texture: kept so an unchanged label is uploaded once.
    std::shared_ptr<const render::Image> image_;
    std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
