// The run's states: the start panel from the hall, play, game over with the play-again panel,
// restart and revive by reloading the scene, the best score, the no-limit mode's timer, and the
// score's card giving way to the course.
#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace snake_test;

TEST_F(SnakeTest, FromTheHallTheStartPanelWaitsAndNothingMoves) {
    engine::Prefs::SetInt("Snake_BestScore", 42);
    Open();
    EXPECT_TRUE(gc->StartGameUI->activeInHierarchy());
    EXPECT_EQ(gc->BestScoreUI->text(), "Best: 42");
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_TRUE(GameController::IsPauseGame);
    // Five balls, the label shows the four behind the head, all waiting at the launch point.
    ASSERT_EQ(chain->BallCount(), 5);
    EXPECT_EQ(chain->valueTextComponent->text, "4");
    const engine::Vec3 launch = HeadAt();
    for (auto& b : chain->balls) EXPECT_EQ(b->transform()->position(), launch);
    Frames(90);
    EXPECT_EQ(HeadAt(), launch);
    EXPECT_EQ(Spawner::Instance()->course().currentLine, 0);

    gc->buttonStart->onClick.Invoke();
    EXPECT_TRUE(GameController::HasStartOneGame);
    EXPECT_FALSE(gc->StartGameUI->activeSelf());
    Frames(60);
    // One second at 5 units a second, the balls behind joining the line one by one.
    EXPECT_NEAR(HeadAt().y - launch.y, 5.0f, 0.15f);
    for (int n = 1; n < 5; ++n)
        EXPECT_NEAR(chain->balls[n]->transform()->position().y, HeadAt().y - 0.75f * n, 0.11f) << n;
    EXPECT_GT(Spawner::Instance()->course().currentLine, 0);
}

TEST_F(SnakeTest, AReloadStartsPlayAtOnceAndARestartStartsAtZero) {
    Play();
    // A revive with 37 points: the new scene shows them from its start and plays at once.
    ReliveData::isGameSnakeRelive = true;
    ReliveData::gameSnakeScore = 37;
    gc->ContinueGame();
    Frames(2);
    gc = GameController::Instance();
    chain = BallSnake::Instance();
    EXPECT_FALSE(ReliveData::isGameSnakeRelive);
    EXPECT_EQ(Score(), 37);
    EXPECT_EQ(ScoreLabel(), "37");
    EXPECT_FALSE(GameController::IsPauseGame);
    EXPECT_FALSE(gc->StartGameUI->activeSelf());
    EXPECT_EQ(chain->BallCount(), 5);
    EXPECT_FALSE(gc->IsNoLimitMode());
    EXPECT_EQ(gc->NoLimitModeScore(), 25);

    // A restart from the play-again panel starts from 0.
    gc->ContinueGame();
    Frames(2);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_FALSE(GameController::IsPauseGame);

    // The hall clears the flag: the next entry shows the start panel.
    MiniGamesHall::GameCatalogue::Get().Find("snake")->beforeLaunch();
    Open();
    EXPECT_TRUE(gc->StartGameUI->activeSelf());
    EXPECT_TRUE(GameController::IsPauseGame);
}

TEST_F(SnakeTest, GameOverShowsThePanelAndKeepsTheBestUnlessBeaten) {
    struct Case {
        int stored, score;
        bool newBest, overHeadShown;
        const char* overHead;
    };
    for (Case c : {Case{20, 9, false, false, ""}, Case{5, 10, true, true, "15.4"}, Case{100, 100, false, true, "36.8"},
                   Case{0, 1381, true, true, "99.9"}}) {
        engine::Prefs::SetInt("Snake_BestScore", c.stored);
        Play();
        gc->GameOver(c.score);
        ASSERT_TRUE(Panel()->activeSelf());
        auto* panel = Panel()->transform();
        EXPECT_EQ(panel->Find("GoHighScore")->gameObject()->activeSelf(), c.newBest) << c.score;
        EXPECT_EQ(panel->Find("GoScoreCurrent")->gameObject()->activeSelf(), !c.newBest) << c.score;
        EXPECT_EQ(engine::Prefs::GetInt("Snake_BestScore", -1), c.newBest ? c.score : c.stored);
        auto text = [&](const char* n) { return panel->Find(n)->gameObject()->GetComponent<engine::ui::Text>(); };
        EXPECT_EQ(text("TextScore")->text(), std::to_string(c.score));
        EXPECT_EQ(text("TextHighScore")->text(), "Best score: " + std::to_string(std::max(c.stored, c.score)));
        EXPECT_EQ(text("TextOverHead")->gameObject()->activeSelf(), c.overHeadShown);
        if (c.overHeadShown) { EXPECT_EQ(text("TextOverHead")->text(), std::string("Better than ") + c.overHead + "% of players"); }
        EXPECT_EQ(text("TextTips")->text(), "Swipe to steer");
        EXPECT_FALSE(GameController::IsPauseGame);
    }
}

TEST_F(SnakeTest, ADamagedBestScoreReadsAsZero) {
    engine::Prefs::SetInt("Snake_BestScore", -7);
    Open();
    EXPECT_EQ(gc->BestScoreUI->text(), "Best: 0");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Snake_BestScore out of range"));
}

TEST_F(SnakeTest, NoLimitModeLastsSevenSecondsAndRaisesTheTriggerValue) {
    Play();
    HoldCourse();
    ClearCourse();
    for (int period = 0; period < 7; ++period) {
        gc->setIsNoLimitMode(true);
        for (auto& b : chain->balls) EXPECT_EQ(b->Tint(), Ball::kNoLimitTint);
        Frames(60 * 3);
        gc->setIsNoLimitMode(true);  // on while on: the timer runs on
        Frames(60 * 4 - 3);
        EXPECT_TRUE(gc->IsNoLimitMode());
        Frames(4);
        EXPECT_FALSE(gc->IsNoLimitMode());
        for (auto& b : chain->balls) EXPECT_EQ(b->Tint(), gc->ColorNormalBall);
        EXPECT_EQ(gc->NoLimitModeScore(), std::min(30 + 5 * period, 50));
    }
}

TEST_F(SnakeTest, TheWindowToolkitsCameraIsSwitchedOffOnceFound) {
    // The toolkit of this box draws through the main camera and makes no camera object of its
    // own; one kept across scenes under that name is switched off when the game opens.
    engine::GameObject* stage = engine::GameObject::Create("Stage Camera");
    engine::DontDestroyOnLoad(stage);
    Open();
    EXPECT_FALSE(stage->activeSelf());
    // Remembered: switched on again, a later call leaves it alone.
    stage->SetActive(true);
    gc->DisableStageCam();
    EXPECT_TRUE(stage->activeSelf());
    engine::World::Get().Destroy(stage);
}

}  // namespace

namespace snake_test {
namespace {

// The score's card at the top gives way while a block's number passes under it.
TEST_F(SnakeTest, TheScoreCardGivesWayToABlocksNumberUnderIt) {
    Play();
    HoldCourse();
    ClearCourse();
    GameController::IsPauseGame = true;  // the course stands still where the test puts it
    auto* pill = engine::GameObject::Find("Canvas/HUD/ScoreCard");
    ASSERT_NE(pill, nullptr);
    const engine::Vec2 centre = static_cast<engine::ui::RectTransform*>(pill->transform())->WorldCenter();
    engine::render::Camera* cam = engine::render::Camera::main();
    engine::Vec3 at = HeadAt();
    while (cam->WorldToScreenPoint(at).y < centre.y) at.y += 0.05f;
    auto alpha = [&] { return engine::ui::GroupStateOf(pill).alpha; };
    Frames(10);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Block* under = PutBlock(at, 7);
    Frames(10);
    EXPECT_LT(alpha(), 0.2f);
    under->transform()->setPosition(at - engine::Vec3(0, 6, 0));  // gone by
    Frames(10);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

}  // namespace
}  // namespace snake_test
