// XP of a life, level-ups through the limits table, and the packed tables' reader.
#include "ArenaFixture.h"
#include "engine/data/Files.h"
#include "games/arena_snake/ArenaTables.h"
#include "games/arena_snake/XpManager.h"

namespace arena_test {
namespace {

namespace tables = Brevan::Kesmiro::tables;

TEST_F(ArenaTest, TheXpOfALifeCountsSecondsAndKillsTwice) {
    // The second argument is seconds at 0.6 each and the third is kills at 5 each. They are added
    // to the first argument and the sum is doubled.
    EXPECT_EQ(XpManager::EarnedXp(0, 10, 2), 32);  // (0 + 6 + 10) x 2
    EXPECT_EQ(XpManager::EarnedXp(0, 1.99f, 0), 2);  // 1.194 truncated
    EXPECT_EQ(XpManager::EarnedXp(5, 0, 0), 10);
    // A billion kills would give 10,000,000,000 XP, far over what an int holds, so the result
    // stops at INT_MAX.
    EXPECT_EQ(XpManager::EarnedXp(0, 0, 1'000'000'000), INT_MAX);
}

TEST_F(ArenaTest, LevelUpsPassEachLimitStrictlyAndStopAtTheTablesLastLevel) {
    // Entry n is the XP that level n has to exceed. Entry 0 belongs to no level, and the last
    // index, 3, is the top level.
    const std::vector<int> limits{0, 100, 150, 200};
    struct Case { int level, xp, toLevel, toXp; };
    // From level 1, 300 XP passes 100 and leaves 200, which passes 150 and leaves 50 at level 3.
    // With 250 the remaining 150 only equals the limit, so it stays at level 2. At the top XP
    // piles up unspent, and a level past the table, such as 9, is brought down to 3.
    for (Case c : {Case{1, 100, 1, 100}, Case{1, 101, 2, 1}, Case{1, 300, 3, 50}, Case{1, 250, 2, 150},
                   Case{2, 10'000, 3, 9'850}, Case{3, 500, 3, 500}, Case{9, 5, 3, 5}}) {
        const XpManager::Level up = XpManager::LevelUp(c.level, c.xp, limits);
        EXPECT_EQ(up.level, c.toLevel) << c.level << " " << c.xp;
        EXPECT_EQ(up.xp, c.toXp) << c.level << " " << c.xp;
    }
}

TEST_F(ArenaTest, TablesReadOneNumberALineAndRefuseAnythingElse) {
    // No value means the whole text was refused, while an empty text is accepted and gives an
    // empty table.
    struct Case { std::string text; std::optional<std::vector<int>> out; };
    const std::vector<Case> cases = {
        {"0\n20\n35", std::vector<int>{0, 20, 35}},
        {"0\r\n 20 \r\n\n\n35\n\n", std::vector<int>{0, 20, 35}},  // blank lines and spaces pass
        {"", std::vector<int>{}},
        {"0\n2x\n", std::nullopt},
        {"0\n-5\n", std::nullopt},
        {"0\n99999999999\n", std::nullopt},
        {"0\n1 2\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tables::ParseLines(c.text, 0, 1'000'000), c.out) << c.text;
    EXPECT_FALSE(tables::UsableXpLimits({0}));
    // A 0 after the first entry would be a level that 1 XP is enough to pass.
    EXPECT_FALSE(tables::UsableXpLimits({0, 20, 0}));
    EXPECT_TRUE(tables::UsableCosts(tables::BuiltInCosts(), 15));
}

TEST_F(ArenaTest, TheShippedTablesAreTheBuiltInOnesAndCoverTheVeteranLevels) {
    tables::ResetForTests();
    auto xp = engine::files::ReadAsset("XPlimits");
    auto costs = engine::files::ReadAsset("primativeCoins");
    ASSERT_TRUE(xp && costs);
    EXPECT_EQ(tables::ParseLines(*xp, 0, 1'000'000'000), tables::BuiltInXpLimits());
    EXPECT_EQ(tables::ParseLines(*costs, 0, 1'000'000'000), tables::BuiltInCosts());
    EXPECT_EQ(tables::primativeCoins().size(), skins::kPremiumCount);
    // Levels up to the top tier and beyond what one match can add there.
    EXPECT_GT(tables::XPlimits().size(), 5 * skins::kVeteranCount + 5);
}

}  // namespace
}  // namespace arena_test
