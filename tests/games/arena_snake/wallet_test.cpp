// The arena's wallet and saved values: first-start values, what a damaged stored value reads as,
// the skin id lists, saturating counts and the best score kept at once.
#include <climits>

#include "ArenaFixture.h"
#include "engine/log/Log.h"
#include "games/arena_snake/Items.h"

namespace arena_test {
namespace {

using engine::Prefs;

TEST_F(ArenaTest, AFirstStartReadsTheFirstStartValues) {
    EXPECT_EQ(Items::coinCountPlayerHas(), 50);
    EXPECT_EQ(Items::currentXpLevel(), 1);
    EXPECT_EQ(Items::currentInterXp(), 0);
    EXPECT_EQ(Items::bestScore(), 0);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 1);
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 1);
    // -1 stands for no choice made, which the shop reads as the default skin.
    EXPECT_EQ(Items::lastSelectedSkinID(), -1);
    EXPECT_EQ(Items::lastSelectedSkinTypeIndex(), 0);
    // The two lists differ in form: the premium one opens with an underscore and the veteran one
    // does not. Code that builds or checks a list has to know which kind it holds.
    EXPECT_EQ(Items::unlockedPrimativeSkins(), "_0_");
    EXPECT_EQ(Items::unlockedExperienceSkins(), "0_");
}

TEST_F(ArenaTest, IdListsHoldAnIdOnlyBetweenItsUnderscores) {
    const std::string premium = Items::Appended("_0_", 13);
    EXPECT_EQ(premium, "_0_13_");
    EXPECT_TRUE(Items::ListContains(premium, 13));
    // "_0_13_" contains the digits 1 and 3 but neither "_1_" nor "_3_". A plain search for the
    // digits would count skins 1 and 3 as owned.
    EXPECT_FALSE(Items::ListContains(premium, 1));
    EXPECT_FALSE(Items::ListContains(premium, 3));
    const std::string veteran = Items::Appended(Items::Appended("0_", 1), 2);
    EXPECT_EQ(veteran, "0_1_2_");
    EXPECT_TRUE(Items::ListContains(veteran, 1));
    EXPECT_TRUE(Items::ListContains(veteran, 2));
    EXPECT_TRUE(Items::ListContains(Items::Appended("_0_", 1), 1));

    struct Case { std::string list; bool premium, ok; };
    // The refused rows are, in order: a premium list without its opening underscore, a veteran
    // list with one, a missing closing underscore, an empty entry, a letter, a seven-digit id, and
    // 5000 digits in a row without a closing underscore.
    for (const Case& c : {Case{"_0_", true, true}, Case{"_0_1_15_", true, true}, Case{"0_", true, false},
                          Case{"0_3_", false, true}, Case{"_0_", false, false}, Case{"_0_1", true, false},
                          Case{"_0__", true, false}, Case{"_0_x_", true, false}, Case{"_0_1234567_", true, false},
                          Case{"_0_" + std::string(5000, '1'), true, false}})
        EXPECT_EQ(Items::WellFormedList(c.list, c.premium), c.ok) << c.list;
}

TEST_F(ArenaTest, ADamagedStoredValueReadsAsItsFirstStartValueWithAWarning) {
    // The numbers lie just outside what each value allows, or well below it: level 0 where levels
    // start at 1, skin 0 where only -1 or an unlocked id counts, type 2 where there are 0 and 1.
    Prefs::SetInt("SnakeCoinCountPlayerHas", -5);
    Prefs::SetInt("currentXpLevel", 0);
    Prefs::SetInt("SnakeCurrentInterXp", -1);
    Prefs::SetInt("bestScore", -9);
    Prefs::SetInt("ghostBoosterYouHave", -2);
    Prefs::SetString("doubleGrowBoosterYouHave", "many");
    Prefs::SetInt("SnakelastSelectedSkin", 0);
    Prefs::SetInt("lastSelectedSkinTypeIndex", 2);
    Prefs::SetString("unlockedPrimativeSkins", "_0_1_<b>_");
    Prefs::SetString("unlockedExperienceSkins", "");
    int warnings = 0;
    // The hook adds 1 for each warning that carries the arena's own text, so other log lines do
    // not disturb the count. It refers to a local counter and has to be removed before that goes
    // out of scope.
    const int hook = engine::AddLogHook([&](engine::LogLevel l, std::string_view t) {
        warnings += l == engine::LogLevel::Warning && t.find("arena: stored") != std::string_view::npos;
    });
    EXPECT_EQ(Items::coinCountPlayerHas(), 50);
    EXPECT_EQ(Items::currentXpLevel(), 1);
    EXPECT_EQ(Items::currentInterXp(), 0);
    EXPECT_EQ(Items::bestScore(), 0);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 1);
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 1);
    EXPECT_EQ(Items::lastSelectedSkinID(), -1);
    EXPECT_EQ(Items::lastSelectedSkinTypeIndex(), 0);
    EXPECT_EQ(Items::unlockedPrimativeSkins(), "_0_");
    EXPECT_EQ(Items::unlockedExperienceSkins(), "0_");
    Prefs::SetInt("currentXpLevel", Items::kMaxLevel + 1);
    EXPECT_EQ(Items::currentXpLevel(), 1);
    engine::RemoveLogHook(hook);
    // Ten damaged values are read once each. The one holding text is reported by Prefs instead,
    // which leaves 9, and the level above kMaxLevel makes it 10. A second read of any of them
    // while the hook is on would change the count.
    EXPECT_EQ(warnings, 10) << "one for each value but the text read as a number, which Prefs reports";
}

TEST_F(ArenaTest, CoinsAndCountsSaturateAndEveryWriteIsOnDiskAtOnce) {
    Items::setCoinCountPlayerHas(INT_MAX - 10);
    // The true sum is 15 past INT_MAX. Signed overflow is undefined in C++, so the limit has to be
    // applied before an int overflows, not after.
    Items::AddCoins(25);
    EXPECT_EQ(Items::coinCountPlayerHas(), INT_MAX);
    Items::setCoinCountPlayerHas(20);
    // A negative amount takes coins away: 20 - 50 would be -30 and is held at 0. A negative total
    // would read back as damaged, and so as 50 coins.
    Items::AddCoins(-50);
    EXPECT_EQ(Items::coinCountPlayerHas(), 0);
    EXPECT_EQ(Items::SaturatingAdd(INT_MAX, INT_MAX), INT_MAX);

    Items::setBestScore(83);
    Items::setCurrentXpLevel(7);
    Items::setUnlockedPrimativeSkins("_0_4_");
    // With nothing pending before the reload, the values read afterwards must have been written by
    // the setters themselves.
    EXPECT_FALSE(Prefs::pending());
    Prefs::Load();
    EXPECT_EQ(Items::bestScore(), 83);
    EXPECT_EQ(Items::currentXpLevel(), 7);
    EXPECT_EQ(Items::unlockedPrimativeSkins(), "_0_4_");

    // A score equal to the best leaves it; a higher one replaces it.
    GameServicesController::PostScoreToLeaderboard(83);
    EXPECT_EQ(Items::bestScore(), 83);
    GameServicesController::PostScoreToLeaderboard(84);
    EXPECT_EQ(Items::bestScore(), 84);
}

}  // namespace
}  // namespace arena_test
