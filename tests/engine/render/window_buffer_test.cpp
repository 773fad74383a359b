// Which windows keep the picture they were given between frames, so that a frame gives them only
// what it drew: the offscreen surface, and an X11 window drawn by the software rasteriser
// through GLX; a GPU's window, an EGL-made one, or any other video driver is given whole frames.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace {

using engine::render::gfx::WindowKeepsBuffer;

TEST(WindowBuffer, KeptOnlyWhereTheDriverLeavesItAsItWas) {
    struct Case {
        const char* driver;
        bool software, forcedEgl, keeps;
    } cases[] = {
        {"offscreen", true, false, true},  {"offscreen", false, false, true}, {"x11", true, false, true},
        {"x11", false, false, false},      {"x11", true, true, false},        {"wayland", true, false, false},
        {"kmsdrm", true, false, false},    {nullptr, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowKeepsBuffer(c.driver, c.software, c.forcedEgl), c.keeps)
            << (c.driver ? c.driver : "(none)") << " software " << c.software << " egl " << c.forcedEgl;
}

}  // namespace
