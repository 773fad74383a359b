// The base layer is made with the frame's buffers, from the first frame drawn and again at the
// new size after a resize, so a game never makes a buffer the frame's size late in its run; and a
// frame drawn over it after the resize still equals the same frame drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphicsFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;

namespace {

class BaseLayerTest : public testing_support::GraphicsTest {
protected:
    void TearDown() override {
        Graphics::Stop();
        GraphicsTest::TearDown();
    }
    // The base layer's colour buffer size, or 0 x 0 when there is none.
    static std::pair<int, int> BaseSize() {
        const gfx::State& s = gfx::S();
        if (!s.baseFbo || !s.baseColor) return {0, 0};
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, s.baseColor);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glBindTexture(GL_TEXTURE_2D, 0);
        return {w, h};
    }
};

TEST_F(BaseLayerTest, IsMadeWithTheFrameBuffersAndRemadeAtTheNewSizeAfterAResize) {
    // One small still square: nothing here asks for the base layer.
    int source = Draw2D::Get().AddSource([](Draw2D& d) { d.FillRect({10, 10, 40, 40}, Color(1, 0, 0, 1)); });
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    EXPECT_FALSE(Graphics::lastFrameStats().overBase);
    EXPECT_EQ(BaseSize(), std::make_pair(Screen::width(), Screen::height()));
    Draw2D::Get().RemoveSource(source);

    // Turned: the frame's buffers are remade at the new size, the base layer with them, and a
    // fade over a still screen, drawn over the new base layer, is the same picture as drawn whole.
    Screen::SetOrientation(Orientation::Landscape);
    float alpha = 0.1f;
    source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 1280, 720}, Color(0.9f, 0.8f, 0.2f, 1));
        for (int i = 0; i < 12; ++i) d.Circle({60.0f + 90 * i, 100.0f + 45 * i}, 40, Color(0.1f, 0.5f, 0.9f, 0.8f));
        d.FillRect({0, 0, 1280, 720}, Color(0.05f, 0.05f, 0.1f, alpha));
    });
    Frames(1);
    EXPECT_EQ(BaseSize(), std::make_pair(1280, 720));
    bool over = false;
    for (int frame = 0; frame < 4; ++frame) {
        alpha += 0.15f;
        Frames(1);
        over = over || Graphics::lastFrameStats().overBase;
        Image got = Graphics::ReadFrame();
        Graphics::DrawFrame();
        Image whole = Graphics::ReadFrame();
        ASSERT_EQ(got.pixels.size(), whole.pixels.size());
        EXPECT_TRUE(got.pixels == whole.pixels) << frame;
    }
    EXPECT_TRUE(over) << "the fade was never drawn over the base layer";
    Draw2D::Get().RemoveSource(source);
}

}  // namespace
