// What the tower keeps between scenes: the file written at each game over and read at start.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace {

using namespace tower_test;

TEST_F(TowerTest, FirstStartShowsLevelOneAndItsFirstChallenge) {
    Open();
    EXPECT_EQ(gm->bestScore, 0);
    EXPECT_EQ(LevelManager::Instance()->currentLevelIndex, 0);
    EXPECT_EQ(LevelManager::Instance()->getCurrentChallenge()->getIndex(), 0);
    EXPECT_FALSE(SavedFile());  // nothing written before a game ends
}

TEST_F(TowerTest, SceneStartResumesTheSavedChallenge) {
    PlayerData saved;
    saved.highestPosition = 14;
    saved.currentLevelIndex = 2;
    saved.currentChallengeIndex = 2;
    ASSERT_TRUE(PlayerDataFile::Save(saved));
    Open();
    EXPECT_EQ(gm->bestScore, 14);
    LevelManager* lm = LevelManager::Instance();
    EXPECT_EQ(lm->currentLevelIndex, 2);
    auto c = lm->getCurrentChallenge();
    EXPECT_EQ(c->getType(), ChallengeType::ScoreThreeTimes);
    EXPECT_EQ(c->targetValue, 12);
    EXPECT_EQ(lm->getCurrentLevel()->getIndex(), 2);

    Perfect(3);
    PlaceAt(40);  // a miss
    auto file = SavedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, saved);  // best still 14, same challenge
}

TEST_F(TowerTest, ChallengeCompletedByTheGameOverIsInTheFile) {
    PlayerData saved;
    saved.currentChallengeIndex = 2;  // 4 blocks in each of 3 games
    ASSERT_TRUE(PlayerDataFile::Save(saved));
    Open();
    for (int game = 0; game < 3; ++game) {
        if (game > 0) {
            gm->onGameReadyAction();
            Frames(1);
        }
        Perfect(4);
        Miss();
    }
    EXPECT_EQ(LevelManager::Instance()->currentChallengeIndex, 3);
    auto file = SavedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->currentChallengeIndex, 3);
    EXPECT_EQ(file->highestPosition, 4);

    // Leaving and coming back starts the next challenge afresh.
    ASSERT_TRUE(world().LoadScene("Tower"));
    Frames(1);
    EXPECT_EQ(LevelManager::Instance()->getCurrentChallenge()->getType(), ChallengeType::SessionScore);
    EXPECT_EQ(GameManager::Instance()->bestScore, 4);
}

TEST_F(TowerTest, ResetOnStartBeginsFromZeroAndWritesAtTheFirstGameOver) {
    PlayerData saved;
    saved.highestPosition = 50;
    saved.currentLevelIndex = 3;
    ASSERT_TRUE(PlayerDataFile::Save(saved));
    Open([this] { gm->resetDataOnStart = true; });
    EXPECT_EQ(gm->bestScore, 0);
    EXPECT_EQ(LevelManager::Instance()->currentLevelIndex, 0);
    EXPECT_FALSE(SavedFile());
    Perfect(2);
    Miss();
    auto file = SavedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->highestPosition, 2);
    EXPECT_EQ(file->currentLevelIndex, 0);
}

TEST_F(TowerTest, DamagedFileStartsAfreshAndIsReplacedAtTheGameOver) {
    dir.Write("miniGamesTowerPlayerInfo.db", "garbage");
    Open();
    EXPECT_EQ(gm->bestScore, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "is damaged"));
    Perfect(1);
    Miss();
    auto file = SavedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->highestPosition, 1);
    EXPECT_EQ(dir.Names().size(), 2u);  // the new file and the damaged one kept aside
}

// The best at the top of the 32-bit range used to overflow when its marker was placed one block
// above it: the marker went far below the ground.
TEST_F(TowerTest, ABestAtTheTopOfTheRangeStaysThereAndItsMarkerAboveTheGround) {
    PlayerData saved;
    saved.highestPosition = INT32_MAX;
    ASSERT_TRUE(PlayerDataFile::Save(saved));
    Open();
    ASSERT_EQ(gm->bestScore, INT32_MAX);
    Perfect(1);  // the first tap starts the game and shows the marker
    ASSERT_TRUE(gm->highestPoint);
    const float y = Y(gm->highestPoint.get());
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_GT(y, 0);
    Perfect(1);
    Miss();
    EXPECT_EQ(gm->bestScore, INT32_MAX);
    auto file = SavedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->highestPosition, INT32_MAX);
}

}  // namespace
