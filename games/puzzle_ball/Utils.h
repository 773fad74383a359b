#pragma once
// The pipe puzzle's small helpers: the level records by mode, world and level; the background
// track's choice; scene loads; the scenes' entry counts.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/scenes/SceneType.h"
#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

class Utils {
public:
    // The record at "Quenzara/<mode>/World_<w>/Level_<l>": one the level editor saved in the data
    // folder's "levels" folder first, else the one packed with the game. Read once and shared
    // (the board's star cap changes it for the rest of the run); null, logged, when there is no
    // such level or its file is damaged.
    static std::shared_ptr<Level> GetLevel(LevelMode mode, int world, int level);
    // Puts a record in place of the one read (the level editor after a save).
    static void PutLevel(LevelMode mode, int world, int level, std::shared_ptr<Level> record);
    // The data folder's file of a level (where the editor saves it).
    static std::string SavedLevelFile(LevelMode mode, int world, int level);

    // A background track: a random one when none was chosen yet or when forced; otherwise the
    // current one while it was chosen at most 30 s of game time ago, else the other one.
    static void SetMusic(bool force);
    static inline float lastMusicTime = 0;
    static inline int lastMusicIndex = 0;

    // A message the level select shows when it opens (a level that could not be loaded).
    static inline std::string pendingSelectMessage;

    static void ResetForTests();

private:
    static inline std::map<std::tuple<int, int, int>, std::shared_ptr<Level>> cache_;
};

class CUtils {
public:
    // Through the screen fader when `fade` and one exists, else at once by the member's name.
    static void LoadScene(E_SceneType scene, bool fade);
    // Adds 1 to the scene's stored entry count and returns it.
    static int IncreaseNumofEnterScene(const std::string& sceneName);
};

}  // namespace MiniGames::PuzzleBall
