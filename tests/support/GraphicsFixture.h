#pragma once
// The engine with the renderer started on the offscreen driver, the screen back at its default
// size before and after each test.
#include <gtest/gtest.h>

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
};

}  // namespace testing_support
