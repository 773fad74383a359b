// Levels and challenges, driven through the game root's events as a game would raise them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "games/tower/GameManager.h"
#include "games/tower/LevelManager.h"

namespace {

using namespace MiniGames::Tower;

// Runs a LevelManager without the tower scene and plays whole games by raising GameManager's
// static events. The manager counts placements and perfect drops from those events and answers
// through its own two static events, which the fixture records in order in one list. A game goes
// ready, started, scores, over, and the tests depend on that order, since some challenges complete
// in the middle of a game and others only at its end.
class TowerLevels : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::l10n::Init();
        // The display texts are compared word for word in English.
        engine::l10n::SetCurrentLanguage("English");
        lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        // These events are static and outlast the test, while the handlers hold this fixture, so
        // their ids are kept for TearDown to remove them.
        upIds = {LevelManager::onChallengeUpEvent.Add([this] { events.push_back("challenge"); }),
                 LevelManager::onLevelUpEvent.Add([this] { events.push_back("level"); })};
        // The manager's start builds its level in this frame, before a test raises anything.
        Frames(1);
    }
    void TearDown() override {
        LevelManager::onChallengeUpEvent.Remove(upIds[0]);
        LevelManager::onLevelUpEvent.Remove(upIds[1]);
        EngineTest::TearDown();
    }
    // One game: ready, first tap, `score` placements of which `perfect` are perfect, game over.
    void Game(int score, int perfect = 0) {
        GameManager::onGameReadyEvent.Raise();
        GameManager::onGameStartedEvent.Raise();
        for (int i = 0; i < score; ++i) {
            GameManager::onScoreEvent.Raise();
            // The perfect event comes on top of the score event, so Game(6, 3) raises six scores
            // and three perfects.
            if (i < perfect) GameManager::onPerfectScoreEvent.Raise();
        }
        GameManager::onGameOverEvent.Raise();
    }
    LevelManager* lm = nullptr;
    std::vector<std::string> events;
    std::vector<int> upIds;
};

TEST_F(TowerLevels, TargetsGrowWithTheLevelNumber) {
    struct Row {
        ChallengeType type;
        int32_t target, games;
    };
    // Values for the first level. The target is multiplied by the level number but the count of
    // games is not: at index 4 the third row asks for 20 blocks, still in 3 games.
    const Row level0[] = {{ChallengeType::TotalScore, 10, 0},
                          {ChallengeType::TotalPerfectScore, 5, 0},
                          {ChallengeType::ScoreThreeTimes, 4, 3},
                          {ChallengeType::SessionScore, 5, 0},
                          {ChallengeType::SessionPerfectScore, 3, 0}};
    for (int32_t levelIndex : {0, 4}) {
        auto level = LevelManager::createLevel(levelIndex);
        EXPECT_EQ(level->toString(), "Level " + std::to_string(levelIndex + 1));
        for (int i = 0; i < Level::kChallengeCount; ++i) {
            auto c = level->getChallenge(i);
            EXPECT_EQ(c->getIndex(), i);
            EXPECT_EQ(c->getType(), level0[i].type);
            EXPECT_EQ(c->targetValue, level0[i].target * (levelIndex + 1)) << levelIndex << "/" << i;
            EXPECT_EQ(c->targetGames, level0[i].games);
            EXPECT_EQ(c->status, Status::Inactive);
        }
        // An index past the end gives the last challenge.
        EXPECT_EQ(level->getChallenge(9), level->getChallenge(4));
    }
    auto level = LevelManager::createLevel(0);
    EXPECT_EQ(level->getChallenge(0)->getDisplayText(), "Build 10 blocks in total (0/10)");
    EXPECT_EQ(level->getChallenge(2)->getDisplayText(), "Build 4 blocks in each of 3 games (0/3)");
}

TEST_F(TowerLevels, OneChallengeAtMostCompletesPerGame) {
    // The tenth block completes the challenge, and the other 15 count towards nothing.
    Game(25);
    EXPECT_EQ(events, std::vector<std::string>{"challenge"});
    EXPECT_EQ(lm->currentChallengeIndex, 1);
    EXPECT_EQ(lm->currentLevelIndex, 0);
    // The next challenge (5 perfect placements in total) counts from the next game on.
    ASSERT_EQ(lm->getCurrentChallenge()->getType(), ChallengeType::TotalPerfectScore);
    EXPECT_EQ(lm->getCurrentChallenge()->achievedValue, 0);
    // A total runs across games: 3 and then 2 perfect drops make the 5 needed.
    Game(6, 3);
    Game(6, 2);
    EXPECT_EQ(lm->currentChallengeIndex, 2);
}

TEST_F(TowerLevels, ThreeQualifyingGamesCompleteTheirChallengeAtTheThirdGameOver) {
    lm->currentChallengeIndex = 2;  // 4 blocks in each of 3 games
    GameManager::onGameReadyEvent.Raise();
    Game(4);
    Game(3);  // short game: does not count and does not undo the first
    EXPECT_EQ(lm->getCurrentChallenge()->gamesPlayed, 1);
    EXPECT_EQ(lm->getCurrentChallenge()->achievedValue, 0);
    // Counts as one game however far it passes 4, so the tally is 2 and nothing has completed.
    Game(9);
    EXPECT_TRUE(events.empty());
    // The third game is raised step by step, to look between its last block and its end.
    GameManager::onGameReadyEvent.Raise();
    GameManager::onGameStartedEvent.Raise();
    for (int i = 0; i < 4; ++i) GameManager::onScoreEvent.Raise();
    EXPECT_TRUE(events.empty());  // counted only once the game is over
    GameManager::onGameOverEvent.Raise();
    EXPECT_EQ(events, std::vector<std::string>{"challenge"});
    EXPECT_EQ(lm->currentChallengeIndex, 3);
}

TEST_F(TowerLevels, TheFifthChallengeCompletesTheLevel) {
    lm->currentChallengeIndex = 4;  // 3 perfect placements in one game
    GameManager::onGameReadyEvent.Raise();
    // Two of the three perfect drops needed. This challenge is about a single game, so they do not
    // carry over.
    Game(5, 2);
    EXPECT_EQ(lm->getCurrentChallenge()->achievedValue, 0);  // set back at the game over
    GameManager::onGameReadyEvent.Raise();
    GameManager::onGameStartedEvent.Raise();
    for (int i = 0; i < 3; ++i) {
        GameManager::onScoreEvent.Raise();
        GameManager::onPerfectScoreEvent.Raise();
    }
    // The third perfect drop completes it at once, with no game over. The challenge event comes
    // before the level event, and the indices have already moved on to the next level.
    EXPECT_EQ(events, (std::vector<std::string>{"challenge", "level"}));
    EXPECT_EQ(lm->currentLevelIndex, 1);
    EXPECT_EQ(lm->currentChallengeIndex, 0);
    // The completed challenge stays current, without effect, until the game ends.
    EXPECT_EQ(lm->getCurrentChallenge()->status, Status::Completed);
    GameManager::onPerfectScoreEvent.Raise();
    GameManager::onGameOverEvent.Raise();
    // Neither the extra perfect drop nor the game over raises a second completion.
    EXPECT_EQ(events.size(), 2u);
    auto next = lm->getCurrentChallenge();
    EXPECT_EQ(next->getType(), ChallengeType::TotalScore);
    // The first level's 10 blocks times level number 2.
    EXPECT_EQ(next->targetValue, 20);
    EXPECT_EQ(next->achievedValue, 0);
}

TEST_F(TowerLevels, LevelIsBuiltFromTheIndicesGivenBeforeItsFirstBuild) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<LevelManager>();
    // Both indices are set before the first frame, because the level is built from them then.
    other->currentLevelIndex = 3;
    other->currentChallengeIndex = 1;
    Frames(1);  // its start builds the level
    EXPECT_EQ(other->getCurrentLevel()->getIndex(), 3);
    // The second challenge asks for 5 perfect drops per level number, and index 3 is level 4, so 5
    // times 4.
    EXPECT_EQ(other->getCurrentChallenge()->targetValue, 20);
}

}  // namespace
