#pragma once
// A label: text with alignment, size, colour, wrapping and <color=...> tags; its preferred
// width and height feed layout groups and content fitters.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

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
    void setText(std::string t) { text_ = std::move(t); }

    std::string font = "minijz";   // family name; the text service maps it to an installed font
    int fontSize = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool shadow = false;   // soft shadow under the letters

    // Size of the whole text on one line (width) and wrapped to the current width (height).
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(DrawContext& ctx) override;

private:
    std::string text_;
    // The last picture and its texture: kept so an unchanged label is uploaded once.
    std::shared_ptr<const render::Image> image_;
    std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
