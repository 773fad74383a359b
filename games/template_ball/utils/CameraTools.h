#pragma once
// The world rectangle the main orthographic camera sees, which both template ball games lay
// their walls and boards out in.
#include "engine/math/Math.h"

namespace Brevan::Utils {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

class CameraTools {
public:
    // Height = 2 x the orthographic size, width = height x the aspect, centred on the camera;
    // an empty rectangle when there is no main camera.
    static ScreenRect GetScreenRect();
    // Where the pointer is in the world as the main camera sees it (z 0; the origin without a
    // camera).
    static engine::Vec3 PointerWorld();
};

}  // namespace Brevan::Utils
