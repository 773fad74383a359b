/*
 * Drives the Animator state machine frame by frame and checks which state it is in, how far its
 * clip has run and what pose the clip callback received. States are added first, then the
 * transitions that join them by trigger, bool or exit time. The frame counts work out at 60 frames
 * a second, so changing a clip length means working out the counts again.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Animator.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class AnimatorTest : public EngineTest {
protected:
    Animator* Make(const char* name = "A") { return GameObject::Create(name)->AddComponent<Animator>(); }
    // Reads layer 0, the one layer these tests use.
    std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

}  // namespace

TEST_F(AnimatorTest, FaderTriggersExitTimeAndClips) {
    Animator* a = Make("Fader");
    float alpha = 0;
    std::vector<std::string> entered;
    a->onStateEntered = [&](const std::string& s) { entered.push_back(s); };
    a->AddState("Clear", 1, true);
    a->AddState("ScreenFader_Out", 0.37f, false, [&](float t) { alpha = t; });
    a->AddState("ScreenFader_In", 0.37f, false, [&](float t) { alpha = 1 - t; });
    // Without the self-transition ban, the second fade_out below would restart the fade halfway
    // through.
    a->AddAnyStateTransition("ScreenFader_Out").OnTrigger("fade_out").CanTransitionToSelf(false);
    a->AddTransition("ScreenFader_Out", "ScreenFader_In").OnTrigger("fade_in");
    a->AddTransition("ScreenFader_In", "Clear").AtExitTime();
    Frames(5);
    EXPECT_EQ(State(a), "Clear");

    a->SetTrigger("fade_out");
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("ScreenFader_Out"));
    a->SetTrigger("fade_out");  // no restart of the state it is in; the trigger waits
    // The frame that enters a state adds no time to it. 22 more frames make 0.367 s, just short of
    // the 0.37 s clip; the 23rd makes 0.383 s, and the pose is held at exactly 1.
    Frames(22);
    EXPECT_LT(alpha, 1);
    Frames(1);
    EXPECT_EQ(alpha, 1);
    Frames(30);  // a one-shot holds its last pose and stays
    EXPECT_EQ(State(a), "ScreenFader_Out");
    // The clock runs on after the clip ends: 53 frames are 0.883 s, or about 2.4 clip lengths.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2);

    // The second fade_out is still waiting. Left set, it would pull the animator back out of
    // ScreenFader_In, since its transition applies from any state.
    a->ResetTrigger("fade_out");
    a->SetTrigger("fade_in");
    Frames(1);
    EXPECT_EQ(State(a), "ScreenFader_In");
    Frames(22);
    EXPECT_EQ(State(a), "ScreenFader_In");
    Frames(1);
    EXPECT_EQ(State(a), "Clear");
    EXPECT_EQ(alpha, 0);  // the leaving state showed its end pose
    Frames(10);
    EXPECT_EQ(State(a), "Clear");
    // The default state reports its entry too, and the ignored second fade_out adds no entry.
    std::vector<std::string> want = {"Clear", "ScreenFader_Out", "ScreenFader_In", "Clear"};
    EXPECT_EQ(entered, want);
}

TEST_F(AnimatorTest, BoolsHoldAndTriggersWaitUntilUsed) {
    Animator* a = Make("Toast");
    int shows = 0;
    a->onStateEntered = [&](const std::string& s) { shows += s == "Show"; };
    a->AddState("Hidden", 1, true);
    a->AddState("Show", 0.3f);
    a->AddState("Hide", 0.5f);
    a->AddState("Pop", 0.2f);
    a->AddTransition("Hidden", "Show").WhenBool("show");
    a->AddTransition("Show", "Hide").WhenBool("show", false);
    a->AddTransition("Hide", "Hidden").AtExitTime();
    // Needs both conditions: the trigger is kept until the clip has ended, and only then used.
    a->AddTransition("Show", "Pop").OnTrigger("pop").AtExitTime();
    a->SetBool("show", true);
    Frames(1);
    EXPECT_EQ(State(a), "Show");
    EXPECT_TRUE(a->GetBool("show"));
    a->SetTrigger("pop");  // waits for the end of the clip
    // 17 frames are 0.283 s of the 0.3 s clip; the next one reaches its end and lets the waiting
    // trigger through.
    Frames(17);
    EXPECT_EQ(State(a), "Show");
    Frames(1);
    EXPECT_EQ(State(a), "Pop");
    a->Play("Show");
    // Runs well past the clip's end, where a trigger still set would move it to Pop again.
    Frames(40);
    EXPECT_EQ(State(a), "Show");  // the trigger was used up
    a->SetBool("show", false);
    Frames(1);
    EXPECT_EQ(State(a), "Hide");
    Frames(30);
    EXPECT_EQ(State(a), "Hidden");
    // Entered once through the bool and once through Play.
    EXPECT_EQ(shows, 2);
    a->SetTrigger("nothing");
    EXPECT_TRUE(Logged(LogLevel::Warning, "no trigger 'nothing'"));
}

// Each row expects normalized = frames / 60 * speed * time scale / 0.5, leaving out the time scale
// in unscaled mode. At speed 2, 15 frames give 0.25 * 2 / 0.5 = 1. The clip gets that value capped
// at 1 for a one-shot and its fractional part for a loop, so 1.5 becomes 1 or 0.5.
TEST_F(AnimatorTest, NormalisedTimeFollowsSpeedAndTimeMode) {
    struct Case {
        bool loop;
        float speed;
        bool unscaled;
        float timeScale;
        int frames;
        float normalized, clip;
    } cases[] = {
        {false, 1, false, 1, 15, 0.5f, 0.5f},
        {false, 1, false, 1, 30, 1, 1},
        {false, 1, false, 1, 45, 1.5f, 1},
        {true, 1, false, 1, 45, 1.5f, 0.5f},
        {true, 1, false, 1, 60, 2, 0},
        {false, 2, false, 1, 15, 1, 1},
        {false, 1, false, 0, 30, 0, 0},
        {false, 1, true, 0, 30, 1, 1},
        {false, 1, false, 0.5f, 30, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        World::Reset();
        Time::setTimeScale(c.timeScale);
        Animator* a = Make();
        // Outside the range of poses, so the row with time stopped also proves that the clip was
        // still shown at 0.
        float clip = -1;
        a->AddState("Play", 0.5f, c.loop, [&](float t) { clip = t; });
        a->setSpeed(c.speed);
        if (c.unscaled) a->setUpdateMode(Animator::UpdateMode::UnscaledTime);
        Frames(c.frames);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalized, 1e-5f) << c.frames;
        EXPECT_NEAR(clip, c.clip, 1e-5f) << c.frames;
    }
}

TEST_F(AnimatorTest, EnablingAgainStartsOverUnlessKept) {
    for (bool keep : {false, true}) {
        World::Reset();
        Animator* a = Make();
        a->keepStateOnDisable = keep;
        a->AddState("Idle", 1, true);
        a->AddState("Open", 1, true);
        a->AddBool("open");
        a->AddTransition("Idle", "Open").WhenBool("open");
        a->SetBool("open", true);
        Frames(2);
        ASSERT_EQ(State(a), "Open");
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        // Read before another frame runs, so the restart must happen in the enabling itself.
        // Without keepStateOnDisable the bool is cleared as well; otherwise it would lead straight
        // back to Open.
        EXPECT_EQ(State(a), keep ? "Open" : "Idle") << keep;
        EXPECT_EQ(a->GetBool("open"), keep) << keep;
    }
}

TEST_F(AnimatorTest, PlayBeforeEnablingAndBadNames) {
    // Between BeginBuild and EndBuild the component is not yet enabled, so Play has to be
    // remembered and must win over the default state once the build ends.
    World::Get().BeginBuild();
    auto* go = GameObject::Create("Built");
    Animator* a = go->AddComponent<Animator>();
    a->AddState("Idle", 1, true);
    a->AddState("Coin", 0.5f);
    EXPECT_EQ(State(a), "Idle");  // the default state answers before the first update
    a->Play("Coin", 0.5f);
    World::Get().EndBuild();
    EXPECT_EQ(State(a), "Coin");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a->StateLength("Coin"), 0.5f);
    a->AddTransition("Coin", "Missing").AtExitTime();
    a->Play("Missing");
    EXPECT_TRUE(Logged(LogLevel::Error, "no state 'Missing'"));
    // Coin started halfway, so its clip ends after 15 of these frames. The exit transition then
    // has no state to go to, and the animator stays where it is.
    Frames(30);
    EXPECT_EQ(State(a), "Coin");
}
