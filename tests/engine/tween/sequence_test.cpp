/*
 * Plays sequences frame by frame and checks when their steps and callbacks run and which values
 * they leave on the transforms. The tests build a timeline, then advance the world with Frames and
 * read the results. A frame is 1/60 s at time scale 1, and an event is expected in the first frame
 * whose time reaches it: 0.25 s gives frame 15, 0.37 s gives frame 23.
 */
#include <string>
#include <vector>

#include "TweenSupport.h"

using namespace engine;
using namespace engine::tween;
using tween_test::TweenTest;

namespace {
int Frame() { return static_cast<int>(Time::frameCount()); }
}  // namespace

TEST_F(TweenTest, SequenceTimeline) {
    Transform* a = Obj("A");
    Transform* b = Obj("B");
    std::vector<std::pair<std::string, int>> events;
    // The returned callback outlives this call, so it copies the pointer `what` (to a string
    // literal) and refers only to `events`, which lives as long as the test.
    auto mark = [&](const char* what) { return [&events, what] { events.push_back({what, Frame()}); }; };
    auto seq = NewSequence();
    // Join starts with the step appended before it, and Insert takes a time from the sequence's
    // start. The last Append follows the latest end so far, the joined scale's 1.0 and not 0.75,
    // and its delay adds to the length: 1.0 + 0.25 + 0.25 = 1.5.
    seq.Append(LocalMoveXTo(a, 1, 0.25f).OnComplete(mark("a")))       // 0 .. 0.25
        .AppendInterval(0.25f)                                        // .. 0.5
        .AppendCallback(mark("callback"))                             // 0.5
        .Append(LocalMoveYTo(a, 1, 0.25f).OnComplete(mark("c")))      // 0.5 .. 0.75
        .Join(ScaleTo(b, 2, 0.5f).OnComplete(mark("joined")))         // 0.5 .. 1.0
        .Insert(0, LocalMoveZTo(b, 3, 0.1f).OnComplete(mark("ins")))  // 0 .. 0.1
        .InsertCallback(0.75f, mark("at 0.75"))
        .Append(LocalMoveXTo(b, 1, 0.25f).SetDelay(0.25f).OnComplete(mark("delayed")));  // 1.25 .. 1.5
    seq.OnComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Frames(100);
    // The order matters as well as the frames: in frame 45 the step's completion precedes the
    // inserted callback, and in frame 90 the last step completes before the sequence does.
    std::vector<std::pair<std::string, int>> want = {
        {"ins", 6},    {"a", 15},       {"callback", 30}, {"c", 45},
        {"at 0.75", 45}, {"joined", 60}, {"delayed", 90},  {"sequence", 90},
    };
    EXPECT_EQ(events, want);
    EXPECT_EQ(a->localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(b->localPosition(), Vec3(1, 0, 3));
    EXPECT_EQ(b->localScale(), Vec3(2));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceStepsStartFromWhereThePreviousStepEnded) {
    Transform* t = Obj();
    auto seq = NewSequence();
    seq.Append(LocalMoveYTo(t, 22, 0.25f).SetEase(Ease::Linear)).Append(LocalMoveYTo(t, 0, 0.25f).SetEase(Ease::Linear));
    Frames(15);
    EXPECT_EQ(t->localPosition().y, 22);
    Frames(6);
    // Six of the second step's 15 frames have run: 22 - 8.8 = 13.2. Had that step read its start
    // when it was built, it would run from 0 to 0.
    EXPECT_NEAR(t->localPosition().y, 22 - 22 * 6 / 15.0f, 1e-4f);
    Frames(9);
    EXPECT_EQ(t->localPosition().y, 0);
}

TEST_F(TweenTest, SequenceLoops) {
    // Frame 45 is 0.75 s, halfway through the second step, so x is 1.5. Frame 75 is 0.25 s into
    // the second loop: 0.5 when started over, 1.5 when running back from 2.
    struct Case {
        LoopType type;
        float at45, at60, at75, at120;  // local x; steps: x to 1 then x to 2, 0.5 s each, linear
        bool activeAfter;
    } cases[] = {
        {LoopType::Restart, 1.5f, 0, 0.5f, 2, false},  // the second loop starts over at 1.0 s
        {LoopType::Yoyo, 1.5f, 2, 1.5f, 0, false},
    };
    for (const auto& c : cases) {
        World::Reset();
        Transform* t = Obj();
        int callbacks = 0;
        auto seq = NewSequence();
        seq.Append(LocalMoveXTo(t, 1, 0.5f).SetEase(Ease::Linear))
            .Append(LocalMoveXTo(t, 2, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; });
        seq.SetLoops(2, c.type);
        Frames(45);
        EXPECT_NEAR(t->localPosition().x, c.at45, 1e-5f);
        Frames(15);
        EXPECT_NEAR(t->localPosition().x, c.at60, 1e-5f);
        Frames(15);
        EXPECT_NEAR(t->localPosition().x, c.at75, 1e-5f);
        Frames(45);
        EXPECT_NEAR(t->localPosition().x, c.at120, 1e-5f);
        EXPECT_EQ(seq.IsActive(), c.activeAfter);
        // The callback sits at the end of the forward pass; the yoyo's way back does not run it
        // again.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1);
    }
}

TEST_F(TweenTest, IntervalSequenceMeasuresGameTime) {
    // A fade that waits 0.37 s of game time before it acts.
    int doneAt = -1;
    // 0.37 s needs 23 running frames. The scaled wait gets 10, stands still for 20 and needs 13
    // more, hence 43; the unscaled one counts straight through to 23.
    NewSequence().AppendInterval(0.37f).OnComplete([&] { doneAt = Frame(); });
    int realDoneAt = -1;
    NewSequence().AppendInterval(0.37f).SetUpdate(true).OnComplete([&] { realDoneAt = Frame(); });
    Frames(10);
    Time::setTimeScale(0);
    Frames(20);
    Time::setTimeScale(1);
    Frames(20);
    EXPECT_EQ(realDoneAt, 23);
    EXPECT_EQ(doneAt, 43);
}

TEST_F(TweenTest, NestedSequencesAndMisuse) {
    Transform* t = Obj();
    auto inner = NewSequence();
    inner.Append(LocalMoveXTo(t, 1, 0.25f)).Append(LocalMoveXTo(t, 2, 0.25f));
    auto outer = NewSequence();
    int done = -1;
    Tween extra = ScaleTo(t, 2, 1);
    // The inner sequence fills 0.25 to 0.75 and the last move 0.75 to 1.0. The joined scale starts
    // with that move and lasts 1 s, so the whole ends at 1.75 s, frame 105.
    outer.AppendInterval(0.25f).Append(inner).Append(LocalMoveXTo(t, 3, 0.25f)).Join(extra);
    outer.OnComplete([&] { done = Frame(); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    // A tween joins one sequence only, and a sequence cannot hold itself.
    auto other = NewSequence();
    // Both appends are refused, so the duration stays 0.
    other.Append(extra).Append(other);
    EXPECT_EQ(other.Duration(), 0);
    extra.Kill();  // a tween inside a sequence belongs to it
    EXPECT_TRUE(extra.IsActive());
    Frames(104);
    EXPECT_EQ(done, -1);
    Frames(1);
    EXPECT_EQ(done, 105);
    EXPECT_EQ(t->localPosition().x, 3);
    EXPECT_EQ(t->localScale(), Vec3(2));
    EXPECT_FALSE(extra.IsActive());
    // Nor once it has started.
    Tween late = ScaleXTo(t, 3, 1);
    // One frame is enough to start the tween; appending it afterwards must add exactly one log
    // entry.
    Frames(1);
    size_t before = logs.size();
    NewSequence().Append(late);
    EXPECT_EQ(logs.size(), before + 1);
}

// A chain of moves (the star board's steps) schedules its next step for the moment the move
// ends: by Invoke, a routine's wait or a sequence's own end. Each must see the move finished.
TEST_F(TweenTest, StepsDueWhenATweenEndsRunAfterItsEndInTheSameFrame) {
    std::vector<std::string> log;
    class Chain : public Component {
    public:
        // A class local to a function cannot use that function's automatic variables, so the test
        // hands its log over by pointer, before the first Note.
        std::vector<std::string>* log = nullptr;
        void Awake() override {
            RegisterMethod("Next", [this] { Note("invoke"); });
        }
        void Note(const std::string& what) {
            // The exact comparison with 5 works because a finished tween sets its end value
            // itself, with no rounding left over.
            log->push_back(what + (transform()->position().x == 5 ? " at end" : " before end") + " frame " +
                           std::to_string(Time::frameCount()));
        }
        Routine Wait(float s) {
            co_await WaitSeconds(s);
            Note("routine");
        }
    };
    auto* chain = GameObject::Create("Chain")->AddComponent<Chain>();
    chain->log = &log;
    Frames(1);
    // The move is made after frame 1, so its 12 frames end in frame 13, where all three notes are
    // due, the tween's own first.
    const float kMove = 0.2f;  // 12 frames
    MoveXTo(chain->transform(), 5, kMove).SetEase(Ease::Linear).OnComplete([&] { chain->Note("tween"); });
    chain->Invoke("Next", kMove);
    chain->StartCoroutine(chain->Wait(kMove));
    Frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"tween at end frame 13", "invoke at end frame 13", "routine at end frame 13"}));
}
