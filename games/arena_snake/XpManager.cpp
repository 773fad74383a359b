/*
 * Counts the kills and food of one life and turns them into stored XP and levels in two steps.
 * CalculateXPtoAdd shows the statistics, works out `earnedXP` and opens the offer;
 * CalculateXPlevel closes it, stores the XP and, once the level's limit is passed, goes through
 * LevelUp to CheckNewExperienceSkins. ResetValuesForStart has to run before each new life, or the
 * old counters and start time carry over.
 */
#include "games/arena_snake/XpManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaTables.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SkinGridItem.h"
#include "games/arena_snake/SkinManager.h"

namespace Brevan::Kesmiro {

namespace {
void Put(engine::Handle<engine::ui::Text>& l, const std::string& s) {
    if (l) l->setText(s);
}
// Sums are made in 64 bits and brought back here: below zero becomes 0, and too large becomes
// INT_MAX.
int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }
size_t VeteranCount() {
    SkinManager* s = SkinManager::instance();
    return s ? s->skinsVeteran.size() : skins::kVeteranCount;
}
}  // namespace

void XpManager::Awake() { instance_ = this; }

void XpManager::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void XpManager::Start() {
    xpLevelLimits = tables::XPlimits();
    PrintXpProgressValues();
}

void XpManager::ResetValuesForStart() {
    _killCount = _eatableCount = _ejectedEatableCount = 0;
    earnedXP = 0;
    gameStartTime = engine::Time::time();
}

// A level outside the table takes the last limit: with {0, 100, 250}, levels 2 and 9 both give
// 250. A table without levels gives 1, so the progress bar's division still works before the
// limits are loaded.
int XpManager::Limit(int level) const {
    if (level >= 1 && static_cast<size_t>(level) < xpLevelLimits.size()) return xpLevelLimits[static_cast<size_t>(level)];
    return xpLevelLimits.size() > 1 ? xpLevelLimits.back() : 1;
}

int XpManager::CurrentLevel() const {
    const int level = Items::currentXpLevel();
    if (level <= LastLevel()) return level;
    engine::LogWarning("arena: the stored level " + std::to_string(level) + " is past the level table; reading " +
                       std::to_string(LastLevel()));
    return LastLevel();
}

void XpManager::PrintXpProgressValues() {
    GUiManager* g = GUiManager::instance();
    if (!g) return;
    const int level = CurrentLevel();
    const int xp = Items::currentInterXp();
    const int limit = Limit(level);
    Put(g->currentInterXpText, std::to_string(xp));
    Put(g->nextXpLevelText, std::to_string(limit));
    Put(g->currentXpLevelText, std::to_string(level));
    if (g->currentInterXpProgresImage) g->currentInterXpProgresImage->setFillAmount(static_cast<float>(xp) / static_cast<float>(limit));
}

int XpManager::EarnedXp(int carried, float seconds, int kills) {
    // For 100.5 seconds and 3 kills with nothing carried: 60.3 is cut to 60, 15 is added for the
    // kills, and 75 doubled gives 150.
    const int alive = static_cast<int>(seconds * 0.6f);
    return Clamp((static_cast<int64_t>(carried) + alive + static_cast<int64_t>(kills) * 5) * 2);
}

void XpManager::CalculateXPtoAdd() {
    const float t = engine::Time::time() - gameStartTime;
    const int seconds = static_cast<int>(t);
    if (GUiManager* g = GUiManager::instance()) {
        g->ShowPanel(g->statisticsPopUp, true);
        Put(g->eatenMass, std::to_string(Clamp(static_cast<int64_t>(_eatableCount) + _ejectedEatableCount)));
        Put(g->eatenEnemy, std::to_string(_killCount));
        Put(g->survivalTime, std::to_string(seconds) + " 秒");
    }
    AnalyticLogManager::ClassicSurviveTime(seconds);
    AnalyticLogManager::ClassicKillCount(_killCount);
    SkinManager* skins = SkinManager::instance();
    if (skins && !skins->useSkinManager) return;
    // Statistics and analytics are already done, so only the XP stops at the top tier. With 10
    // veteran skins, level 49 still earns (49 / 5 = 9) and level 50 does not.
    if (static_cast<size_t>(CurrentLevel() / 5) >= VeteranCount()) return;
    earnedXP = EarnedXp(earnedXP, t, _killCount);
    lastEarnedXpOfGameover = earnedXP;
    if (GUiManager* g = GUiManager::instance()) g->SetDoubleXpPopUp(true, earnedXP);
}

XpManager::Level XpManager::LevelUp(int level, int xp, const std::vector<int>& limits) {
    const int last = limits.size() > 1 ? static_cast<int>(limits.size()) - 1 : 1;
    Level out{std::clamp(level, 1, last), xp};
    auto limit = [&](int l) { return l < static_cast<int>(limits.size()) ? std::max(1, limits[static_cast<size_t>(l)]) : 1; };
    // With limits {0, 100, 250, 500}, level 1 and 400 XP: 100 comes off for level 2, then 250 for
    // level 3, which is the last, leaving 50. Exactly 100 XP would stay at level 1. A limit under
    // 1 counts as 1, so each level gained takes some XP off.
    while (out.level < last && out.xp > limit(out.level)) {
        out.xp -= limit(out.level);
        ++out.level;
    }
    return out;
}

void XpManager::CalculateXPlevel(bool isDouble) {
    if (!isDouble) {
        if (MyAdsManager* ads = MyAdsManager::instance()) ads->GameOverInterstitial();
    }
    GUiManager* g = GUiManager::instance();
    if (g) g->SetDoubleXpPopUp(false, 0);
    // Doubling comes before the sum, so both the stored XP and the amount animated below include
    // it.
    if (isDouble) earnedXP = Items::SaturatingAdd(earnedXP, earnedXP);
    const int level = CurrentLevel();
    const int xp = Items::SaturatingAdd(Items::currentInterXp(), earnedXP);
    // Stored at once for the case where no level is gained; a level-up overwrites it with the
    // remainder.
    Items::setCurrentInterXp(xp);
    if (xp > Limit(level) && level < LastLevel()) {
        const Level up = LevelUp(level, xp, xpLevelLimits);
        Items::setCurrentInterXp(up.xp);
        Items::setCurrentXpLevel(up.level);
        AnalyticLogManager::UserLevels(up.level);
        // Comes after the new level is stored, because it reads the level back through
        // CurrentLevel.
        CheckNewExperienceSkins();
        PrintXpProgressValues();
    } else if (g) {
        g->PlayEarnedXPAnim(std::to_string(earnedXP));
    }
}

void XpManager::CheckNewExperienceSkins() {
    const int level = CurrentLevel();
    // A tier past the last veteran skin is the last one.
    const int tier = std::min(level / 5, static_cast<int>(VeteranCount()));
    std::string list = Items::unlockedExperienceSkins();
    GUiManager* g = GUiManager::instance();
    // Levels 1 to 4 give tier 0, which unlocks nothing. If the tier's own skin is already in the
    // list, only the level pop-up is shown.
    if (tier == 0 || Items::ListContains(list, tier)) {
        if (g) g->ShowXpLevelReachedPopUp(level, false);
        return;
    }
    // Starts from 1 so that a jump over several tiers misses none: going from level 4 to 15
    // unlocks skins 1, 2 and 3.
    for (int a = 1; a <= tier; ++a) {
        if (Items::ListContains(list, a)) continue;
        list = Items::Appended(list, a);
        AnalyticLogManager::UnlockVeteranSkin(a);
        if (SkinManager* s = SkinManager::instance())
            if (SkinGridItem* cell = s->Cell(a, 1)) cell->SetAsUse();
    }
    Items::setUnlockedExperienceSkins(list);
    if (g) g->ShowXpLevelReachedPopUp(level, true);
    // Runs after the loop has set the new cells to "use", so the highest one ends up selected.
    if (SkinManager* s = SkinManager::instance()) s->ChangeMySkin(tier, 1);
}

}  // namespace Brevan::Kesmiro
