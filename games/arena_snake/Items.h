#pragma once
// The arena's own wallet and progress, apart from the hall's coins: arena coins, the best score,
// XP level and XP within it, the two booster counts, the unlocked skin lists and the selected
// skin, each read and written straight through the stored settings (a write is saved with its
// frame's end, together with the frame's other changes).
// A stored value that is damaged or out of range reads as its first-start value, with a warning.
#include <string>

#include "engine/runtime/Component.h"

namespace Brevan::Kesmiro {

class Items {
public:
    // Run-wide snake id counter; each new bot takes the next value (never reset while the app runs).
    static inline int IDs = 1;

    static int bestScore();
    static void setBestScore(int v);
    static int currentInterXp();
    static void setCurrentInterXp(int v);
    static int currentXpLevel();
    static void setCurrentXpLevel(int v);
    static std::string unlockedExperienceSkins();
    static void setUnlockedExperienceSkins(const std::string& v);
    static int lastSelectedSkinID();
    static void setLastSelectedSkinID(int v);
    static int lastSelectedSkinTypeIndex();
    static void setLastSelectedSkinTypeIndex(int v);
    // Setting it also shows the new count on the menu's coin label.
    static int coinCountPlayerHas();
    static void setCoinCountPlayerHas(int v);
    static std::string unlockedPrimativeSkins();
    static void setUnlockedPrimativeSkins(const std::string& v);
    static int ghostBoosterYouHave();
    static void setGhostBoosterYouHave(int v);
    static int doubleGrowBoosterYouHave();
    static void setDoubleGrowBoosterYouHave(int v);

    // Adds to the coins (negative spends), kept within 0 and the largest int.
    static void AddCoins(int delta);
    // a + b within 0 and the largest int: every stored counter grows this way.
    static int SaturatingAdd(int a, int b);

    // Skin id lists: each decimal id followed by "_", the premium list starting "_0_" and the
    // veteran list "0_". An id is in a list when the text holds "_" + id + "_".
    static bool ListContains(const std::string& list, int id);
    static std::string Appended(const std::string& list, int id);
    // A list of that form (and of a sane length); premium lists start "_0_", veteran ones "0_".
    static bool WellFormedList(const std::string& list, bool premium);

    // A stored count of the arena's other keys (daily video counts, the video total ...): the
    // stored value, or `def` with a warning when it is below `min` or above `max`.
    static int ReadInt(const std::string& key, int def, int min, int max);

    static constexpr int kMaxLevel = 10000;
    static constexpr size_t kMaxListLength = 4096;
};

// Counts the arena's starts and posts scores to the stored best.
class GameServicesController : public engine::Component {
public:
    int openCount = 0;
    bool isIOSAuthenticated = false;
    std::string leaderBoardNameIOS = "serpent_arena_best";

    // The scene start: "gameOpenCount" + 1.
    void Start() override;
    static void PostScoreToLeaderboard(int score);
    void ProcessIOSAuthentication(bool success) { isIOSAuthenticated = success; }
    void ShowLeaderboards() {}
};

}  // namespace Brevan::Kesmiro
