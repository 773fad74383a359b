#pragma once
// The pipe puzzle's progress in the stored settings: the current mode, world and level, each
// world's frontier (the first level not yet solved), unlocked worlds, stars and best moves of
// each level, the continue point, the tenth-level gate mark and the next gem-gift time. Every
// read goes to the store. Keys take the current mode where they name one: "unlocked_level_" +
// mode + "_" + world, "num_star_" + mode + "_" + world + "_" + level, and so on.
//
// A stored value out of its range (a mode that is neither "Classic" nor "Star", a world, level
// or frontier outside the game, stars outside 0..3, a best move below 1 other than -1, a gate
// mark outside the levels, a gift time that is no file time) reads as its first-start value,
// with a log line.
#include <cstdint>
#include <string>

#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

class Prefs {
public:
    static LevelMode currentMode();
    static void setCurrentMode(LevelMode mode);
    // A world of the game, 0 .. NUMWORLD - 1.
    static int currentWorld();
    static void setCurrentWorld(int world);
    static int currentLevel();
    static void setCurrentLevel(int level);

    // The frontier of the current mode and world.
    static int unlockedLevel();
    static void setUnlockedLevel(int level);
    static int GetUnlockedLevel(LevelMode mode, int world);
    static void SetUnlockedLevel(LevelMode mode, int world, int level);
    static void UnlockWorld(LevelMode mode, int world);
    static bool IsWorldUnlocked(LevelMode mode, int world);

    // Stars of a level of the current mode, 0..3.
    static int GetNumStar(int world, int level);
    static void SetNumStar(int world, int level, int stars);
    // The best move of the current mode, world and level; -1 when never solved.
    static int bestMove();
    static void setBestMove(int moves);

    static LevelMode continuePlayMode();
    static void setContinuePlayMode(LevelMode mode);
    static int continuePlayWorld();
    static void setContinuePlayWorld(int world);
    static int continuePlayLevel();
    static void setContinuePlayLevel(int level);

    // "PuzzleBallLevel": the highest level index let through the gates, 1 when never stored.
    static int gateMark();
    static void setGateMark(int level);

    // "PuzzleBall_LastBonusTime": the next gem-gift time as a file time, by the rule of every
    // timed gift (hall/economy/GiftTime.h): now when none is stored or the stored text is no file
    // time; one wait from now (and stored so) when it lies further ahead.
    static constexpr int kGiftWaitMinutes = 480;
    static int64_t nextGiftTime();
    static void setNextGiftTime(int64_t fileTime);

    // Keys, for tests and the fuzz target.
    static std::string UnlockedLevelKey(LevelMode mode, int world);
    static std::string UnlockWorldKey(LevelMode mode, int world);
    static std::string NumStarKey(LevelMode mode, int world, int level);
    static std::string BestMoveKey(LevelMode mode, int world, int level);
};

}  // namespace MiniGames::PuzzleBall
