// Pictures of the no-limit mode for a person to look at: written only when GB_SHOTS_DIR names a
// folder (GB_SHOTS_DIR=/tmp/shots build/.../test_games_snake_blocks --gtest_filter=SnakeShots*).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SnakeFixture.h"
#include "engine/render/Graphics.h"

namespace {

using namespace snake_test;
using engine::Vec3;

class SnakeShots : public SnakeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SnakeShots, NoLimitModeWithATriggerBlockAndAWall) {
    const char* dir = std::getenv("GB_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "GB_SHOTS_DIR not set";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(engine::render::Graphics::Start({true, ""}));
    engine::l10n::SetCurrentLanguage(GetParam());
    Play();
    Frames(240);
    chain->CreateBalls(14);
    Frames(150);
    gc->setIsNoLimitMode(true);
    HoldCourse();
    ClearCourse();
    const Vec3 head = HeadAt();
    PutBlock({-4, head.y + 5, 0}, 25, true);
    PutBlock({0, head.y + 7, 0}, 12);
    PutBlock({4, head.y + 7, 0}, 7);
    Bar* wall = BarFactory::Instance()->CreateBar();
    wall->setHeight(4);
    wall->transform()->setPosition({-1 + 0.08f, head.y + 9, 0});
    BallItem* p = BallItemFactory::Instance()->CreateBallItem();
    p->setValue(4);
    p->transform()->setPosition({2, head.y + 10, 0});
    Frames(20);
    engine::render::Graphics::DrawFrame();
    EXPECT_TRUE(engine::render::Graphics::SaveScreenshot(std::string(dir) + "/snake_no_limit_" + GetParam() + ".png"));
    engine::render::Graphics::Stop();
}

INSTANTIATE_TEST_SUITE_P(Languages, SnakeShots, ::testing::Values("Chinese", "English"));

}  // namespace
