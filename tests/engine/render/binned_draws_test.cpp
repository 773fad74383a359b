// On the software rasteriser a frame that covers the screen several times over is drawn in
// parts, the driver waited for after each frame buffer's worth of pixels, so that it never holds
// the whole frame's binned draws at once; the picture is the same, and a frame that draws less
// never waits. The buffer the quads stream through stays under the heap's mapping bound, so
// that the driver's storage for it, made anew each time it is orphaned, is not mapped afresh;
// and a drawn frame writes it from its start again once the driver has finished the frames
// before, so that it is not orphaned at all while each frame's quads fit in it.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(BinnedDrawsTest, EachDrawnFrameWritesTheQuadStreamFromItsStart) {
    int frame = 0;
    int source = Draw2D::Get().AddSource([&frame](Draw2D& d) {
        // A square that moves a pixel a frame, so that every frame is drawn.
        for (int i = 0; i < 40; ++i) d.FillRect({10.0f + frame, 10.0f + 6 * i, 4, 4}, Color(0.9f, 0.3f, 0.1f, 1), i);
    });
    size_t most = 0;  // the most one frame wrote
    for (frame = 0; frame <= 30; ++frame) {
        const size_t before = gfx::S().streamHead;
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << frame;
        const size_t head = gfx::S().streamHead;
        ASSERT_GT(head, 0u);
        most = std::max(most, head > before ? head - before : head);
        // Written after the frames' quads before, it would hold 30 frames' worth by the end.
        EXPECT_LE(head, most) << frame;
    }
    // The quads read by the last frame are its own: its square is at its place, the last one's gone.
    Image img = Graphics::ReadFrame();
    const float sx = static_cast<float>(img.width) / Screen::width(), sy = static_cast<float>(img.height) / Screen::height();
    const int x = static_cast<int>((10 + 30 + 2) * sx), y = img.height - 1 - static_cast<int>(12 * sy);
    EXPECT_GT(img.at(x, y)[0], 200) << "the last frame's square";
    EXPECT_LT(img.at(static_cast<int>((10 + 30 - 1) * sx), y)[0], 50) << "where the frame before's square began";
    Draw2D::Get().RemoveSource(source);
}

}  // namespace
