/*
 * Maps the arena's saved values onto named settings and checks them on the way in rather than on
 * the way out. Getters pass through ReadInt or ReadList, which replace a missing or damaged value
 * with its default; setters store what they are given. Nothing is cached here, so a getter called
 * after a setter reads the settings again. The services component at the end builds the start
 * count and the best score on the same calls.
 */
#include "games/arena_snake/Items.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/math/Saturating.h"
#include "games/arena_snake/GUiManager.h"

namespace Brevan::Kesmiro {

namespace {
using engine::Prefs;

// These strings are the names under which players' progress is stored. After a rename HasKey finds
// nothing and the setting reads as its default, so the progress seems lost.
constexpr const char* kBestScore = "bestScore";
constexpr const char* kInterXp = "SnakeCurrentInterXp";
constexpr const char* kXpLevel = "currentXpLevel";
constexpr const char* kVeteranList = "unlockedExperienceSkins";
constexpr const char* kSelectedId = "SnakelastSelectedSkin";
constexpr const char* kSelectedType = "lastSelectedSkinTypeIndex";
constexpr const char* kCoins = "SnakeCoinCountPlayerHas";
constexpr const char* kPremiumList = "unlockedPrimativeSkins";
constexpr const char* kGhost = "ghostBoosterYouHave";
constexpr const char* kGrow = "doubleGrowBoosterYouHave";
constexpr const char* kOpenCount = "gameOpenCount";
constexpr const char* kPremiumDefault = "_0_";
constexpr const char* kVeteranDefault = "0_";

// Does no range check: a level of 10001 is stored as it is, and the next read refuses it and gives
// 1.
void StoreInt(const char* key, int v) {
    Prefs::SetInt(key, v);
    Prefs::Save();
}

// A missing key gives the default without a warning. A damaged list stays in the settings until a
// setter replaces it, so the warning repeats with each read.
std::string ReadList(const char* key, bool premium) {
    const char* def = premium ? kPremiumDefault : kVeteranDefault;
    if (!Prefs::HasKey(key)) return def;
    std::string v = Prefs::GetString(key, def);
    if (Items::WellFormedList(v, premium)) return v;
    engine::LogWarning(std::string("arena: stored ") + key + " is not a skin id list, reading \"" + def + "\"");
    return def;
}
}  // namespace

// Both bounds are allowed values. The default is returned unchecked, so callers must pass one that
// suits them.
int Items::ReadInt(const std::string& key, int def, int min, int max) {
    if (!Prefs::HasKey(key)) return def;
    const int v = Prefs::GetInt(key, def);
    if (v >= min && v <= max) return v;
    engine::LogWarning(std::string("arena: stored ") + key + " " + std::to_string(v) + " is out of range, reading " +
                       std::to_string(def));
    return def;
}

// The engine's sum stops at the int limits and the outer max lifts negatives to 0: 50 and -80 give
// 0, not -30.
int Items::SaturatingAdd(int a, int b) { return std::max(0, engine::SaturatingAdd(a, b)); }

// The best score is kept at once: a match's record survives whatever ends the app next.
int Items::bestScore() { return ReadInt(kBestScore, 0, 0, INT_MAX); }
void Items::setBestScore(int v) { StoreInt(kBestScore, v); }

int Items::currentInterXp() { return ReadInt(kInterXp, 0, 0, INT_MAX); }
void Items::setCurrentInterXp(int v) { StoreInt(kInterXp, v); }

int Items::currentXpLevel() { return ReadInt(kXpLevel, 1, 1, kMaxLevel); }
void Items::setCurrentXpLevel(int v) { StoreInt(kXpLevel, v); }

std::string Items::unlockedExperienceSkins() { return ReadList(kVeteranList, false); }
void Items::setUnlockedExperienceSkins(const std::string& v) {
    Prefs::SetString(kVeteranList, v);
    Prefs::Save();
}

// -1 (no skin chosen) or a 1-based position; whether the position exists is the skin shop's
// check, which knows the lists.
int Items::lastSelectedSkinID() {
    // The range -1 to 10000 lets 0 through, yet positions count from 1, so 0 is turned away
    // separately below.
    const int v = ReadInt(kSelectedId, -1, -1, kMaxLevel);
    if (v != 0) return v;
    engine::LogWarning(std::string("arena: stored ") + kSelectedId + " 0 is out of range, reading -1");
    return -1;
}
void Items::setLastSelectedSkinID(int v) { StoreInt(kSelectedId, v); }

int Items::lastSelectedSkinTypeIndex() { return ReadInt(kSelectedType, 0, 0, 1); }
void Items::setLastSelectedSkinTypeIndex(int v) { StoreInt(kSelectedType, v); }

int Items::coinCountPlayerHas() { return ReadInt(kCoins, 50, 0, INT_MAX); }
void Items::setCoinCountPlayerHas(int v) {
    StoreInt(kCoins, v);
    // The label gets the count as it reads back, so it shows what the next getter call will
    // return.
    if (GUiManager* g = GUiManager::instance()) g->ShowCoinCount(coinCountPlayerHas());
}

void Items::AddCoins(int delta) { setCoinCountPlayerHas(SaturatingAdd(coinCountPlayerHas(), delta)); }

std::string Items::unlockedPrimativeSkins() { return ReadList(kPremiumList, true); }
void Items::setUnlockedPrimativeSkins(const std::string& v) {
    Prefs::SetString(kPremiumList, v);
    Prefs::Save();
}

int Items::ghostBoosterYouHave() { return ReadInt(kGhost, 1, 0, INT_MAX); }
void Items::setGhostBoosterYouHave(int v) { StoreInt(kGhost, v); }
int Items::doubleGrowBoosterYouHave() { return ReadInt(kGrow, 1, 0, INT_MAX); }
void Items::setDoubleGrowBoosterYouHave(int v) { StoreInt(kGrow, v); }

bool Items::ListContains(const std::string& list, int id) {
    // The marks on both sides keep id 1 from matching inside "_12_". A veteran list has no mark
    // before its leading 0, so id 0 is not found there.
    return list.find(fmt::format("_{}_", id)) != std::string::npos;
}

// The closing mark also opens the next id: "_0_" with 3 becomes "_0_3_". Duplicates are not
// checked for.
std::string Items::Appended(const std::string& list, int id) { return list + std::to_string(id) + "_"; }

bool Items::WellFormedList(const std::string& list, bool premium) {
    const std::string head = premium ? kPremiumDefault : kVeteranDefault;
    // A list shorter than the head compares unequal, so empty text is refused here too.
    if (list.size() > kMaxListLength || list.compare(0, head.size(), head) != 0) return false;
    // Then ids of at most six digits, each closed by "_".
    size_t digits = 0;
    for (size_t i = head.size(); i < list.size(); ++i) {
        const char c = list[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 6) return false;
        } else if (c == '_' && digits > 0) {
            // Needing a digit before the mark refuses an empty id, as in "_0__".
            digits = 0;
        } else {
            return false;
        }
    }
    // Digits left over mean the last id was never closed: "_0_12" ends with 2 and fails, "_0_12_"
    // ends with 0 and passes.
    return digits == 0;
}

void GameServicesController::Start() {
    openCount = Items::SaturatingAdd(Items::ReadInt(kOpenCount, 0, 0, INT_MAX), 1);
    Prefs::SetInt(kOpenCount, openCount);
}

void GameServicesController::PostScoreToLeaderboard(int score) {
    // An equal score writes nothing.
    if (score > Items::bestScore()) Items::setBestScore(score);
}

}  // namespace Brevan::Kesmiro
