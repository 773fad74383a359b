// The no-limit mode with a trigger block, numbered blocks, a wall and a ball: every text the
// camera draws is readable and clear of the other pieces, in each language. Its picture for a
// person to look at is written when GB_SHOTS_DIR names a folder
// (GB_SHOTS_DIR=/tmp/shots build/.../test_games_snake_blocks --gtest_filter=*SnakeShots*).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SnakeFixture.h"
#include "engine/render/Graphics.h"
#include "engine/ui/TextFit.h"

namespace {

using namespace snake_test;
using engine::Vec3;

class SnakeShots : public SnakeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SnakeShots, NoLimitModeWithATriggerBlockAndAWall) {
    const char* dir = std::getenv("GB_SHOTS_DIR");
    if (dir) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(engine::render::Graphics::Start({true, ""}));
    }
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
    for (const engine::ui::UnfitLabel& u : engine::ui::FindUnfitWorldTexts())
        ADD_FAILURE() << u.path << " \"" << u.text << "\": " << engine::ui::UnfitNames(u.reasons);
    if (!dir) return;
    engine::render::Graphics::DrawFrame();
    EXPECT_TRUE(engine::render::Graphics::SaveScreenshot(std::string(dir) + "/snake_no_limit_" + GetParam() + ".png"));
    engine::render::Graphics::Stop();
}

INSTANTIATE_TEST_SUITE_P(Languages, SnakeShots, ::testing::Values("Chinese", "English", "Vietnamese"));

}  // namespace
