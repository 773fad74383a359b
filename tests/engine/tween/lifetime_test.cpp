/*
 * Checks how tweens end: killed by handle, target or id, killed from inside callbacks, dropped
 * with a destroyed target, or cleared with the world. A kill runs OnKill, and OnComplete too if it
 * was asked to complete, whereas losing the target or resetting the world runs neither. Handles
 * outlive their tweens, so each test also looks at what a handle says afterwards. Frame counts
 * assume 60 frames a second.
 */
#include <string>

#include "TweenSupport.h"

using namespace engine;
using namespace engine::tween;
using tween_test::Tint;
using tween_test::TweenTest;

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    enum class How { Handle, Target, Id, NumberId, All };
    struct Case {
        How how;
        bool complete;
    } cases[] = {{How::Handle, false}, {How::Handle, true}, {How::Target, false}, {How::Target, true},
                 {How::Id, true},      {How::NumberId, false}, {How::All, false},  {How::All, true}};
    // Each way of killing runs on a fresh world with a second tween on another object, which only
    // KillAll may touch.
    for (const auto& c : cases) {
        World::Reset();
        Transform* t = Obj("T");
        Transform* other = Obj("O");
        int completes = 0, kills = 0;
        Tween tw = LocalMoveXTo(t, 10, 1).SetEase(Ease::Linear).SetId(c.how == How::NumberId ? TweenId{7} : TweenId{"slide"});
        tw.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Tween bystander = LocalMoveXTo(other, 10, 1).SetId(std::string("other"));
        Frames(30);
        // Kill on a handle gives no count here, so 1 stands in for it. KillAll also counts the
        // bystander, hence the 1 taken off.
        int reached = 1;
        switch (c.how) {
            case How::Handle: tw.Kill(c.complete); break;
            case How::Target: reached = Kill(t, c.complete); break;
            case How::Id: reached = KillById(std::string("slide"), c.complete); break;
            case How::NumberId: reached = KillById(7, c.complete); break;
            case How::All: reached = KillAll(c.complete) - 1; break;
        }
        int how = static_cast<int>(c.how);
        EXPECT_EQ(reached, 1) << how;
        EXPECT_FALSE(tw.IsActive()) << how;
        EXPECT_EQ(completes, c.complete ? 1 : 0) << how;
        EXPECT_EQ(kills, 1) << how;
        // After 30 of 60 linear frames x is 5. A plain kill leaves it there; a completing one
        // moves it to 10 first.
        EXPECT_FLOAT_EQ(t->localPosition().x, c.complete ? 10 : 5) << how;
        EXPECT_EQ(bystander.IsActive(), c.how != How::All) << how;
        // Runs past the time the tween would have ended by itself, to show that no callback comes
        // late or twice.
        Frames(60);
        EXPECT_EQ(completes, c.complete ? 1 : 0) << how;
        EXPECT_EQ(kills, 1) << how;
    }
}

// Tint has two base classes, and a pointer to one may hold a different address than a pointer to
// the other. The tweens are created through different pointer types, yet a lookup through
// Component must find both.
TEST_F(TweenTest, KillByTargetFindsColourTweensThroughAnyBase) {
    auto* tint = GameObject::Create("S")->AddComponent<Tint>();
    FadeTo(tint, 0, 1);
    ColorTo(static_cast<ColorTarget*>(tint), Color::Red(), 1);
    EXPECT_EQ(TweensOf(static_cast<Component*>(tint)), 2);
    EXPECT_EQ(Kill(static_cast<Component*>(tint)), 2);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Transform* t = Obj();
    int kills = 0;
    Tween self;
    // The callbacks hold self by reference and first run in a later frame, when the assignment is
    // done. OnKill kills the tween again and must not be called a second time for it.
    self = LocalMoveXTo(t, 1, 0.1f).OnUpdate([&] { self.Kill(); }).OnKill([&] {
        ++kills;
        self.Kill();  // again, from inside its own kill
    });
    Tween a = LocalMoveYTo(t, 1, 1.0f);
    // KillAll runs here while the tweens are being updated. It must end the move on y, yet leave
    // alone the scale tween created right after it, which is the one still active at frame 30 and
    // done 15 frames later.
    LocalMoveZTo(t, 1, 0.5f).OnComplete([&] { KillAll(); ScaleTo(t, 3, 0.25f); });
    // An exception from a callback is logged and must not stop the other tweens or escape from the
    // frame.
    ScaleXTo(t, 1, 0.5f).OnStart([] { throw std::runtime_error("boom"); });
    Frames(1);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    Frames(29);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(ActiveCount(), 1);
    Frames(15);
    EXPECT_EQ(t->localScale(), Vec3(3));
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutCallbacks) {
    auto* go = GameObject::Create("Gone");
    auto* tint = GameObject::Create("GoneTint")->AddComponent<Tint>();
    auto* owner = GameObject::Create("Owner");
    Tint loose;  // not an engine object: lives as long as its owner says
    bool called = false;
    auto note = [&] { called = true; };
    Tween move = MoveTo(go->transform(), {5, 0, 0}, 1).OnComplete(note).OnKill(note);
    Tween paused = ScaleTo(go->transform(), 2, 1).OnKill(note);
    // A paused tween makes no progress, so its lost target has to be noticed without it.
    paused.Pause();
    Tween fade = FadeTo(tint, 0, 1).OnComplete(note);
    // A plain ColorTarget can't tell when it is gone, so the extra component argument ties the
    // tween to the life of the owner's object.
    Tween owned = ColorTo(&loose, Color::Black(), 1, owner->AddComponent<Tint>()).OnComplete(note);
    float value = 0;
    Tween linked = To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1).SetLink(owner).OnComplete(note);
    auto seq = NewSequence();
    Transform* survivor = Obj("Survivor");
    // The sequence is still in its first half, on the survivor, when the second half's target is
    // destroyed. The whole sequence stops without its OnComplete.
    seq.Append(LocalMoveXTo(survivor, 1, 0.5f)).Append(LocalMoveXTo(go->transform(), 1, 0.5f)).OnComplete(note);
    Frames(10);
    Destroy(go);
    Destroy(tint->gameObject());
    Destroy(owner);
    Frames(100);
    EXPECT_FALSE(called);
    for (Tween* t : {&move, &paused, &fade, &owned, &linked, static_cast<Tween*>(&seq)}) EXPECT_FALSE(t->IsActive());
    // Asking a dead handle to complete must not bring back the callbacks.
    move.Kill(true);
    seq.Complete();
    EXPECT_FALSE(called);
    EXPECT_EQ(ActiveCount(), 0);
}

// Running out of room doubles it: the third tween raises 2 to 4, and the second sequence raises 1
// to 2. Tweens and sequences have separate limits, but ActiveCount adds them up: 3 + 2 = 5.
TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    SetCapacity(2, 1);
    Transform* t = Obj();
    for (int i = 0; i < 3; ++i) LocalMoveXTo(t, 1, 0.1f);
    NewSequence().AppendInterval(0.1f);
    EXPECT_FALSE(Logged(LogLevel::Warning, "sequences"));
    NewSequence().AppendInterval(0.1f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "capacity raised to 4"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "capacity raised to 2"));
    EXPECT_EQ(TweenCapacity(), 4);
    EXPECT_EQ(ActiveCount(), 5);
    Frames(6);
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(t->localPosition().x, 1);
    // Leaves ample room behind instead of the tiny limits, and shows that both limits are taken as
    // given.
    SetCapacity(1000, 300);
    EXPECT_EQ(TweenCapacity(), 1000);
    EXPECT_EQ(SequenceCapacity(), 300);
}

TEST_F(TweenTest, WorldResetLeavesNoTween) {
    Transform* t = Obj();
    int kills = 0;
    Tween tw = LocalMoveXTo(t, 1, 1).OnKill([&] { ++kills; });
    // Loops without end, so only the reset can remove it.
    NewSequence().Append(ScaleTo(t, 2, 1)).SetLoops(-1);
    Frames(3);
    World::Reset();
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(kills, 0);
    Frames(3);  // nothing left to touch the destroyed transform
}
