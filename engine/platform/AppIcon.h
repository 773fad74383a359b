#pragma once
// The app's icon, drawn by our own code: a rounded square in the hall's purple to blue holding
// four game tiles. The window shows it, and the build writes it for the desktop's icon theme, as
// pixels at any size and as a scalable picture of the same shapes.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AppIcon {
public:
    // The shapes are laid out on a square of this many units; a picture of n pixels scales them.
    static constexpr int kUnits = 64;

    // The icon `size` pixels square (1 to 4096; anything else gives none): straight-alpha RGBA,
    // four bytes a pixel, rows from the top, edges smoothed over one pixel.
    static std::vector<uint8_t> Pixels(int size);
    // The same picture as an SVG document over a kUnits view box.
    static std::string Svg();
};

}  // namespace engine
