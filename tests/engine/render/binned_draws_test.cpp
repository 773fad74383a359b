// On the software rasteriser a frame that covers the screen several times over is drawn in
// parts, the driver waited for after each frame buffer's worth of pixels, so that it never holds
// the whole frame's binned draws at once; the picture is the same, and a frame that draws less
// never waits. The buffer the quads stream through stays under the heap's mapping bound, so
// that the driver's storage for it, made anew each time it is orphaned, is not mapped afresh.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphicsFixture.h"
#include "engine/platform/HeapTrim.h"
#include "engine/platform/RasterThreads.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;

namespace {

class BinnedDrawsTest : public testing_support::GraphicsTest {};

TEST_F(BinnedDrawsTest, AFrameCoveringTheScreenManyTimesIsWaitedForInPartsAndLooksTheSame) {
    if (!platform::RasterThreads().software) GTEST_SKIP() << "not drawn by the software rasteriser";
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    struct Case {
        const char* what;
        float ground;   // the opaque ground's share of the screen, from its bottom
        int layers;     // translucent layers over it, each of `share` of the screen
        float share;
        int fewestWaits, mostWaits;
    };
    const Case cases[] = {
        {"less than a screen's worth: a ground and small squares", 0.75f, 0, 0, 0, 0},
        {"a panel opening over a menu: four whole-screen layers", 1, 4, 1, 2, 3},
        {"ten half-screen layers", 1, 10, 0.5f, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int source = Draw2D::Get().AddSource([&](Draw2D& d) {
            d.FillRect({0, 0, w, h * c.ground}, Color(0.1f, 0.2f, 0.3f, 1));
            // Square and rounded in turn, so that each layer is a draw of its own.
            const Color layer(0.9f, 0.6f, 0.1f, 0.25f);
            for (int i = 0; i < c.layers; ++i)
                if (i % 2) d.RoundedRect({0, 0, w, h * c.share}, 8, layer, i + 1);
                else d.FillRect({0, 0, w, h * c.share}, layer, i + 1);
            for (int i = 0; i < 8; ++i) d.FillRect({10.0f + 30 * i, 10, 20, 20}, Color(0.2f, 0.9f, 0.4f, 1), 100);
        });
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn());
        const int waits = Graphics::lastFrameStats().binWaits;
        EXPECT_GE(waits, c.fewestWaits);
        EXPECT_LE(waits, c.mostWaits);
        // The layers' blend at a pixel they all cover (the bottom row's middle), over the ground.
        Image img = Graphics::ReadFrame();
        const uint8_t* px = img.at(img.width / 2, img.height - 2);
        float want[3] = {0.1f, 0.2f, 0.3f};
        const float over[3] = {0.9f, 0.6f, 0.1f};
        for (int i = 0; i < c.layers; ++i)
            for (int k = 0; k < 3; ++k) want[k] = over[k] * 0.25f + want[k] * 0.75f;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], want[k] * 255, 1.5 + 0.5 * c.layers) << k;  // 8-bit rounding at each layer
        Draw2D::Get().RemoveSource(source);
    }
}

TEST_F(BinnedDrawsTest, TheQuadStreamStaysUnderTheHeapsMappingBound) {
    int source = Draw2D::Get().AddSource([](Draw2D& d) {
        for (int i = 0; i < 200; ++i) d.Circle({20.0f + 3 * i, 40.0f + 5 * i}, 12, Color(0.2f, 0.4f, 0.9f, 0.9f), i);
    });
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, gfx::S().streamVbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_GT(size, 0);
    EXPECT_LT(static_cast<size_t>(size), platform::kMappedBlockBytes);
    Draw2D::Get().RemoveSource(source);
}

}  // namespace
