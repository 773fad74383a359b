// The hop from press to landing: the landing test's four outcomes, the chain of centre landings
// and its cap, and presses that must not charge.
#include <gtest/gtest.h>

#include "HopFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace hop_test;

class HopLanding : public HopTest {
protected:
    void SetUp() override {
        HopTest::SetUp();
        Open();
        WaitForInput();
        first = gm->_currentStage.get();
        second = gm->NextStage.get();
        ASSERT_TRUE(first && second);
    }
    bool PanelShown() const { return gm->GoUIPlayAgain->activeSelf(); }
    StageBase* first = nullptr;
    StageBase* second = nullptr;
};

TEST_F(HopLanding, TheFirstTwoStagesAndTheDropIn) {
    EXPECT_EQ(first->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(gm->NextStagePos, Vec3(1.7f, 0, 0));
    EXPECT_EQ(second->transform()->position(), Vec3(1.7f, 0, 0));
    EXPECT_LT(first->Index(), 5);
    EXPECT_LT(second->Index(), 5);
    EXPECT_NE(first->Index(), second->Index());
    EXPECT_NEAR(Parent()->localPosition().y, 0.66f, 1e-4f);
    EXPECT_TRUE(gm->IsXDirection());
    EXPECT_EQ(gm->_scoreTotal, 0);
}

TEST_F(HopLanding, BackOnItsOwnStageOnlyGivesTheInputBack) {
    gm->_lastReward = 4;
    gm->EnableInput(false);
    LandAt(0.1f, 0);
    EXPECT_TRUE(gm->EnableInput());
    EXPECT_EQ(gm->_scoreTotal, 0);
    EXPECT_EQ(gm->_lastReward, 4);
    EXPECT_EQ(gm->_currentStage.get(), first);
    EXPECT_EQ(gm->NextStage.get(), second);
    EXPECT_FALSE(gm->IsGameOver);
}

TEST_F(HopLanding, OnTheNextStageScoresTurnsMovesTheCameraThenSpawns) {
    rnd.ints = {0};  // the direction: +z
    LandAt(1.7f, 0.03f);
    EXPECT_EQ(gm->_currentStage.get(), second);
    EXPECT_EQ(gm->_scoreTotal, 2);
    EXPECT_FALSE(gm->IsXDirection());
    // The camera went for the stage just landed on, with the new axis's offset: it moved after
    // the turn and before the next stage took NextStagePos.
    Frames(61);
    EXPECT_NEAR(glm::length(gm->TransCamera->position() - (Vec3(1.7f, 0, 0) + gm->_cameraRelativePositionZ)), 0, 1e-4f);
    ASSERT_NE(gm->NextStage.get(), second);
    EXPECT_NEAR(gm->NextStagePos.x, 1.7f, 1e-5f);
    EXPECT_GT(gm->NextStagePos.z, 0.9f);
    EXPECT_TRUE(gm->EnableInput());
}

TEST_F(HopLanding, BesideTheStagesTheGroundEndsTheGameAfterASecond) {
    LandAt(5, 5);
    EXPECT_TRUE(gm->IsGameOver);
    Frames(58);
    EXPECT_FALSE(PanelShown());
    Frames(3);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(gm->LabelTotalScore->gameObject()->activeSelf());
}

TEST_F(HopLanding, OverNothingTheGameEndsAfterAFewFrames) {
    engine::GameObject::Find("Env")->transform()->Find("Ground")->gameObject()->SetActive(false);
    LandAt(5, 5);
    EXPECT_TRUE(gm->IsGameOver);
    Frames(16);
    EXPECT_FALSE(PanelShown());
    Frames(3);
    EXPECT_TRUE(PanelShown());
}

TEST_F(HopLanding, AMissFallsToTheGroundAndEndsTheGameOnce) {
    LandAt(5, 5);
    const Vec3 start = piece->transform()->position();
    Frames(70);
    EXPECT_LT(piece->transform()->position().y, start.y - 0.3f);  // it fell
    EXPECT_TRUE(PanelShown());
}

TEST_F(HopLanding, PressesOfTheRightLengthLandInTheCentreAndChain) {
    rnd.ints = {0};  // after the first landing: +z, then the lowest of every range
    Hop(64);         // 1.6 per second x 64/60 s = 1.707: 0.007 from the second stage's centre
    EXPECT_EQ(gm->_currentStage.get(), second);
    EXPECT_EQ(gm->_lastReward, 2);
    EXPECT_EQ(gm->_scoreTotal, 2);
    EXPECT_FALSE(gm->IsGameOver);
    // The next stage: the shortest distance, 0.375 + 0.375 + 0.2, along z.
    EXPECT_NEAR(gm->NextStagePos.z, 0.95f, 1e-5f);
    Frames(40);  // its drop
    Hop(36);     // 0.96
    EXPECT_EQ(gm->_lastReward, 4);
    EXPECT_EQ(gm->_scoreTotal, 6);
    Frames(40);
    Hop(80);  // far past the next stage (0.95 on): off the stages
    Frames(70);
    EXPECT_TRUE(gm->IsGameOver);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(gm->_scoreTotal, 6);
}

TEST_F(HopLanding, AOneFramePressRecordsWhereItBegan) {
    JumpPlayer::beforePos = {9, 9, 9};
    const Vec3 at = Parent()->localPosition();
    Press(1);
    EXPECT_NEAR(JumpPlayer::beforePos.x, at.x, 1e-5f);
    EXPECT_NEAR(JumpPlayer::beforePos.z, at.z, 1e-5f);
    Frames(26);
    EXPECT_FALSE(gm->IsGameOver);  // a hop of 0.03 stays on the stage
    EXPECT_EQ(gm->_scoreTotal, 0);
}

TEST_F(HopLanding, TheFloorColourChangesEveryFewMinutes) {
    auto floor = [this] { return gm->_matPlane->color(); };
    const engine::Color start = floor();
    EXPECT_EQ(start, gm->_envColor[0]);
    ASSERT_GT(FramesUntil([&] { return floor() != start; }, 151 * 60), 0);
    Frames(125);  // the 2 s blend
    const engine::Color now = floor();
    EXPECT_NE(gm->_currentEveColor, 0);
    EXPECT_EQ(now, gm->_envColor[static_cast<size_t>(gm->_currentEveColor)]);
    EXPECT_EQ(gm->_camera->backgroundColor, now);  // the sky is the floor's colour
}

TEST_F(HopLanding, TheReleaseStreakShowsAndGoes) {
    Press(20);
    EXPECT_TRUE(gm->_transTrailRoot->gameObject()->activeSelf());
    Frames(3);
    EXPECT_TRUE(gm->_isShowTrail);
    EXPECT_TRUE(gm->_transTrail->gameObject()->activeSelf());
    Frames(30);
    EXPECT_FALSE(gm->_isShowTrail);
    EXPECT_FALSE(gm->_transTrailRoot->gameObject()->activeSelf());
}

TEST_F(HopLanding, ChainOfCentreLandingsAndItsCap) {
    const Vec3 at = first->transform()->position();
    gm->_currentStage = first;
    struct Step {
        float off;
        int chain, total;
    };
    // Off the centre, 0.05 off (a centre landing), centre, off, centre again.
    const Step steps[] = {{0.2f, 1, 1}, {0.05f, 2, 3}, {0, 4, 7}, {0.061f, 1, 8}, {0.01f, 2, 10}};
    for (const Step& s : steps) {
        gm->AddScore(at + Vec3(s.off, 0.45f, 0));
        EXPECT_EQ(gm->_lastReward, s.chain) << s.off;
        EXPECT_EQ(gm->_scoreTotal, s.total) << s.off;
    }
    EXPECT_EQ(gm->LabelTotalScore->text(), "10");
    for (int i = 0; i < 600; ++i) gm->AddScore(at);
    EXPECT_EQ(gm->_lastReward, 1024);
    gm->AddScore(at);
    EXPECT_EQ(gm->_lastReward, 1024);
    // A special stage's bonus leaves the chain alone.
    gm->AddScore(30);
    EXPECT_EQ(gm->_lastReward, 1024);
}

TEST_F(HopLanding, APressDuringTheHopOrOnAWidgetDoesNotCharge) {
    Press(10);  // a short hop that comes down on the first stage
    EXPECT_FALSE(gm->EnableInput());
    engine::input::InjectPointerDown(0, {360, 400});  // mid-hop
    Frames(2);
    EXPECT_FALSE(gm->_hasClicked);
    engine::input::InjectPointerUp(0, {360, 400});
    Frames(30);
    ASSERT_TRUE(gm->EnableInput());
    ASSERT_FALSE(gm->IsGameOver);
    // On the sound switch (top right): the switch takes it, the piece does not charge.
    const bool muted = gm->SoundToggle->isOn();
    engine::input::InjectPointerDown(0, {650, 1210});
    Frames(3);
    EXPECT_FALSE(gm->_hasClicked);
    engine::input::InjectPointerUp(0, {650, 1210});
    Frames(2);
    EXPECT_NE(gm->SoundToggle->isOn(), muted);
    EXPECT_TRUE(gm->EnableInput());
}

TEST_F(HopLanding, ASecondPressDuringTheDropInIsIgnored) {
    gm->ReStartGame();
    Frames(5);
    engine::input::InjectPointerDown(0, {360, 400});
    Frames(3);
    EXPECT_FALSE(gm->_hasClicked);
    engine::input::InjectPointerUp(0, {360, 400});
    WaitForInput();
    EXPECT_FALSE(gm->_hasClicked);
}

// The app paused with the press held (the quit confirmation, an advert, a minimised window): the
// release came behind the pause and was lost, so the piece stayed squashed and charging.
TEST_F(HopLanding, APressHeldWhenTheAppPausesSpringsBackWithoutAHop) {
    const Vec3 at = Parent()->localPosition();
    engine::input::InjectPointerDown(0, {360, 400});
    Frames(30);
    ASSERT_TRUE(gm->_hasClicked);
    ASSERT_LT(piece->transform()->localScale().y, 0.95f);
    ASSERT_LT(first->transform()->localScale().y, 0.95f);
    world().SetPaused(true, engine::PauseReason::Overlay);
    Frames(10);
    engine::input::InjectPointerUp(0, {360, 400});
    Frames(10);
    world().SetPaused(false, engine::PauseReason::Overlay);
    Frames(1);
    EXPECT_FALSE(gm->_hasClicked);
    Frames(20);
    EXPECT_NEAR(piece->transform()->localScale().y, 1, 1e-4f);
    EXPECT_NEAR(first->transform()->localScale().y, 1, 1e-4f);
    EXPECT_NEAR(Parent()->localPosition().x, at.x, 1e-4f) << "no hop";
    EXPECT_NEAR(Parent()->localPosition().y, 0.66f, 1e-3f);
    EXPECT_EQ(gm->_scoreTotal, 0);
    EXPECT_FALSE(gm->IsGameOver);
    EXPECT_TRUE(gm->EnableInput());

    // The next press hops as ever.
    Hop(20);
    EXPECT_NE(Parent()->localPosition().x, at.x);
}

}  // namespace
