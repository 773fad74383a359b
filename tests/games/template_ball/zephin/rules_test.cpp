// The rules that need no scene: the number range of each turn, what a column draws, the
// weighted template draw and its fallback, the colour bands and the beat-percent figure.
#include <gtest/gtest.h>

#include "../ScriptedRandom.h"
#include "games/template_ball/utils/CellLook.h"
#include "games/template_ball/utils/RandomSource.h"
#include "games/template_ball/zephin/TurnRules.h"
#include "games/template_ball/zephin/UIPlayAgain.h"

namespace {

using namespace Brevan::Zephin;
using Brevan::Utils::PickWeighted;
using template_ball_test::ScriptedRandom;

TEST(MoruRules, NumberRangeOfEachTurnsLine) {
    // The line of turn n is made before that turn's rises: 1 + (n - 1) / 4 to 2n - 1.
    const CountRise rise;  // the game's defaults
    int min = 1, max = 1;
    for (int turn = 1; turn <= 12; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(min, 1 + (turn - 1) / 4);
        EXPECT_EQ(max, 2 * turn - 1);
        rise.Apply(turn, min, max);
    }
    ScriptedRandom r;
    r.wholes = {0, 99};
    EXPECT_EQ(DrawCount(2, 9, r), 2);  // both ends can come
    EXPECT_EQ(DrawCount(2, 9, r), 9);
    EXPECT_EQ(DrawCount(5, 3, r), 5);
    // A period of 0 never rises (and never divides by it).
    min = max = 1;
    CountRise{0, 1, 0, 2}.Apply(4, min, max);
    EXPECT_EQ(min + max, 2);
}

TEST(MoruRules, AColumnDrawsBrickPickupOrNothing) {
    // Defaults: weights 0.3 / 0.1 / 0.2 over a draw in [0, 0.6]; a pickup slot keeps its pickup
    // below 0.75.
    struct Case {
        float first, second;
        LineSlot slot;
    };
    const Case cases[] = {
        {0.0f, 0, LineSlot::Brick},      {0.49f, 0, LineSlot::Brick},
        {0.55f, 0.7f, LineSlot::AddBall}, {0.55f, 0.8f, LineSlot::Empty},
        {0.67f, 0, LineSlot::Empty},      {1.0f, 0, LineSlot::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ScriptedRandom r;
        r.shares = {c.first, c.second};
        EXPECT_EQ(DrawSlot(LineOdds{}, r), c.slot);
    }
}

TEST(MoruRules, WeightedDrawFallsBackToTheLastPositiveWeight) {
    struct Case {
        std::vector<float> weights;
        float r;
        int pick;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0.2f, 0},
        {{0.5f, 0.5f}, 0.7f, 1},
        {{0.5f, 0.5f}, 1.0f, 1},        // a draw equal to the total selects nothing
        {{0.6f, 0.4f, 0.0f}, 1.0f, 1},  // ... and the last positive weight takes it
        {{0.0f, 0.0f}, 0.0f, 1},        // no positive weight: the last template
        {{}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(PickWeighted(c.weights, c.r), c.pick);
    }
}

TEST(MoruRules, ColourBandsBlendOnlyTheFirst) {
    using engine::Color;
    const std::vector<Color> colours = {Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    EXPECT_EQ(Brevan::Utils::ColorFromCount(colours, 10, 5), Color(0.5f, 0, 0));
    EXPECT_EQ(Brevan::Utils::ColorFromCount(colours, 10, 10), Color(0, 1, 0));  // the third colour
    EXPECT_EQ(Brevan::Utils::ColorFromCount(colours, 10, 19), Color(0, 1, 0));
    EXPECT_EQ(Brevan::Utils::ColorFromCount(colours, 10, 25), Color(0, 0, 1));  // past the bands: the last
    EXPECT_EQ(Brevan::Utils::ColorFromCount({}, 10, 3), Color::White());
}

TEST(MoruRules, BeatPercent) {
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(11), "2.1");
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(20), "18.9");
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(100), "63.9");
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(361), "99.9");
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(100000), "99.9");
    EXPECT_EQ(UIPlayAgain::OverHeadPercent(0), "0.0");
}

}  // namespace
