// A ball in flight moves on every drawn frame, at 60 frames a second over 50 physics steps, at
// the speed-up's time scale too.
#include <gtest/gtest.h>

#include "DrawnMotion.h"
#include "MoruFixture.h"
#include "engine/render/Camera.h"

namespace {

using namespace moru_test;

TEST_F(MoruTest, ABallInFlightMovesEvenlyOnEveryFrame) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        Open();
        ASSERT_TRUE(player->Fire({0.3f, 1, 0}));
        engine::Time::setTimeScale(scale);
        Frames(3);
        Ball* ball = player->balls.front().get();
        ASSERT_TRUE(ball->gameObject()->activeInHierarchy());
        const auto* cam = engine::render::Camera::main();
        // On its way up to the first wall it meets.
        const std::vector<float> moves = testing_support::ScreenMoves(
            static_cast<int>(24 / scale), [this] { Frames(1); },
            [&] { return testing_support::DrawnOnScreen(*cam, *ball->transform()); });
        testing_support::ExpectEvenMoves(moves, "the ball");
        engine::Time::setTimeScale(1);
    }
}

}  // namespace
