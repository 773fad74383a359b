// A ball of the volley moves on every drawn frame, at 60 frames a second over 50 physics steps.
#include <gtest/gtest.h>

#include "BallFixture.h"
#include "DrawnMotion.h"

namespace {

using namespace ball_test;

TEST_F(BallTest, ABallOfTheVolleyMovesEvenlyOnEveryFrame) {
    Open();
    Shoot({1.5f, -4});
    Frames(2);
    Ball* ball = nullptr;
    for (Ball* b : engine::World::Get().FindObjectsOfType<Ball>(false)) ball = ball ? ball : b;
    ASSERT_NE(ball, nullptr);
    const auto* cam = engine::render::Camera::main();
    // Falling and speeding up under gravity, before the first shape or wall.
    const std::vector<float> moves = testing_support::ScreenMoves(
        12, [this] { Frames(1); }, [&] { return testing_support::DrawnOnScreen(*cam, *ball->transform()); });
    testing_support::ExpectEvenMoves(moves, "the ball");
}

}  // namespace
