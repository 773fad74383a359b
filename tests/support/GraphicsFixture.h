#pragma once
// The engine with the renderer started on the offscreen driver, the screen back at its default
// size before and after each test.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "EngineFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace testing_support {

class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::render::Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(engine::render::Graphics::Start({true, ""})) << "no GL context";
    }
    void TearDown() override {
        engine::render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    // Bytes of the frame just drawn that differ from the same frame drawn again whole.
    static size_t DifferFromWhole() {
        engine::render::Image got = engine::render::Graphics::ReadFrame();
        engine::render::Graphics::DrawFrame();
        engine::render::Image want = engine::render::Graphics::ReadFrame();
        if (got.pixels.size() != want.pixels.size()) return SIZE_MAX;
        size_t differ = 0;
        for (size_t i = 0; i < got.pixels.size(); ++i) differ += got.pixels[i] != want.pixels[i];
        return differ;
    }
};

}  // namespace testing_support
