// What the player watches moves on every frame: at 60 frames a second over 50 physics steps, the
// course scrolls under the following camera, and the chain climbs and follows a drag, as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DrawnMotion.h"
#include "SnakeFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Transform.h"

namespace {

using namespace snake_test;
using engine::Vec3;

class SnakeMotion : public SnakeTest {
protected:
    void SetUp() override {
        SnakeTest::SetUp();
        Play();
        HoldCourse();
        ClearCourse();
        cam = engine::render::Camera::main();
        ASSERT_NE(cam, nullptr);
        // Screen pixels a world unit: the view is 19.2 units tall on the 1280-pixel screen.
        pixelsPerUnit = cam->WorldToScreenPoint({0, 1, 0}).y - cam->WorldToScreenPoint({0, 0, 0}).y;
    }
    // Each frame's move of what `at` gives, in screen pixels.
    std::vector<float> Moves(int frames, const std::function<engine::Vec2()>& at) {
        return testing_support::ScreenMoves(frames, [this] { Frames(1); }, at);
    }
    // Where `t` is drawn in the world, at the screen's scale.
    engine::Vec2 InWorld(const engine::Transform* t) const { return engine::Vec2(t->drawnMatrix()[3]) * pixelsPerUnit; }
    float DrawnHeadX() const { return Vec3(Head()->transform()->drawnMatrix()[3]).x * pixelsPerUnit; }

    engine::render::Camera* cam = nullptr;
    float pixelsPerUnit = 0;
};

TEST_F(SnakeMotion, TheCourseScrollsAndTheHeadClimbsOnEveryFrame) {
    Frames(180);  // the camera has caught up with the climb
    // A block in the lane beside the head's: its top edge crosses the screen as the camera climbs.
    Block* block = PutBlock(HeadAt() + Vec3(4, 12, 0), 5);
    const float top = look::kBlockSize / 2;
    using testing_support::ExpectEvenMoves;
    ExpectEvenMoves(Moves(120, [&] {
                        const Vec3 s = cam->WorldToDrawnScreenPoint(block->transform()->position() + Vec3(0, top, 0));
                        return engine::Vec2(s.x, s.y);
                    }),
                    "a block's top edge on the screen");
    ExpectEvenMoves(Moves(120, [&] { return InWorld(Head()->transform()); }), "the head");
    // The balls behind it and its label go with it.
    ExpectEvenMoves(Moves(60, [&] { return InWorld(chain->balls[3]->transform()); }), "the fourth ball");
    ExpectEvenMoves(Moves(60, [&] { return InWorld(chain->valueTextComponent->transform()); }), "the head's label");
}

TEST_F(SnakeMotion, ASteadyDragMovesTheHeadOnEveryFrame) {
    Frames(30);
    const Vec3 p = cam->WorldToScreenPoint({0, HeadAt().y, 0});
    engine::input::InjectPointerDown(0, {p.x, p.y});
    Frames(1);
    // 3.6 units a second to the left. The physics takes the drag since its last step, so a step
    // that follows a frame without one goes twice as far: the head is drawn between the steps and
    // moves on every frame, between once and twice its mean.
    std::vector<float> moves;
    float last = DrawnHeadX();
    for (int i = 1; i <= 66; ++i) {  // 4 units: short of the wall
        engine::input::InjectPointerMove(0, {p.x - 3.6f / 60 * pixelsPerUnit * static_cast<float>(i), p.y});
        Frames(1);
        const float x = DrawnHeadX();
        if (i > 6) moves.push_back(x - last);
        last = x;
    }
    const float mean = -3.6f / 60 * pixelsPerUnit;
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_LT(moves[i], mean / 2) << "frame " << i;
        EXPECT_GT(moves[i], mean * 2.5f) << "frame " << i;
    }
    engine::input::InjectPointerUp(0, {p.x, p.y});
}

}  // namespace
