#pragma once
// Text and picture helpers.
#include <string>
#include <vector>

#include "engine/render/Image.h"

class Extensions {
public:
    // English ordinal suffix of n: "st", "nd", "rd" or "th".
    static std::string ToOrdinal(int n);
    // Breaks the text into lines of at most `width` characters at spaces; every word keeps a
    // trailing space.
    static std::string WrapText(const std::string& text, int width);
    // Composes every later picture over the first with the "over" rule and returns the first.
    // Pictures must have the same size; a different one is skipped.
    static engine::render::Image& AlphaBlend(std::vector<engine::render::Image>& layers);
};
