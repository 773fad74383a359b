// A ball from the turret moves on every drawn frame, at 60 frames a second over 50 physics steps.
#include <gtest/gtest.h>

#include "DrawnMotion.h"
#include "VelkFixture.h"
#include "engine/render/Camera.h"

namespace {

using namespace velk_test;

TEST_F(VelkTest, ABallFromTheTurretMovesEvenlyOnEveryFrame) {
    Open();
    for (auto& t : gm->cells)
        if (t) engine::Destroy(t->gameObject());
    gm->cells.clear();
    Ball* ball = turret->Fire();
    ASSERT_NE(ball, nullptr);
    Frames(3);
    const auto* cam = engine::render::Camera::main();
    const std::vector<float> moves = testing_support::ScreenMoves(
        24, [this] { Frames(1); }, [&] { return testing_support::DrawnOnScreen(*cam, *ball->transform()); });
    testing_support::ExpectEvenMoves(moves, "the ball");
}

}  // namespace
