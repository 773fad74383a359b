// A ball's flight against the board's geometry: whatever its look-ahead saw, no physics step
// ends with its centre beyond the walls or inside a wall or a live brick, and a ball that finds
// itself inside one goes back out the way it came.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MoruFixture.h"

namespace {

using namespace moru_test;
using engine::Vec2;
using engine::Vec3;

class MoruFlight : public MoruTest {
protected:
    // What is wrong with where the ball stands, or nothing.
    std::string Fault(const Ball* ball) const {
        const Vec3 p3 = ball->transform()->position();
        const Vec2 p{p3.x, p3.y};
        if (p.x <= gm->leftWall->transform()->position().x || p.x >= gm->rightWall->transform()->position().x ||
            p.y >= gm->topWall->transform()->position().y)
            return "beyond the walls";
        for (engine::Collider2D* w : {static_cast<engine::Collider2D*>(gm->leftWall.get()),
                                      static_cast<engine::Collider2D*>(gm->rightWall.get()),
                                      static_cast<engine::Collider2D*>(gm->topWall.get())})
            if (w->OverlapPoint(p)) return "in " + w->gameObject()->name;
        for (Cell* c : Bricks())
            if (c->GetComponent<engine::Collider2D>()->OverlapPoint(p)) return "in " + c->gameObject()->name;
        return {};
    }
    Ball* Launch(Vec2 at, float fromUp) {
        Ball* ball = player->balls.front().get();
        ball->transform()->setPosition({at.x, at.y, 0});
        const float a = fromUp * engine::kDeg2Rad;
        ball->Direction = {std::sin(a), std::cos(a), 0};
        ball->Speed = gm->speed;
        ball->gameObject()->SetActive(true);
        return ball;
    }
};

TEST_F(MoruFlight, NoStepEndsWithTheBallInsideAWallOrABrick) {
    Open();
    // From the launcher's row into stacks of bricks in both edge columns, whose slots by the walls
    // are narrower than a step and its look-ahead; each of these once ended a step beyond a wall
    // or inside a brick.
    struct Case {
        const char* what;
        float x;       // where the ball starts
        float fromUp;  // its direction
        bool pickupUnderBrick;  // and a pickup in column 3, row 5, under a brick in row 4
    };
    const Case cases[] = {
        {"out through the left wall", -2.2f, -80, false},
        {"out through the right wall", 2.5f, -79, false},
        {"into a brick of the left stack", 2.3f, -74, false},
        {"into a brick, at 45 degrees", 1.2f, 45, false},
        {"into a brick, at 60 degrees", 0.2f, 60, false},
        {"past a pickup the look-ahead meets first into the brick behind it", gm->GridPosition(3, 0).x, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& t : gm->cells)
            if (Alive(t)) world().DestroyImmediate(t->gameObject());
        gm->cells.clear();
        for (int x : {0, 6})
            for (int y = 1; y <= 6; ++y) Brick(x, y, 40);
        if (c.pickupUnderBrick) {
            Pickup(3, 5);
            Brick(3, 4, 40);
        }
        Ball* ball = Launch({c.x, gm->bottomLimit.y + 0.05f}, c.fromUp);
        bool landed = false;
        ball->HitFloor = [&landed](Ball* b) {
            landed = true;
            b->gameObject()->SetActive(false);
        };
        std::string fault;
        for (int frame = 1; frame <= 3000 && !landed && fault.empty(); ++frame) {
            Frames(1);
            if (!landed) fault = Fault(ball);
            if (!fault.empty()) fault += " after frame " + std::to_string(frame);
        }
        EXPECT_EQ(fault, "");
        EXPECT_TRUE(landed);
    }
}

TEST_F(MoruFlight, ABallInsideAWallGoesBackOutTheWayItCame) {
    Open();
    // Inside the right wall, on its way out of the board.
    const float wall = gm->rightWall->transform()->position().x;
    Ball* ball = Launch({wall - 0.01f, 0}, 80);
    const float from = ball->transform()->position().y;
    Frames(2);
    EXPECT_EQ(Fault(ball), "");
    EXPECT_LT(ball->Direction.x, 0);  // turned back to the board
    EXPECT_LT(ball->transform()->position().x, wall - 0.05f);
    EXPECT_GT(ball->transform()->position().y, from);  // still rising, as before it met the wall
}

}  // namespace
