/*
 * Checks single tweens against the frame in which they start, complete or loop, and against the
 * values they give on the way and at the end. The tests make tweens on fresh objects or on local
 * variables, advance the world by 1/60 s frames and compare. Values on the way are compared with a
 * tolerance, while end values are mostly compared exactly, since a tween must land on its target
 * without rounding error. Tests that go through a table of cases with fixed frame numbers call
 * World::Reset before each case, so that tweens and frame counts do not carry over.
 */
#include <cmath>

#include "TweenSupport.h"

using namespace engine;
using namespace engine::tween;
using tween_test::Tint;
using tween_test::TweenTest;

TEST_F(TweenTest, CompletesInTheFrameWhereItsTimeIsReachedWithTheExactEndValue) {
    // The frame is duration plus delay times 60, rounded up, and at least 1: 0.37 s is 22.2
    // frames, so 23, and 0.3 s after a 0.2 s delay gives 30. A tween of no length still needs one
    // frame to complete.
    struct Case {
        float duration, delay;
        int frame;  // 1/60 s frames
    } cases[] = {{0.5f, 0, 30}, {0.37f, 0, 23}, {0.3f, 0.2f, 30}, {0, 0, 1}, {1.0f / 60, 0, 1}};
    for (const auto& c : cases) {
        World::Reset();
        Transform* t = Obj();
        t->setPosition({1, 1, 1});
        int completedAt = -1;
        MoveTo(t, {0.1f, 7.3f, -2.9f}, c.duration).SetDelay(c.delay).SetEase(Ease::OutBack).OnComplete([&] {
            completedAt = static_cast<int>(Time::frameCount());
        });
        // Stops one frame short to show that completion is not early; for frame 1 this runs no
        // frames at all.
        Frames(c.frame - 1);
        EXPECT_EQ(completedAt, -1) << c.duration;
        Frames(1);
        EXPECT_EQ(completedAt, c.frame) << c.duration;
        EXPECT_EQ(t->position(), Vec3(0.1f, 7.3f, -2.9f)) << c.duration;
    }
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
    // Relies on the Ease values being consecutive from Linear to InOutBounce; an ease placed after
    // InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Transform* t = Obj();
        // Targets such as 3.3 have no exact float form, so start plus scaled distance could miss
        // them by a rounding step. The exact comparison below demands the target itself.
        LocalMoveTo(t, {3.3f, -0.7f, 12.1f}, 0.25f).SetEase(static_cast<Ease>(e));
        ScaleTo(t, 0.37f, 0.25f).SetEase(static_cast<Ease>(e));
        Frames(15);
        EXPECT_EQ(t->localPosition(), Vec3(3.3f, -0.7f, 12.1f)) << e;
        EXPECT_EQ(t->localScale(), Vec3(0.37f)) << e;
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsWithTheNextOne) {
    Transform* t = Obj();
    int secondDone = -1;
    // The second leg is created by the first one's completion, in frame 15.
    LocalMoveXTo(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        LocalMoveXTo(t, 2, 0.25f).SetEase(Ease::Linear).OnComplete([&] { secondDone = (int)Time::frameCount(); });
    });
    Frames(16);
    // Frame 16 is the second leg's first step, one fifteenth of the way from 1 to 2. Had it also
    // advanced in frame 15, x would be 1 + 2/15 here and the leg would end in frame 29.
    EXPECT_FLOAT_EQ(t->localPosition().x, 1 + 1.0f / 15);
    Frames(14);
    EXPECT_EQ(secondDone, 30);
}

TEST_F(TweenTest, DelayHoldsTheStartThenStartCallbackFires) {
    Transform* t = Obj();
    int startedAt = -1;
    LocalMoveYTo(t, 6, 0.3f).SetDelay(0.2f).SetEase(Ease::Linear).OnStart([&] { startedAt = (int)Time::frameCount(); });
    Frames(11);
    EXPECT_EQ(startedAt, -1);
    t->setLocalPosition({0, 3, 0});  // the start is read when the delay ends
    Frames(1);
    EXPECT_EQ(startedAt, 12);
    Frames(9);
    // Nine of the 18 frames have run since the delay ended, so y is halfway from 3 to 6. A start
    // read at creation would give 3 instead.
    EXPECT_NEAR(t->localPosition().y, 4.5f, 1e-5f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    // A 0.5 s tween takes 30 frames at scale 1 and 60 at scale 0.5. At scale 0 a scaled tween
    // never advances, while an unscaled one takes 30 frames at scale 0 and at scale 2 alike.
    struct Case {
        float timeScale;
        bool unscaled;
        int frame;  // completion frame of a 0.5 s tween; -1 = still running after 200
    } cases[] = {{1, false, 30}, {0.5f, false, 60}, {0, false, -1}, {0, true, 30}, {2, true, 30}};
    for (const auto& c : cases) {
        World::Reset();
        Time::setTimeScale(c.timeScale);
        Transform* t = Obj();
        Tween tw = ScaleXTo(t, 5, 0.5f).SetUpdate(c.unscaled);
        // The tween is not kept after completion, so its handle turning inactive marks the
        // completion frame.
        int frame = FrameWhen([&] { return !tw.IsActive(); }, 200);
        EXPECT_EQ(frame, c.frame) << c.timeScale << " " << c.unscaled;
        if (c.frame < 0) {
            EXPECT_EQ(t->localScale().x, 1);
        }
    }
}

TEST_F(TweenTest, LoopTypes) {
    // Frame 30 is the border between two loops and already shows the next loop's start: 0 for
    // Restart, 1 for Yoyo and Incremental. Incremental then goes on from 1 to 2. Frame 60 shows
    // the final value for two loops, but only the start of the third for three.
    struct Case {
        LoopType type;
        int loops;
        float at15, at30, at45, at60;  // x of a 0 -> 1 linear tween of 0.5 s
    } cases[] = {
        {LoopType::Restart, 2, 0.5f, 0, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 1, 0.5f, 0},
        {LoopType::Incremental, 2, 0.5f, 1, 1.5f, 2},
        {LoopType::Yoyo, 3, 0.5f, 1, 0.5f, 0},
    };
    for (const auto& c : cases) {
        World::Reset();
        Transform* t = Obj();
        int completes = 0;
        Tween tw = LocalMoveXTo(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        float got[4];
        for (float& g : got) {
            Frames(15);
            g = t->localPosition().x;
        }
        int type = static_cast<int>(c.type);
        EXPECT_NEAR(got[0], c.at15, 1e-5f) << type;
        EXPECT_NEAR(got[1], c.at30, 1e-5f) << type;
        EXPECT_NEAR(got[2], c.at45, 1e-5f) << type;
        EXPECT_NEAR(got[3], c.at60, 1e-5f) << type;
        // Two loops end at frame 60; the third would run until frame 90, so that tween is still
        // active and has not completed.
        EXPECT_EQ(tw.IsActive(), c.loops > 2) << type;
        EXPECT_EQ(completes, c.loops == 2 ? 1 : 0) << type;
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCannotBeCompleted) {
    Transform* t = Obj();
    bool completed = false;
    Tween tw = ScaleTo(t, 0.8f, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(600);
    EXPECT_TRUE(tw.IsPlaying());
    // 600 frames are 10 s, and 10 / 0.4 gives 25 loops.
    EXPECT_EQ(tw.CompletedLoops(), 25);
    EXPECT_EQ(tw.Duration(), -1);
    tw.Complete();
    EXPECT_TRUE(tw.IsActive());
    // Asking for completion on the kill ends the tween, but an endless one has no end to reach, so
    // OnComplete stays silent.
    tw.Kill(true);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RotationShortestWayOrFullWay) {
    struct Case {
        float fromZ, toZ;
        RotateMode mode;
        float halfwayZ;  // Euler z in 0..360 half-way
    } cases[] = {
        {-30, 30, RotateMode::Fast, 0},
        {0, 270, RotateMode::Fast, 315},           // shortest: -90
        {0, 270, RotateMode::FastBeyond360, 135},
        {0, 720, RotateMode::FastBeyond360, 0},    // one full turn so far
        {10, 370, RotateMode::FastBeyond360, 190},
    };
    for (const auto& c : cases) {
        // The parent is turned by 40 degrees, so world and local angles differ and a tween that
        // mixed the two up would be 40 degrees off.
        for (bool world : {false, true}) {
            World::Reset();
            Transform* parent = Obj("P");
            parent->setLocalEulerAngles({0, 0, 40});
            Transform* t = engine::GameObject::Create("T", parent)->transform();
            if (world)
                t->setEulerAngles({0, 0, c.fromZ});
            else
                t->setLocalEulerAngles({0, 0, c.fromZ});
            Vec3 target(0, 0, c.toZ);
            Tween tw = world ? RotateTo(t, target, 1, c.mode) : LocalRotateTo(t, target, 1, c.mode);
            tw.SetEase(Ease::Linear);
            Frames(30);
            float z = world ? t->eulerAngles().z : t->localEulerAngles().z;
            // The difference is wrapped so that angles on either side of the 0/360 border, such as
            // 359.999 and 0, count as close.
            EXPECT_NEAR(WrapAngle(z - c.halfwayZ), 0, 1e-2f) << c.fromZ << "->" << c.toZ << " world " << world;
            Frames(30);
            Quat end = world ? t->rotation() : t->localRotation();
            // Compared as rotations, because the same orientation has several Euler forms: 270 and
            // -90 degrees, or 720 and 0.
            EXPECT_LT(QuatAngle(end, QuatFromEuler(target)), 1e-2f);
        }
    }
}

// The hop piece's somersault: two 0.2 s turns of 180 degrees about one local axis, the second
// starting where the first ended, make one full turn forward, under a parent turned about y.
TEST_F(TweenTest, TwoHalfTurnsAboutALocalAxisMakeOneSomersaultForward) {
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    for (const Vec3& axis : axes) {
        for (bool byAngles : {false, true}) {
            World::Reset();
            Transform* parent = Obj("P");
            parent->setLocalEulerAngles({0, 90, 0});
            Transform* t = engine::GameObject::Create("T", parent)->transform();
            // Called again when the first turn completes, so the angles are read at that moment
            // and the second turn builds on where the first ended.
            auto turn = [&] {
                // Either the add mode, or "current Euler angles + 180" the full way.
                return byAngles ? LocalRotateTo(t, t->localEulerAngles() + axis * 180.0f, 0.2f, RotateMode::FastBeyond360)
                                : LocalRotateTo(t, axis * 180.0f, 0.2f, RotateMode::LocalAxisAdd);
            };
            if (byAngles && axis.z < 0) continue;  // Euler angles go the positive way only
            turn().SetEase(Ease::Linear).OnComplete([&] { turn().SetEase(Ease::Linear); });
            const Quat parentStart = parent->rotation();
            // Every frame is checked, since a full turn ends in the orientation it began with and
            // the end alone could not tell it from no turn. Frame 6 must show 90 degrees and frame
            // 18 must show 270.
            for (int frame = 1; frame <= 24; ++frame) {
                Frames(1);
                float done = std::min(frame / 12.0f, 2.0f) * 180.0f;
                Quat want = glm::angleAxis(done * kDeg2Rad, glm::normalize(axis));
                EXPECT_LT(QuatAngle(t->localRotation(), want), 0.05f) << "frame " << frame << " by angles " << byAngles;
                // The parent's rotation stands on the left, so the turn is about the object's own
                // axis as the parent carries it.
                EXPECT_LT(QuatAngle(t->rotation(), parentStart * want), 0.05f);
            }
        }
    }
}

TEST_F(TweenTest, ColourAndAlphaOfAColourTarget) {
    auto* tint = engine::GameObject::Create("S")->AddComponent<Tint>();
    tint->c = {1, 0.5f, 0, 1};
    FadeTo(tint, 0, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // A fade must leave the other channels untouched, so red and green are compared exactly.
    EXPECT_EQ(tint->c.r, 1);
    EXPECT_EQ(tint->c.g, 0.5f);
    EXPECT_NEAR(tint->c.a, 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(tint->c, Color(1, 0.5f, 0, 0));
    ColorTo(tint, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tint->c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint->c.a, 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(tint->c, Color(0, 0, 1, 1));
}

TEST_F(TweenTest, ValueTweensThroughGetterAndSetter) {
    int count = 0;
    std::vector<int> seen;
    Vec2 v(0, 0);
    // The getter and setter refer to locals of the test, which must live as long as the tweens
    // run; the longest ends in frame 60, the last one played.
    To([&] { return count; }, [&](int x) { count = x; seen.push_back(x); }, 12, 1.0f).SetEase(Ease::Linear);
    To([&] { return v; }, [&](Vec2 x) { v = x; }, Vec2(4, -8), 0.5f).SetEase(Ease::OutExpo);
    float f = 0;
    To([&] { return f; }, [&](float x) { f = x; }, 1.0f, 0.5f).SetEase(Ease::InQuad);
    Frames(15);
    // A quarter of the way to 12 is 3; the InQuad tween is halfway through its time, and 0.5
    // squared is 0.25.
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(f, 0.25f, 1e-5f);
    Frames(45);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(v, Vec2(4, -8));
    EXPECT_EQ(f, 1.0f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, PunchSpringsOutAndReturnsExactly) {
    Transform* t = Obj();
    t->setLocalScale({2, 3, 4});
    t->setLocalPosition({1, 1, 1});
    // The extremes start outside the range the scale can take, so the first frame replaces both.
    float maxX = 0, minX = 10;
    PunchScale(t, {0.6f, 0.5f, 0.6f}, 1.0f);
    PunchPosition(t, {0, 1, 0}, 0.5f, 4, 0);
    float minY = 10;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        maxX = std::max(maxX, t->localScale().x);
        minX = std::min(minX, t->localScale().x);
        minY = std::min(minY, t->localPosition().y);
    }
    EXPECT_GT(maxX, 2.5f);
    EXPECT_LT(minX, 1.8f);  // swings back past the start
    EXPECT_GE(minY, 1.0f);  // no elasticity: never below the start
    EXPECT_EQ(t->localScale(), Vec3(2, 3, 4));
    EXPECT_EQ(t->localPosition(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, PathRunsThroughItsPointsAtConstantSpeed) {
    Transform* t = Obj();
    std::vector<Vec3> pts{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    PathTo(t, pts, 1.0f).SetEase(Ease::Linear);
    // The trail begins with the starting point, so the first frame's step is measured too.
    std::vector<Vec3> trail{t->position()};
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        trail.push_back(t->position());
    }
    EXPECT_EQ(trail.back(), Vec3(3, 1, 0));
    // Positions are sampled once a frame and need not fall on the middle point itself, hence a
    // distance with a tolerance.
    float nearest = 1e9f;
    for (auto& p : trail) nearest = std::min(nearest, glm::length(p - Vec3(2, 0, 0)));
    EXPECT_LT(nearest, 0.05f);
    float lo = 1e9f, hi = 0;
    for (size_t i = 1; i < trail.size(); ++i) {
        float step = glm::length(trail[i] - trail[i - 1]);
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    // The ease is linear, so even speed means steps of nearly equal length; a frame without
    // movement would make the smallest step 0 and fail the check.
    EXPECT_LT(hi / lo, 1.1f);
}

TEST_F(TweenTest, SpeedBasedTakesItsDurationFromTheDistance) {
    Transform* t = Obj();
    t->setLocalPosition({0, 5, 0});
    Tween move = LocalMoveYTo(t, 15, 5).SetSpeedBased().SetEase(Ease::Linear);  // 10 units at 5 a second
    // The path from the origin to (3, 4, 0) is 5 long, so at 2.5 a second it takes 2 s, the same
    // 120 frames as the move. Read as a duration, 2.5 would mean 150 frames.
    Tween path = PathTo(Obj("B"), {{3, 4, 0}}, 2.5f).SetSpeedBased().SetEase(Ease::Linear);
    Frames(119);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(path.IsActive());
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(t->localPosition().y, 15);
}

TEST_F(TweenTest, CurveAsEase) {
    Transform* t = Obj();
    // The curve's time span is stretched over the tween: keys at 0 and 2 on a 1 s tween.
    LocalMoveXTo(t, 10, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
    Frames(15);
    // A quarter of the way through, the smooth curve gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625,
    // times 10. Without the stretching, the tween would end halfway along the curve, at 5.
    EXPECT_NEAR(t->localPosition().x, 1.5625f, 1e-4f);
    Frames(45);
    EXPECT_EQ(t->localPosition().x, 10);
}

TEST_F(TweenTest, PerAxisTweensShareATransform) {
    Transform* t = Obj();
    LocalMoveXTo(t, 2, 0.5f).SetEase(Ease::Linear);
    LocalMoveZTo(t, -4, 0.25f).SetEase(Ease::Linear);
    ScaleYTo(t, 3, 0.5f);
    // Set while both moves are pending: each may write only its own axis, so y must still be 9 at
    // the end.
    t->setLocalPosition({0, 9, 0});
    Frames(30);
    EXPECT_EQ(t->localPosition(), Vec3(2, 9, -4));
    EXPECT_EQ(t->localScale(), Vec3(1, 3, 1));
}

TEST_F(TweenTest, PausePlayRestartAndKeptTweens) {
    Transform* t = Obj();
    Tween tw = ScaleTo(t, 0.8f, 0.4f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(12);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Frames(30);
    // The 12 frames before the pause covered half of the way from 1 to 0.8; the 30 paused ones add
    // nothing.
    EXPECT_NEAR(t->localScale().x, 0.9f, 1e-5f);
    tw.Play();
    Frames(12);
    EXPECT_TRUE(tw.IsActive());  // kept when complete
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_FALSE(tw.IsPlaying());
    tw.Restart();
    // No frame runs between Restart and this check, so the start value must be put back at once.
    EXPECT_EQ(t->localScale().x, 1);
    Frames(24);
    EXPECT_EQ(t->localScale().x, 0.8f);
}
