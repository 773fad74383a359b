/*
 * Maps the game's progress onto single keys of the engine's store and checks the values on the way
 * out. Setters write what they are given; the getters apply the ranges, so a bad value is caught
 * however it got there. Nothing is cached, and several accessors build their key from the current
 * mode, world or level at the moment of the call, so those must be set first.
 */
#include "games/puzzle_ball/Prefs.h"

#include <optional>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "hall/economy/GiftTime.h"

namespace MiniGames::PuzzleBall {

namespace {
using Store = engine::Prefs;

constexpr int kMaxBestMove = 1'000'000;

void OutOfRange(const std::string& key, const std::string& value) {
    // The value is cut to 40 characters so that a long stored text cannot flood the log.
    engine::LogWarning("puzzle ball: stored \"" + key + "\" " + value.substr(0, 40) + " is out of range, reading its first-start value");
}

// A stored whole number within lo..hi, else `def` (logged when something else was stored).
int IntIn(const std::string& key, int def, int lo, int hi) {
    if (!Store::HasKey(key)) return def;
    const int v = Store::GetInt(key, def);
    if (v < lo || v > hi) {
        OutOfRange(key, std::to_string(v));
        // The bad value stays in the store, so each later read logs it again until a setter
        // overwrites it.
        return def;
    }
    return v;
}

LevelMode ModeAt(const std::string& key, LevelMode def) {
    if (!Store::HasKey(key)) return def;
    const std::string text = Store::GetString(key, ModeName(def));
    if (std::optional<LevelMode> m = ParseMode(text)) return *m;
    OutOfRange(key, "\"" + text + "\"");
    return def;
}

std::string W(int world) { return std::to_string(world); }
}  // namespace

// For Classic and world 2 the key is "unlocked_level_Classic_2". Players' progress lives under
// these exact texts, so changing a prefix or the order of the parts would lose it.
std::string Prefs::UnlockedLevelKey(LevelMode mode, int world) { return std::string("unlocked_level_") + ModeName(mode) + "_" + W(world); }
std::string Prefs::UnlockWorldKey(LevelMode mode, int world) { return std::string("unlock_world_") + ModeName(mode) + "_" + W(world); }
std::string Prefs::NumStarKey(LevelMode mode, int world, int level) {
    return std::string("num_star_") + ModeName(mode) + "_" + W(world) + "_" + std::to_string(level);
}
std::string Prefs::BestMoveKey(LevelMode mode, int world, int level) {
    return std::string("best_move_") + ModeName(mode) + "_" + W(world) + "_" + std::to_string(level);
}

LevelMode Prefs::currentMode() { return ModeAt("currentMode", LevelMode::Classic); }
void Prefs::setCurrentMode(LevelMode mode) { Store::SetString("currentMode", ModeName(mode)); }
int Prefs::currentWorld() { return IntIn("currentWorld", 0, 0, Const::NUMWORLD - 1); }
void Prefs::setCurrentWorld(int world) { Store::SetInt("currentWorld", world); }
int Prefs::currentLevel() { return IntIn("currentLevel", 0, 0, Const::NUMLEVEL - 1); }
void Prefs::setCurrentLevel(int level) { Store::SetInt("currentLevel", level); }

int Prefs::unlockedLevel() { return GetUnlockedLevel(currentMode(), currentWorld()); }
void Prefs::setUnlockedLevel(int level) { SetUnlockedLevel(currentMode(), currentWorld(), level); }
// The upper bound is NUMLEVEL, one past the last level index: a frontier there means that every
// level of the world is solved.
int Prefs::GetUnlockedLevel(LevelMode mode, int world) { return IntIn(UnlockedLevelKey(mode, world), 0, 0, Const::NUMLEVEL); }
void Prefs::SetUnlockedLevel(LevelMode mode, int world, int level) { Store::SetInt(UnlockedLevelKey(mode, world), level); }

void Prefs::UnlockWorld(LevelMode mode, int world) { Store::SetInt(UnlockWorldKey(mode, world), 1); }
bool Prefs::IsWorldUnlocked(LevelMode mode, int world) {
    // The first world is open without any stored key.
    if (world == 0) return true;
    return IntIn(UnlockWorldKey(mode, world), 0, 0, 1) == 1;
}

int Prefs::GetNumStar(int world, int level) { return IntIn(NumStarKey(currentMode(), world, level), 0, 0, 3); }
// A count outside 0..3 is stored as it is but reads back as 0: writing 5, for example, gives no
// stars.
void Prefs::SetNumStar(int world, int level, int stars) { Store::SetInt(NumStarKey(currentMode(), world, level), stars); }

int Prefs::bestMove() {
    const std::string key = BestMoveKey(currentMode(), currentWorld(), currentLevel());
    const int v = IntIn(key, -1, -1, kMaxBestMove);
    // The range -1..kMaxBestMove has to admit -1 for "never solved" and so lets 0 through as well;
    // 0 is no possible best and is turned away here.
    if (v == 0) {
        OutOfRange(key, "0");
        return -1;
    }
    return v;
}
void Prefs::setBestMove(int moves) { Store::SetInt(BestMoveKey(currentMode(), currentWorld(), currentLevel()), moves); }

// With nothing stored the continue point starts in Star mode, while currentMode starts in Classic.
LevelMode Prefs::continuePlayMode() { return ModeAt("continue_play_mode", LevelMode::Star); }
void Prefs::setContinuePlayMode(LevelMode mode) { Store::SetString("continue_play_mode", ModeName(mode)); }
int Prefs::continuePlayWorld() { return IntIn("continue_play_world", 0, 0, Const::NUMWORLD - 1); }
void Prefs::setContinuePlayWorld(int world) { Store::SetInt("continue_play_world", world); }
int Prefs::continuePlayLevel() { return IntIn("continue_play_level", 0, 0, Const::NUMLEVEL - 1); }
void Prefs::setContinuePlayLevel(int level) { Store::SetInt("continue_play_level", level); }

int Prefs::gateMark() { return IntIn("PuzzleBallLevel", 1, 0, Const::NUMLEVEL - 1); }
void Prefs::setGateMark(int level) { Store::SetInt("PuzzleBallLevel", level); }

int64_t Prefs::nextGiftTime() { return GiftTime::Read("PuzzleBall_LastBonusTime", kGiftWaitMinutes, "puzzle ball"); }
void Prefs::setNextGiftTime(int64_t fileTime) { GiftTime::Store("PuzzleBall_LastBonusTime", fileTime); }

}  // namespace MiniGames::PuzzleBall
