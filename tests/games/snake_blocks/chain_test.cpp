// The chain's plain maths: the trail, the layout along it, the hand-over to the next head and the
// drag-to-speed rule; the block colour ramp, the hue rule and the beat percent.
#include <gtest/gtest.h>

#include <vector>

#include "games/snake_blocks/BlockColorManager.h"
#include "games/snake_blocks/Cameras.h"
#include "games/snake_blocks/ChainTrail.h"
#include "games/snake_blocks/HSBColor.h"
#include "games/snake_blocks/UIPlayAgain.h"

namespace {

using namespace MiniGames::Snake2;
using engine::Color;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(ChainTrail, KeepsAPointEveryResolutionOfTravel) {
    std::vector<Vec3> points{{0, 0, 0}};
    chain::FollowHead(points, {0, 0, 0}, 0.1f);
    EXPECT_EQ(points.size(), 2u);  // a one-point trail gets its copy at once
    chain::FollowHead(points, {0, 0.05f, 0}, 0.1f);
    EXPECT_EQ(points.size(), 2u);
    chain::FollowHead(points, {0, 0.1f, 0}, 0.1f);
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[1], {0, 0.1f, 0});
    ExpectNear(points[0], {0, 0.1f, 0});
}

TEST(ChainTrail, LaysBallsAlongABentTrailAndLetsTheRestWait) {
    // Head at the top, the trail going down one unit, then right one unit.
    std::vector<Vec3> points{{0, 0, 0}, {0, -1, 0}, {1, -1, 0}};
    std::vector<Vec3> out(4, Vec3(9));
    chain::LayOut(points, 0.75f, 4, out);
    ExpectNear(out[0], Vec3(9));  // the head is not laid out
    ExpectNear(out[1], {0, -0.75f, 0});
    ExpectNear(out[2], {0.5f, -1, 0});  // round the bend: 0.25 down, 0.5 across
    ExpectNear(out[3], {1, -1, 0});     // the trail is too short: waits at its end
    EXPECT_EQ(points.size(), 3u);

    // A longer trail is cut after the segment that holds the last ball.
    std::vector<Vec3> longer{{0, 0, 0}, {0, -1, 0}, {0, -2, 0}, {0, -3, 0}};
    std::vector<Vec3> two(2);
    chain::LayOut(longer, 0.75f, 2, two);
    ExpectNear(two[1], {0, -0.75f, 0});
    EXPECT_EQ(longer.size(), 2u);

    // A point kept twice adds no length; one ball keeps only the head's point.
    std::vector<Vec3> twice{{0, 0, 0}, {0, 0, 0}, {0, -2, 0}};
    chain::LayOut(twice, 0.75f, 3, out);
    ExpectNear(out[1], {0, -0.75f, 0});
    ExpectNear(out[2], {0, -1.5f, 0});
    std::vector<Vec3> alone{{0, 0, 0}, {0, -1, 0}};
    chain::LayOut(alone, 0.75f, 1, out);
    EXPECT_EQ(alone.size(), 1u);
}

TEST(ChainTrail, TheNextHeadLeadsFromWhereItStands) {
    // The head at (1, 2) is consumed; the next ball stands at (0.5, 1.3) on the trail.
    std::vector<Vec3> points{{1, 2, 0}, {1, 1.9f, 0}, {0.8f, 1.6f, 0}, {0.5f, 1.3f, 0}, {0.5f, 1.0f, 0}};
    Vec3 first = chain::TrimForNewHead(points, {1, 2, 0}, {0.5f, 1.3f, 0});
    ExpectNear(first, {1, 1.3f, 0});  // the old head's x at the new head's height
    // The points ahead of the new head are dropped but the nearest one, which takes its place.
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], {1, 1.3f, 0});
    ExpectNear(points[1], {0.5f, 1.3f, 0});

    // Both at one spot (balls still waiting together): nothing is dropped, nothing is NaN.
    std::vector<Vec3> same{{0, 0, 0}, {0, 0, 0}};
    first = chain::TrimForNewHead(same, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(same.size(), 2u);
    ExpectNear(first, {0, 0, 0});
}

TEST(ChainTrail, DragToSidewaysSpeed) {
    struct Case {
        float drag;
        int speed;
    };
    // A drag a hair short of a whole speed, as two pointer positions in world units give it,
    // keeps that speed.
    for (Case c : {Case{0.3f, 15}, Case{0.019f, 0}, Case{-0.5f, -15}, Case{0.1f, 5}, Case{-0.039f, -1}, Case{0, 0},
                   Case{1e9f, 15}, Case{0.0999999f, 5}, Case{-0.0799999f, -4}, Case{0.0396f, 1}})
        EXPECT_EQ(chain::SidewaysSpeed(c.drag, 50, -15, 15), c.speed) << c.drag;
}

TEST(BlockColours, RampBlendsTheFirstBracketAndShowsUpperColoursAfter) {
    const std::vector<Color> three{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    auto at = [&](int v) { return BlockColorManager::RampColor(three, 10, v); };
    const Color mid = at(5);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
    EXPECT_EQ(at(0), three[0]);
    EXPECT_EQ(at(15), three[2]);
    EXPECT_EQ(at(19), three[2]);
    EXPECT_EQ(at(20), three[2]);
    EXPECT_EQ(at(500), three[2]);
    // A scene without colours still paints its blocks.
    EXPECT_EQ(BlockColorManager::RampColor({}, 10, 7), BlockColorManager::kFallbackColor);
    EXPECT_EQ(BlockColorManager::RampColor({Color(0, 1, 1)}, 10, 7), Color(0, 1, 1));
}

TEST(BlockColours, HueRuleAndConversions) {
    BlockColorManager m;
    // Value 1 is hue 0 (red), value 50 is hue 180 (cyan), at 210/255 saturation and brightness.
    const Color red = m.GetBlockColorOld(1), cyan = m.GetBlockColorOld(50), past = m.GetBlockColorOld(90);
    EXPECT_NEAR(red.r, 210 / 255.0f, 1e-4f);
    EXPECT_NEAR(red.g, red.b, 1e-4f);
    EXPECT_NEAR(cyan.r, 210 / 255.0f * (1 - 210 / 255.0f), 1e-4f);
    EXPECT_NEAR(cyan.g, 210 / 255.0f, 1e-4f);
    EXPECT_NEAR(cyan.b, 210 / 255.0f, 1e-4f);
    EXPECT_EQ(cyan, past);
    for (Color c : {Color(0.2f, 0.7f, 0.4f, 0.5f), Color(0.9f, 0.1f, 0.6f), Color(0.3f, 0.3f, 0.3f)}) {
        const Color back = HSBColor(c).ToColor();
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
        EXPECT_EQ(back.a, c.a);
    }
}

TEST(PlayAgainFigures, BeatPercent) {
    struct Case {
        int score;
        const char* text;
    };
    for (Case c : {Case{10, "15.4"}, Case{100, "36.8"}, Case{1381, "99.9"}, Case{100000, "99.9"}, Case{0, "0.0"},
                   Case{-5, "0.0"}})
        EXPECT_EQ(UIPlayAgain::OverHeadPercent(c.score), c.text) << c.score;
}

TEST(CameraMaths, TheViewKeepsItsWidthAndSurvivesAScreenWithoutWidth) {
    EXPECT_FLOAT_EQ(CameraAdaptSizeToKeepSameWidth::ViewHeight(10.8f, 720, 1280), 19.2f);
    EXPECT_FLOAT_EQ(CameraAdaptSizeToKeepSameWidth::ViewHeight(10.8f, 1280, 720), 6.075f);
    EXPECT_EQ(CameraAdaptSizeToKeepSameWidth::ViewHeight(10.8f, 0, 1280), 0);
}

}  // namespace
