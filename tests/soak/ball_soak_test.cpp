// A short run of the ball games' long soak: each game at every aiming style, checked after every
// physics step (each ball inside the walls and outside every wall, live brick and shape, every
// turn ending, each ball counted once). The long run is bench/ball_soak_bench.
#include <gtest/gtest.h>

#include "soak/BallSoak.h"

namespace {

struct Case {
    ballsoak::Game game;
    int volleys;  // at each aiming style
};

class BallSoak : public ::testing::TestWithParam<Case> {};

TEST_P(BallSoak, NoBallLeavesTheWallsOrEntersABrickOrShapeAndEveryTurnEnds) {
    const Case c = GetParam();
    for (ballsoak::Aim aim : ballsoak::kAims) {
        SCOPED_TRACE(ballsoak::NameOf(aim));
        const ballsoak::Tally t = ballsoak::Soak(c.game, aim, 7, c.volleys);
        std::string told;
        for (const auto& n : t.notes) told += "\n  " + n;
        EXPECT_EQ(t.volleys, c.volleys);
        EXPECT_GT(t.ballSteps, t.volleys);
        EXPECT_EQ(t.faults(), 0) << "outside " << t.outside << ", inside " << t.inside << ", unended " << t.unended
                                 << ", miscounted " << t.miscounted << told;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BallSoak,
                         ::testing::Values(Case{ballsoak::Game::Moru, 200}, Case{ballsoak::Game::Velk, 2000},
                                           Case{ballsoak::Game::Quib, 120}, Case{ballsoak::Game::QuibEarlier, 40}),
                         [](const auto& info) { return std::string(ballsoak::NameOf(info.param.game)); });

}  // namespace
