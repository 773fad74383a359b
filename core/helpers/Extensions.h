#pragma once
// Text and picture helpers.
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::ui {
class RectTransform;
}

// A rectangle in screen pixels with y counted from the top of the screen.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Extensions {
public:
    // The rectangle's place on the screen, scaled by the transform's overall scale.
    static ScreenRect getWorldRect(const engine::ui::RectTransform& rt);
    // English ordinal suffix of n: "st", "nd", "rd" or "th".
    static std::string ToOrdinal(int n);
    // Breaks the text into lines of at most `width` characters at spaces; every word keeps a
    // trailing space.
    static std::string WrapText(const std::string& text, int width);
    // Composes every later picture over the first with the "over" rule and returns the first.
    // Pictures must have the same size; a different one is skipped.
    static engine::render::Image& AlphaBlend(std::vector<engine::render::Image>& layers);
};
