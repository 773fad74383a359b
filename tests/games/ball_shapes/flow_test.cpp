// The turn: aiming, the volley, the ball phase and its speed-up, the floor return, the row step and
// the game-over test, replay and revive, the best score.
#include <gtest/gtest.h>

#include <cmath>

#include "BallFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace ball_test;

// Drives whole turns frame by frame through injected pointers and direct calls on the game
// manager, then reads back which state is enabled. A turn passes from InputState, which aims and
// fires, to BallMoveState while balls are out, then to CreateShapeState, and ends either at input
// again or in GameOverState. The tests follow two counts along that path: balls in flight and
// needReleaseBalls, the balls still owed to the launcher. The time scale, the saved best score and
// the sound setting are static, so several tests check what is left in them.
class BallFlow : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Open();
    }
    float Scale() const { return engine::Time::timeScale(); }
    // The index must be below InFlight(), as the list is read without a bounds check; callers
    // assert the count first.
    engine::Rigidbody2D* Body(int i) const { return gm->_listBallUsing[static_cast<size_t>(i)]->GetComponent<engine::Rigidbody2D>(); }
    // Empties the rows but for one numbered shape of `number` in the slot of `index`.
    Shape* OnlyShape(int index, ShapeType type, int number) {
        // Every row is released first, so a second call also takes away the shape the first one
        // placed, and a Shape pointer kept from before no longer stands in a row.
        rows->ReleaseSpawnPoint();
        SpawnPoint* sp = Slot(index);
        sp->Spwan({type}, *rows);
        Shape* s = sp->Shapes.front().get();
        s->SetScores(number);
        return s;
    }
    engine::GameObject* LabelObject(const char* path) const {
        engine::Transform* t = gm->UIBallMgr->hud->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// At 60 frames a second a quarter second is 15 frames, so the expected record is 0, 15, 30 for the
// balls and -45 for the phase change.
TEST_F(BallFlow, AStockOfThreeFiresThreeBallsAQuarterSecondApartAlongTheSameAim) {
    gm->SetBalls(3);
    Shoot({1, -2});  // the release fires on its frame
    std::vector<int> firedAt = {0};
    for (int f = 1; f <= 60 && !State<BallMoveState>()->enabled(); ++f) {
        const int before = gm->InFlight();
        Frames(1);
        if (gm->InFlight() > before) firedAt.push_back(f);
        // The phase change goes into the same list with its frame negated, so it can't be mistaken
        // for a ball; the loop then ends because the state is enabled.
        if (State<BallMoveState>()->enabled()) firedAt.push_back(-f);
    }
    ASSERT_EQ(firedAt.size(), 4u);
    EXPECT_EQ(firedAt[1], 15);
    EXPECT_EQ(firedAt[2], 30);
    EXPECT_EQ(firedAt[3], -45);  // the ball phase a quarter second after the last ball
    // All three balls are still out at frame 45, so three are owed, while CreateBalls, the ones
    // left to fire, has run down to 0.
    EXPECT_EQ(gm->needReleaseBalls, 3);
    EXPECT_EQ(gm->CreateBalls(), 0);
    EXPECT_EQ(gm->ballText->text, "0");
}

TEST_F(BallFlow, AimingAboveTheHorizonFiresSidewaysAndTheLauncherStaysWithinItsRange) {
    // The pointer goes down and is never released in this test, so the aim can be set by hand
    // without a volley starting by itself.
    engine::input::InjectPointerDown(0, {360, 300});  // held: the hint ends, aiming begins
    Frames(1);
    InputState* in = State<InputState>();
    ASSERT_TRUE(in->enabled());
    struct Case {
        engine::Vec2 at;
        float z;
        engine::Vec2 dir;
    };
    // Two separate limits apply. The direction loses any upward part, so (2, 1) becomes (2, 0),
    // while the launcher's angle stops at 100 or 260 although a true sideways aim would be 90 or
    // 270. Aims inside the range pass unchanged: (1, -1) gives 180 + 45 = 225.
    for (Case c : {Case{{2, 1}, 260, {2, 0}}, Case{{-2, 1}, 100, {-2, 0}}, Case{{0, -3}, 180, {0, -3}},
                   Case{{1, -1}, 225, {1, -1}}}) {
        in->Aim(in->launch->transform()->position() + engine::Vec3(c.at.x, c.at.y, 0));
        // The difference of the angles is wrapped before the comparison, so two values a full turn
        // apart count as equal.
        EXPECT_NEAR(engine::WrapAngle(in->launch->transform()->eulerAngles().z - c.z), 0, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(in->dir.x, c.dir.x, 1e-4f);
        EXPECT_NEAR(in->dir.y, c.dir.y, 1e-4f);
        EXPECT_EQ(in->dir.z, 0);
    }
    // A point beyond the float range has no angle: the last aim stays.
    in->Aim({std::nanf(""), INFINITY, 0});
    // These are the values of the last case in the loop above, (1, -1), so the order of the cases
    // matters here.
    EXPECT_NEAR(in->dir.x, 1, 1e-4f);
    EXPECT_NEAR(in->dir.y, -1, 1e-4f);
    in->Fire();
    ASSERT_EQ(gm->InFlight(), 1);
    // The aim (1, -1) is about 1.41 long but the ball leaves at speed 5, so each part is 5 / 1.41,
    // about 3.54: the length of the aim has no effect on the speed.
    EXPECT_NEAR(Body(0)->velocity().x, 5 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(Body(0)->velocity().y, -5 / std::sqrt(2.0f), 1e-3f);
}

TEST_F(BallFlow, TheBallPhaseRunsAtOnePointThreeThenTwoPointFiveAfterFiveSecondsAndEndsAtOne) {
    Shoot({0.5f, -3});
    EXPECT_EQ(Scale(), 1);
    ASSERT_GT(FramesUntil([this] { return State<BallMoveState>()->enabled(); }, 60), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    gm->needReleaseBalls += 1;  // a ball that does not come back holds the phase
    // 5 s of game time at 1.3 is about 3.85 s, 231 frames.
    const int f = FramesUntil([this] { return Scale() == 2.5f; }, 400);
    EXPECT_NEAR(f, 231, 2);
    EXPECT_TRUE(LabelObject("TextSpeeding")->activeSelf());
    EXPECT_FALSE(LabelObject("ButtonSpeed")->activeSelf());
    // The real balls all come home, which leaves only the one added by hand in the count; the
    // phase must go by the count and not by the empty list of balls.
    FramesUntil([this] { return gm->InFlight() == 0; }, 2000);
    EXPECT_EQ(gm->needReleaseBalls, 1);
    Frames(30);
    EXPECT_TRUE(State<BallMoveState>()->enabled());  // still waiting
    // Writing the field directly is enough to end the phase one frame later, so the state reads
    // the count as it runs and needs no report from a ball.
    gm->needReleaseBalls -= 1;
    Frames(1);
    EXPECT_TRUE(State<CreateShapeState>()->enabled());
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(LabelObject("TextSpeeding")->activeSelf());
    ASSERT_GT(UntilTurnEnds(60), 0);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(BallFlow, LeavingTheSceneInTheBallPhasePutsTheTimeScaleBack) {
    Shoot({0, -3});
    ASSERT_GT(FramesUntil([this] { return State<BallMoveState>()->enabled(); }, 60), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    // The time scale is static and outlives the scene, so without a reset on leaving, the newly
    // loaded scene would start at 1.3.
    ASSERT_TRUE(world().LoadScene("BallQuib"));
    EXPECT_EQ(Scale(), 1);
}

TEST_F(BallFlow, ABallOnTheFloorTurnsYellowRollsToItsChannelAndIsCollectedOnce) {
    // With the rows empty nothing can deflect the ball on its way down or along the floor.
    rows->ReleaseSpawnPoint();
    // A ball left of the centre rolls left; one at exactly 0 takes the other branch and rolls
    // right.
    for (float x : {-1.5f, 0.0f, 2.0f}) {
        SCOPED_TRACE(x);
        engine::GameObject* go = pools->Get("Ball");
        auto* ball = go->GetComponent<Ball>();
        gm->AddUsingBall(go);
        // The ball is taken from the pool by hand and not fired, so the count it will lower on its
        // return has to be set here.
        gm->needReleaseBalls = 1;
        ball->SetDir({x, -4.3f, 0}, {0, -1});
        ASSERT_GT(FramesUntil([&] { return ball->isBack(); }, 60), 0);
        EXPECT_EQ(ball->spriteRenderer->color(), engine::Color::Rgb(0xFDE24A));
        auto* rb = go->GetComponent<engine::Rigidbody2D>();
        const float side = x < 0 ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(rb->velocity().x, side * 4);
        // It keeps its speed along the floor and never stalls there.
        for (int i = 0; i < 10 && rb->gravityScale() != 0; ++i) {
            Frames(1);
            // Gravity is looked at again because the frame just run may have brought the ball to
            // its channel, where the floor speed no longer applies.
            if (rb->gravityScale() != 0) { EXPECT_NEAR(rb->velocity().x, side * 4, 1e-3f); }
        }
        ASSERT_GT(FramesUntil([&] { return !go->activeSelf(); }, 240), 0);
        EXPECT_EQ(gm->needReleaseBalls, 0);
        EXPECT_EQ(gm->InFlight(), 0);
        // A second report for a ball already collected counts for nothing.
        EXPECT_FALSE(gm->ReleaseBall(go));
        EXPECT_EQ(gm->needReleaseBalls, 0);
        // Balls are drawn until the same object comes round again, as the pool may hand out others
        // first. Stopping on it leaves it checked out, ready to be returned below.
        for (int i = 0; i < 100 && pools->Get("Ball") != go; ++i) {
        }
        EXPECT_EQ(ball->spriteRenderer->color(), engine::Color::White());  // white again when handed out
        pools->ReturnItem("Ball", go);
    }
}

TEST_F(BallFlow, AStuckBallGetsAPushUpwards) {
    engine::GameObject* go = pools->Get("Ball");
    auto* ball = go->GetComponent<Ball>();
    auto* rb = go->GetComponent<engine::Rigidbody2D>();
    ball->SetDir({0, 0, 0}, {0, -1});
    // With no gravity and no speed the ball hangs still, so any later movement can only come from
    // the push.
    rb->setGravityScale(0);
    rb->setVelocity({0, 0});
    FramesUntil([&] { return rb->velocity().y > 0; }, 120);
    // The push acts as an impulse, so the speed gained is 2 divided by the mass: a mass of 0.5
    // would give 4. Sideways it adds either nothing or 1 / mass to the left.
    EXPECT_NEAR(rb->velocity().y, 2 / rb->mass(), 1e-3f);
    EXPECT_TRUE(rb->velocity().x == 0 || std::fabs(rb->velocity().x + 1 / rb->mass()) < 1e-3f);
}

TEST_F(BallFlow, EveryBallOfABigVolleyIsCountedOnceAndThePhaseEndsOnlyWhenAllAreBack) {
    gm->SetBalls(25);
    const int pooled = pools->CountInactive("Ball");
    Shoot({0.3f, -1});
    bool sawPhase = false;
    const int f = FramesUntil(
        [&] {
            EXPECT_GE(gm->needReleaseBalls, 0);
            // This must hold on every frame of the turn: what is owed equals what is flying plus
            // what is still to be fired. Just after the first of 25 shots that is 1 + 24.
            EXPECT_EQ(gm->needReleaseBalls, gm->InFlight() + gm->CreateBalls());
            if (State<BallMoveState>()->enabled()) sawPhase = true;
            if (State<CreateShapeState>()->enabled()) { EXPECT_EQ(gm->InFlight(), 0); }
            return State<CreateShapeState>()->enabled();
        },
        6000);
    ASSERT_GT(f, 0);
    EXPECT_TRUE(sawPhase);
    EXPECT_GE(gm->Balls(), 25);
    // No ball may be lost or queued twice. With the stock unchanged, a pool of 10 that had to
    // serve 25 ends with 25, and a pool of 30 ends with 30.
    EXPECT_EQ(pools->CountInactive("Ball"), std::max(pooled, gm->Balls()));
}

TEST_F(BallFlow, ANumberedShapeAtTheLineEndsTheGameButACrossThereJustGoes) {
    Shape* cross = OnlyShape(8, ShapeType::Cross, 1);
    // Slot 8 is the row that has reached the line, which the cases below depend on; slot 7 is one
    // step short of it.
    EXPECT_GE(cross->transform()->position().y, gm->GameOverPos->position().y);
    SpawnPoint* sp = Slot(8);
    EXPECT_FALSE(gm->CheckGameOver());
    // CheckGameOver is not a pure query: it removes the cross as it looks, and leaves a null entry
    // in the slot's list.
    EXPECT_FALSE(cross->gameObject()->activeSelf());
    ASSERT_EQ(sp->Shapes.size(), 1u);  // the slot stays, emptied
    EXPECT_FALSE(sp->Shapes.front());
    OnlyShape(7, ShapeType::Square, 3);
    EXPECT_FALSE(gm->CheckGameOver());
    OnlyShape(8, ShapeType::Square, 3);
    EXPECT_TRUE(gm->CheckGameOver());
    // A row that is switched off does not count.
    Slot(8)->gameObject()->SetActive(false);
    Slot(8)->Shapes.front()->gameObject()->SetActive(false);
    EXPECT_FALSE(gm->CheckGameOver());
}

TEST_F(BallFlow, AShapeRisingToTheLineEndsTheGameWithTheScoreAndANewBest) {
    engine::Prefs::SetInt("Quib_BEST_SCORE", 3);
    // A count of 50 is meant to outlast the single volley, so the row step at the end of the turn
    // lifts the shape from slot 7 to slot 8, where the game ends.
    OnlyShape(7, ShapeType::Triangle, 50);
    gm->SetSources(12);
    Shoot({0.1f, -1});
    ASSERT_GT(UntilTurnEnds(), 0);
    ASSERT_TRUE(State<GameOverState>()->enabled());
    const int score = gm->Sources();
    EXPECT_GE(score, 12);
    EXPECT_FALSE(gm->UIBallMgr->hud->activeSelf());
    engine::GameObject* panel = gm->UIBallMgr->gameOver.get();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("Quib_BEST_SCORE"), score);
    auto text = [&](const char* name) { return panel->transform()->Find(name)->gameObject()->GetComponent<engine::ui::Text>(); };
    EXPECT_EQ(text("TextScore")->text(), std::to_string(score));
    EXPECT_TRUE(panel->transform()->Find("GoHighScore")->gameObject()->activeSelf());
    EXPECT_FALSE(panel->transform()->Find("GoScoreCurrent")->gameObject()->activeSelf());
    EXPECT_TRUE(text("TextOverHead")->gameObject()->activeSelf());
    // The figure is searched for inside the label, which may hold other words. The score is at
    // least 12, above the 10 up to which no figure is shown.
    EXPECT_NE(text("TextOverHead")->text().find(UIPlayAgain::OverHeadPercent(score)), std::string::npos);
    EXPECT_FALSE(text("TextTips")->gameObject()->activeSelf());
}

TEST_F(BallFlow, ReviveKeepsTheScoreWithAStockOfOneAndFreshRowsAndReplayStartsFromZero) {
    OnlyShape(7, ShapeType::Circular, 50);
    gm->SetBalls(4);
    gm->SetSources(20);
    Shoot({0.1f, -1});
    ASSERT_GT(UntilTurnEnds(), 0);
    ASSERT_TRUE(State<GameOverState>()->enabled());
    const int score = gm->Sources();
    gm->Relive();
    EXPECT_TRUE(State<InputState>()->enabled());
    EXPECT_FALSE(State<GameOverState>()->enabled());
    EXPECT_EQ(gm->Sources(), score);
    EXPECT_EQ(gm->Balls(), 1);
    EXPECT_EQ(gm->CreateBalls(), 1);
    EXPECT_EQ(rows->moveCount, 1);
    EXPECT_FALSE(gm->UIBallMgr->gameOver->activeSelf());
    EXPECT_TRUE(gm->UIBallMgr->hud->activeSelf());
    EXPECT_EQ(gm->UIBallMgr->hudBestScore->text(), std::to_string(score));
    int shown = 0;
    for (int i = 1; i <= 9; ++i)
        for (auto& s : Slot(i)->Shapes) {
            ++shown;
            // Numbers of 4 or less show that the rows were made afresh with the starting range, as
            // the shape that ended the game had 50.
            if (s->Type != ShapeType::Cross) { EXPECT_LE(s->Scores, 4); }
        }
    // Three rows are filled and each holds at least two shapes, so six is the least possible.
    EXPECT_GE(shown, 6);
    EXPECT_TRUE(Slot(4)->Shapes.empty());

    // Replay from the panel's own button.
    gm->UIBallMgr->DisplayGameOver(true);
    gm->UIBallMgr->gameOver->transform()->Find("ButtonPlayAgain")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(gm->Sources(), 0);
    EXPECT_FALSE(gm->UIBallMgr->gameOver->activeSelf());
    EXPECT_EQ(gm->Balls(), 1);
    EXPECT_TRUE(State<InputState>()->enabled());
}

TEST_F(BallFlow, TheBestScoreNeverFallsAndADamagedOneReadsAsZero) {
    Utils::SetBestScore(30);
    EXPECT_EQ(Utils::GetBestScore(), 30);
    // A lower score and an equal one are both ignored, and nothing is left waiting to be saved
    // afterwards.
    Utils::SetBestScore(12);
    Utils::SetBestScore(30);
    EXPECT_EQ(Utils::GetBestScore(), 30);
    EXPECT_FALSE(engine::Prefs::pending());
    // Writing past SetBestScore plants values it would not store itself: first a negative number,
    // then text under a key that is read as a number.
    engine::Prefs::SetInt("Quib_BEST_SCORE", -7);
    EXPECT_EQ(Utils::GetBestScore(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Quib_BEST_SCORE"));
    engine::Prefs::SetString("Quib_BEST_SCORE", "lots");
    EXPECT_EQ(Utils::GetBestScore(), 0);
}

TEST(BallPanel, TheBeatFigureGrowsWithTheSquareRootOfTheScore) {
    struct Case {
        int score;
        const char* want;
    };
    // The figures fit 0.7 times the root, to one decimal: the root of 100 is 10, giving 7.0. The
    // cap of 99.9 first takes effect at 20368, where the product is about 99.902, and negative
    // scores count as 0.
    for (Case c : {Case{-5, "0.0"}, Case{0, "0.0"}, Case{11, "2.3"}, Case{100, "7.0"}, Case{400, "14.0"},
                   Case{20367, "99.9"}, Case{20368, "99.9"}, Case{2000000000, "99.9"}})
        EXPECT_EQ(UIPlayAgain::OverHeadPercent(c.score), c.want) << c.score;
}

TEST_F(BallFlow, ScoresUpToTenShowNoBeatFigureAndAScoreEqualToTheBestIsANewBest) {
    UIPlayAgain* panel = gm->UIBallMgr->_uiPlayAgain.get();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* over = gm->UIBallMgr->gameOver.get();
    auto shown = [&](const char* name) { return over->transform()->Find(name)->gameObject()->activeSelf(); };
    panel->SetGameOverScore(10, 40);
    EXPECT_FALSE(shown("TextOverHead"));
    EXPECT_TRUE(shown("GoScoreCurrent"));
    panel->SetGameOverScore(11, 40);
    EXPECT_TRUE(shown("TextOverHead"));
    panel->SetGameOverScore(40, 40);
    EXPECT_TRUE(shown("GoHighScore"));
    EXPECT_FALSE(shown("GoScoreCurrent"));
}

// Any release used to fire a volley along the last aim, so a tap on the sound switch fired too.
TEST_F(BallFlow, APressThatBeganOnAWidgetFiresNothing) {
    engine::ui::Toggle* toggle = gm->UIBallMgr->SoundToggle.get();
    const bool was = toggle->isOn();
    const engine::Vec2 at = toggle->GetComponent<engine::ui::RectTransform>()->WorldCenter();
    engine::input::InjectPointerDown(0, at);
    // The press and the release are kept on different frames so that each is seen as an event of
    // its own.
    Frames(2);
    engine::input::InjectPointerUp(0, at);
    Frames(2);
    EXPECT_NE(toggle->isOn(), was) << "the switch took the tap";
    EXPECT_TRUE(State<InputState>()->enabled()) << "the press still ends the hint";
    EXPECT_FALSE(State<InputState>()->isOnShoot);
    EXPECT_EQ(gm->InFlight(), 0);
    EXPECT_FALSE(State<InputState>()->_goLine->activeSelf()) << "no aim shown for it";
    // A normal press afterwards must fire, so the ignored one leaves no block behind.
    Shoot({0, -1});
    EXPECT_EQ(gm->InFlight(), 1);
}

// The app paused with the aim held (the quit confirmation, an advert): the release came behind
// the pause and was lost, so the aim line stayed shown.
TEST_F(BallFlow, AnAimHeldWhenTheAppPausesGoesAndFiresNothing) {
    InputState* in = State<InputState>();
    // Injected pointers are in screen coordinates, so a point below and right of the launcher is
    // converted through the camera.
    engine::Vec3 p = engine::render::Camera::main()->WorldToScreenPoint(in->launch->transform()->position() +
                                                                       engine::Vec3(1, -2, 0));
    engine::input::InjectPointerDown(0, {p.x, p.y});
    Frames(3);
    ASSERT_TRUE(in->enabled());
    ASSERT_TRUE(in->_goLine->activeSelf());
    world().SetPaused(true, engine::PauseReason::Overlay);
    Frames(2);
    // The finger lifts while the game is paused, so on resuming the state finds no pointer held
    // and has to drop the aim by itself.
    engine::input::InjectPointerUp(0, {p.x, p.y});
    Frames(2);
    world().SetPaused(false, engine::PauseReason::Overlay);
    Frames(2);
    EXPECT_FALSE(in->_goLine->activeSelf());
    EXPECT_FALSE(in->isOnShoot);
    EXPECT_EQ(gm->InFlight(), 0);
    Shoot({0, -1});
    EXPECT_EQ(gm->InFlight(), 1);
}

TEST_F(BallFlow, TheScoreAndTheStockStopAtTheTopOfTheRange) {
    gm->SetSources(INT32_MAX);
    // One more than INT32_MAX would overflow a signed int, so the sum has to stop at 2147483647.
    gm->AddSources();
    EXPECT_EQ(gm->Sources(), INT32_MAX);
    gm->SetBalls(INT32_MAX);
    gm->AddBall();
    EXPECT_EQ(gm->Balls(), INT32_MAX);
}

TEST_F(BallFlow, TheSoundSwitchReadsOnWhileMutedAndTurningItOffTurnsTheSoundOn) {
    TolvaneFrameWork::SoundMgr::SetSound(false);
    // The scene is opened again after muting, so that the switch takes its first position from the
    // muted setting.
    Open();
    engine::ui::Toggle* toggle = gm->UIBallMgr->SoundToggle.get();
    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(false);
    EXPECT_TRUE(TolvaneFrameWork::SoundMgr::Sound());
}

}  // namespace
