// The position tween both games move their bricks with.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/SimpleTween.h"

namespace {

using Brevan::Utils::SimpleTween;
using engine::Vec3;

class SimpleTweenTest : public testing_support::EngineTest {
protected:
    // An object with a script of its own to carry the move.
    engine::Transform* Moved() {
        engine::GameObject* go = engine::GameObject::Create("Brick");
        go->AddComponent<engine::Component>();
        return go->transform();
    }
};

TEST_F(SimpleTweenTest, GlidesInAStraightLineAndEndsExactly) {
    engine::Transform* t = Moved();
    t->setPosition({9, 9, 0});
    SimpleTween::DOMove(t, {0, 0, 0}, {3, -6, 0}, 0.5f, 0);
    EXPECT_EQ(t->position(), Vec3(9, 9, 0));  // delay 0: not moved until a later frame
    Frames(1);
    EXPECT_NEAR(t->position().x, 3.0f / 30, 1e-4f);
    Frames(14);
    EXPECT_NEAR(t->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(t->position().y, -3.0f, 1e-4f);
    Frames(16);
    EXPECT_EQ(t->position(), Vec3(3, -6, 0));
}

TEST_F(SimpleTweenTest, DelayAndNoTime) {
    engine::Transform* t = Moved();
    SimpleTween::DOMove(t, {1, 0, 0}, {2, 0, 0}, 0, 0.5f);
    Frames(29);
    EXPECT_EQ(t->position(), Vec3(0, 0, 0));
    Frames(2);
    EXPECT_EQ(t->position(), Vec3(2, 0, 0));
}

TEST_F(SimpleTweenTest, StopsQuietlyWithItsObject) {
    engine::Transform* t = Moved();
    SimpleTween::DOMove(t, {0, 0, 0}, {0, 10, 0}, 1, 0);
    Frames(20);
    engine::Destroy(t->gameObject());
    Frames(60);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    // Without a script of its own nothing carries the move: it stays, with a line that says so.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    SimpleTween::DOMove(bare->transform(), {1, 1, 0}, {2, 2, 0}, 0.1f, 0);
    Frames(10);
    EXPECT_EQ(bare->transform()->position(), Vec3(0, 0, 0));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no script"));
}

}  // namespace
