#pragma once
// An RGBA8 picture in memory (top row first): what text rasterising, generated art and
// screenshots hand to the renderer or to PNG files.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, straight (not premultiplied) alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace engine::render
