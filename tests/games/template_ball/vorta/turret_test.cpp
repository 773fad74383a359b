// The turret game: bricks from the first frame on and then every 1 to 3 s, exactly four
// level-ups a game and the firing interval's floor, scoring, the end on contact, the replay,
// the ball queue and a brick that comes onto a ball.
#include <gtest/gtest.h>

#include <cmath>

#include "VelkFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "games/template_ball/vorta/Utils.h"

namespace {

using namespace velk_test;
using engine::Vec3;

TEST_F(VelkTest, FirstBrickInTheFirstFrameTheNextOneToThreeSecondsLater) {
    random->shares = {0.5f};  // the level-up pause at the start: 15 s
    random->fallbackShare = 0.5f;  // pauses of 2 s, bricks at angle pi
    Open();
    EXPECT_EQ(Bricks(), 1);
    EXPECT_FLOAT_EQ(gm->currentTimeToSpawnBricks, 2);
    // Out of sight at first, on the ring half as large again as the screen.
    engine::Transform* first = gm->cells.front().get();
    EXPECT_NEAR(first->position().x, -gm->screenRect.width * 0.75f, 1e-3f);
    Frames(119);
    EXPECT_EQ(Bricks(), 1);
    Frames(2);
    EXPECT_EQ(Bricks(), 2);
    // Heading straight for the centre, over ten seconds.
    EXPECT_LT(std::fabs(first->position().x), gm->screenRect.width * 0.75f);
}

TEST_F(VelkTest, FourLevelUpsAGameEachShorteningTheIntervalDownToItsFloor) {
    random->fallbackShare = 0;  // level-ups every 10 s, brick pauses 1 s
    Open();
    int ups = 0;
    float lastInterval = gm->currentSpawnFrequency;
    for (int s = 0; s < 70; ++s) {
        Frames(60);
        // Clear the field so nothing reaches the turret; count the level-ups by destroying them.
        while (LevelUpCell* up = LevelUpBrick()) {
            up->Destroy();
            ++ups;
            EXPECT_LE(gm->currentSpawnFrequency, lastInterval);
            lastInterval = gm->currentSpawnFrequency;
        }
        for (auto& t : gm->cells)
            if (t) engine::Destroy(t->gameObject());
        gm->cells.clear();
    }
    EXPECT_EQ(ups, 4);
    EXPECT_EQ(gm->nLevel, 5);
    EXPECT_NEAR(gm->currentSpawnFrequency, 0.1f, 1e-6f);
    EXPECT_NEAR(turret->SpawnFrequency, 0.1f, 1e-6f);
    EXPECT_EQ(turret->level->text, "Lv. 5");
}

TEST_F(VelkTest, IntervalSteps) {
    Open();
    const float expected[] = {0.2f, 0.15f, 0.1f, 0.1f};
    for (float want : expected) {
        gm->OnLevelUp(nullptr);
        EXPECT_NEAR(gm->currentSpawnFrequency, want, 1e-6f);
    }
}

TEST_F(VelkTest, ADestroyedLevelUpBrickScoresAndLevelsUp) {
    Open();
    gm->CreateLevelUpBrick();
    LevelUpCell* up = LevelUpBrick();
    ASSERT_NE(up, nullptr);
    up->setCount(1);
    const int before = gm->nCellDestroyed;
    up->BallHit(nullptr);
    EXPECT_EQ(gm->nCellDestroyed, before + 1);
    EXPECT_EQ(gm->nLevel, 2);
    EXPECT_EQ(ui->hudCurrentScore->text(), std::to_string(before + 1));
    EXPECT_EQ(LevelUpBrick(), nullptr);
}

TEST_F(VelkTest, ABrickAtTheTurretEndsTheGameWhateverItsNumberOnce) {
    Open();
    Frames(90);  // long enough for a body left alone to fall asleep
    engine::Handle<engine::Transform> brick = gm->cells.front();
    brick->GetComponent<Cell>()->setCount(500);
    brick->GetComponent<Cell>()->StopAllCoroutines();  // its flight in
    brick->setPosition({0.3f, 0, 0});
    Frames(3);
    EXPECT_TRUE(gm->isGameOver());
    EXPECT_FALSE(gm->playing());
    EXPECT_TRUE(ui->gameOver->activeSelf());
    EXPECT_FALSE(ui->hud->activeSelf());
    EXPECT_FALSE(turret->gameObject()->activeSelf());
    EXPECT_TRUE(gm->cells.empty());
    EXPECT_FALSE(brick);
    EXPECT_NE(ui->gameOverBestScore->text().find("0"), std::string::npos);
}

TEST_F(VelkTest, ReplayResetsScoreLevelIntervalAndNumbersButNotTheirTimers) {
    Open();
    Frames(5 * 60);
    gm->OnLevelUp(nullptr);
    gm->nCellDestroyed = 7;
    const float levelUpTimer = gm->levelUpTimer, minTimer = gm->minCellTimer, maxTimer = gm->maxCellTimer;
    ASSERT_GT(gm->currentMaxCellCount, 1);
    gm->GameOver();
    EXPECT_EQ(Utils::GetBestScore(), 7);
    EXPECT_EQ(ui->gameOverCurrentScore->text(), "7");
    EXPECT_EQ(ui->gameOverBestScore->text(), "Best 7");
    ui->OnReplayButton();
    EXPECT_EQ(gm->nCellDestroyed, 0);
    EXPECT_EQ(gm->nLevel, 1);
    EXPECT_EQ(gm->levelUpTimes, 4);
    EXPECT_FLOAT_EQ(gm->currentSpawnFrequency, 0.25f);
    EXPECT_EQ(gm->currentMinCellCount, 1);
    EXPECT_EQ(gm->currentMaxCellCount, 1);
    EXPECT_FLOAT_EQ(gm->levelUpTimer, levelUpTimer);
    EXPECT_FLOAT_EQ(gm->minCellTimer, minTimer);
    EXPECT_FLOAT_EQ(gm->maxCellTimer, maxTimer);
    EXPECT_FALSE(ui->gameOver->activeSelf());
    EXPECT_TRUE(turret->gameObject()->activeSelf());
    EXPECT_EQ(turret->level->text, "Lv. 1");
}

TEST_F(VelkTest, HomeWithoutTheSceneSwitchKeepsTheGameOverScreen) {
    Open();
    gm->GameOver();
    ui->OnMainMenuButton();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
    EXPECT_TRUE(ui->gameOver->activeSelf());
    EXPECT_EQ(world().activeSceneName(), "BallVelk");
}

TEST_F(VelkTest, BallsComeFromAQueueOfFiftyAndGoBackOnceAtACorner) {
    Open();
    EXPECT_EQ(turret->madeBalls(), Player::kQueueSize);
    Ball* ball = turret->Fire();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->gameObject()->name.rfind("ball_", 0), 0u);
    EXPECT_NEAR(ball->transform()->localScale().x, gm->stepX * 0.25f, 1e-6f);
    const size_t idle = turret->_queueUnusedBall.size();
    // Where two edges meet, both touch it in one step: one return only.
    ball->OnTriggerEnter2D(gm->topWall.get());
    ball->OnTriggerEnter2D(gm->leftWall.get());
    EXPECT_EQ(turret->_queueUnusedBall.size(), idle + 1);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    // An empty queue never stops the fire: a new ball joins.
    turret->_queueUnusedBall.clear();
    Ball* extra = turret->Fire();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->gameObject()->name, "ball_101");
}

// The balls leave from the turret's middle, where its level is written: the label draws over
// them and over the aiming dots.
TEST_F(VelkTest, TheTurretsLevelLabelDrawsOverItsBallsAndDots) {
    Open();
    Ball* ball = turret->Fire();
    ASSERT_NE(ball, nullptr);
    const int label = turret->level->sortingOrder;
    for (auto* shape : ball->gameObject()->GetComponentsInChildren<engine::render::ShapeRenderer>())
        EXPECT_GT(label, shape->sortingOrder);
    for (auto& dot : turret->trajectoryDots)
        for (auto* shape : dot->gameObject()->GetComponentsInChildren<engine::render::ShapeRenderer>(true))
            EXPECT_GT(label, shape->sortingOrder);
}

TEST_F(VelkTest, TheTurretFiresAtItsIntervalTowardsThePointer) {
    Open();
    turret->TurnTo({0, 3, 0});
    EXPECT_NEAR(turret->gfx->right().y, 1, 1e-5f);
    EXPECT_NEAR(turret->trajectoryDots.back()->position().y, 3, 1e-4f);
    Ball* ball = turret->Fire();
    EXPECT_NEAR(ball->Direction.y, 1, 1e-5f);
    Frames(30);
    EXPECT_GT(ball->transform()->position().y, 2.0f);
    // A pointer beyond the float range gives no angle: the turret keeps its aim.
    turret->TurnTo({0, 3, 0});
    turret->TurnTo({std::nanf(""), INFINITY, 0});
    EXPECT_NEAR(turret->gfx->right().y, 1, 1e-5f);
    EXPECT_NEAR(turret->Fire()->Direction.y, 1, 1e-5f);
}

TEST_F(VelkTest, ABrickThatComesOntoABallPutsItOutAndTakesAHit) {
    Open();
    turret->SetModeVoid();
    turret->TurnTo({3, 0, 0});
    Ball* ball = turret->Fire();
    Frames(12);  // well clear of the turret, flying right
    const Vec3 at = ball->transform()->position();
    ASSERT_GT(at.x, 1.0f);
    // A brick set down over the ball, as a level-up brick is placed or a moving one comes on.
    engine::GameObject* go = world().Instantiate("Velk/Brick");
    go->transform()->setLocalScale(Vec3(gm->stepX, gm->stepX, 1));
    go->transform()->setPosition(at + Vec3(0.1f, 0.05f, 0));
    Cell* cell = go->GetComponent<Cell>();
    cell->setCount(5);
    auto* box = go->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(box->OverlapPoint({at.x, at.y}));
    Frames(2);  // a physics step at least
    const Vec3 p = ball->transform()->position();
    EXPECT_FALSE(box->OverlapPoint({p.x, p.y}));
    EXPECT_EQ(cell->Count(), 4);
    EXPECT_LT(ball->Direction.x, 0);  // out by the side it came in, and off it
    Frames(10);
    const Vec3 q = ball->transform()->position();
    EXPECT_FALSE(box->OverlapPoint({q.x, q.y}));
    EXPECT_EQ(cell->Count(), 4);
}

}  // namespace
