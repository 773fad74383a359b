// Objects drawn between their poses at the last two fixed steps: at 60 frames a second and 50
// steps, what moves only in the steps moves on every drawn frame, while its pose stays the steps'.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr float kSpeed = 3;  // units a second, up

// Climbs in the fixed step, as a body moved by its velocity does.
class StepClimber : public Component {
public:
    void FixedUpdate() override { transform()->Translate({0, kSpeed * Time::fixedDeltaTime(), 0}); }
};

// Placed each frame after the steps at a fixed offset from a stepped object, as a chain's balls
// are laid out behind its head.
class Follower : public Component {
public:
    Handle<Transform> leader;
    void LateUpdate() override {
        if (leader) transform()->setPosition(leader->position() + Vec3(0, -1, 0));
    }
};

class StepInterpolationTest : public EngineTest {
protected:
    // The drawn height each frame, after running `frames` frames.
    std::vector<float> DrawnHeights(const Transform* t, int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ys.push_back(t->drawnMatrix()[3].y);
        }
        return ys;
    }
};

TEST_F(StepInterpolationTest, WhatMovesInTheStepsMovesOnEveryFrameAndItsPoseStaysTheSteps) {
    struct Case {
        const char* what;
        bool follower;
    };
    for (Case c : {Case{"a body moving in the step", false}, Case{"an object placed after the steps", true}}) {
        World::Reset();
        auto* body = GameObject::Create("Body");
        body->AddComponent<StepClimber>();
        GameObject* watched = body;
        if (c.follower) {
            watched = GameObject::Create("Follower");
            auto* f = watched->AddComponent<Follower>();
            f->leader = body->transform();
            watched->AddComponent<StepInterpolation>()->placedAfterSteps = true;
        } else {
            body->AddComponent<StepInterpolation>();
        }
        // A child is drawn with it.
        auto* child = GameObject::Create("Child", watched->transform());
        child->transform()->setLocalPosition({0.5f, 0, 0});
        Frames(3);

        const std::vector<float> ys = DrawnHeights(watched->transform(), 60);
        const float mean = kSpeed / 60;
        for (size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], mean, 1e-4f) << c.what << ", frame " << i;
        // The pose is still the steps' own: a whole number of steps climbed.
        const float steps = body->transform()->position().y / (kSpeed * 0.02f);
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << c.what;
        // Drawn where the pose was a step before this frame's time.
        const float now = static_cast<float>(Time::timeAsDouble());
        EXPECT_NEAR(ys.back(), kSpeed * (now - 0.02f) + (c.follower ? -1 : 0), 1e-3f) << c.what;
        const Mat4 childDrawn = child->transform()->drawnMatrix();
        EXPECT_NEAR(childDrawn[3].x, 0.5f, 1e-5f) << c.what;
        EXPECT_NEAR(childDrawn[3].y, ys.back(), 1e-5f) << c.what;
    }
}

TEST_F(StepInterpolationTest, AMoveOutsideTheStepsAndTheFirstFrameAreDrawnAtOnce) {
    auto* body = GameObject::Create("Body");
    body->AddComponent<StepClimber>();
    auto* interp = body->AddComponent<StepInterpolation>();
    Frames(10);
    // A jump made in Update (or by a tween) is not swept over: drawn where it is, at once.
    body->transform()->setPosition({40, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->transform()->drawnMatrix()[3].x, 40, 1e-5f);
    // Then it moves on smoothly from there.
    std::vector<float> ys = DrawnHeights(body->transform(), 12);
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]) << i;

    // Enabled again somewhere else: drawn from there, not swept over from where it was.
    body->SetActive(false);
    Frames(2);
    body->transform()->setPosition({-7, 100, 0});
    body->SetActive(true);
    Frames(1);
    EXPECT_NEAR(body->transform()->drawnMatrix()[3].x, -7, 1e-5f);
    EXPECT_GE(body->transform()->drawnMatrix()[3].y, 100);
    EXPECT_LE(body->transform()->drawnMatrix()[3].y, body->transform()->position().y);
    // Switched off, it is drawn at its pose.
    Frames(7);
    interp->setEnabled(false);
    Frames(1);
    EXPECT_EQ(body->transform()->drawnMatrix(), body->transform()->localToWorldMatrix());
}

TEST_F(StepInterpolationTest, TurnsAreDrawnBetweenStepsToo) {
    class StepTurner : public Component {
    public:
        void FixedUpdate() override { transform()->Rotate({0, 0, 90 * Time::fixedDeltaTime()}); }
    };
    auto* body = GameObject::Create("Body");
    body->AddComponent<StepTurner>();
    body->AddComponent<StepInterpolation>();
    Frames(3);
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Mat4 m = body->transform()->drawnMatrix();
        const float angle = std::atan2(m[0].y, m[0].x) * kRad2Deg;
        if (i > 0) {
            EXPECT_NEAR(angle - last, 90.0f / 60, 1e-3f) << i;
        }
        last = angle;
    }
}

}  // namespace
