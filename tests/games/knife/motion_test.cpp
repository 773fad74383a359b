// A thrown knife moves on every drawn frame, at 60 frames a second over 50 physics steps, and
// once it sticks it turns with the target as drawn.
#include <gtest/gtest.h>

#include "DrawnMotion.h"
#include "KnifeFixture.h"

namespace {

using namespace knife_test;

TEST_F(KnifeTest, AThrownKnifeMovesEvenlyOnEveryFrameAndSticksWhereItIsDrawn) {
    // Its flight lasts about five frames: thrown at each frame of the six-frame beat of frames
    // against steps, the frame that runs no step falls in one of them.
    for (int beat = 0; beat < 6; ++beat) {
        SCOPED_TRACE(testing::Message() << "thrown at beat " << beat);
        OpenGame();
        Frames(beat);
        KnifeObj* k = Throw();
        ASSERT_NE(k, nullptr);
        Frames(2);  // the first step after the throw takes it off
        const auto* cam = engine::render::Camera::main();
        std::vector<float> moves;
        engine::Vec2 last = testing_support::DrawnOnScreen(*cam, *k->transform());
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            if (k->isHitted) break;  // stuck: from here on it turns with the target
            const engine::Vec2 now = testing_support::DrawnOnScreen(*cam, *k->transform());
            moves.push_back(glm::distance(now, last));
            last = now;
        }
        ASSERT_GE(moves.size(), 2u);
        testing_support::ExpectEvenMoves(moves, "the knife");
        ASSERT_GE(FramesUntil([k] { return k->isHitted; }, 60), 0);
        Frames(2);
        EXPECT_EQ(k->transform()->drawnMatrix(), k->transform()->localToWorldMatrix());
    }
}

}  // namespace
