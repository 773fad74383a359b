// The star game's rule tables and its stored values.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "StarFixture.h"

namespace star_test {
namespace {

TEST(StarRules, TargetsBonusesGiftsRewardsAndPraise) {
    // From level 7 on, the rows fit a step of 2000 plus 30 for each level past 6: level 7 is 11500
    // + 2030 = 13530 and level 8 adds 2060 to make 15590. Level 0 has a row of its own, 10000,
    // outside the rising series.
    const std::pair<uint32_t, uint32_t> targets[] = {{0, 10000}, {1, 1000},  {2, 2500},  {3, 4500},   {4, 7000},
                                                     {5, 9000},  {6, 11500}, {7, 13530}, {8, 15590}, {10, 19800},
                                                     {20, 42650}};
    for (auto [level, target] : targets) EXPECT_EQ(ModuleStar::GetTargetScoreByLevel(level), target) << level;

    // The rows up to 10 fit 2000 - 20 * left * left, so 9 stars left give 2000 - 1620 = 380. At 11
    // that would be below zero, which an unsigned result cannot hold, so the bonus has to stay at
    // 0 from 10 on.
    const std::pair<uint32_t, uint32_t> bonuses[] = {{0, 2000}, {1, 1980}, {5, 1500}, {9, 380}, {10, 0}, {11, 0}, {60, 0}};
    for (auto [left, bonus] : bonuses) EXPECT_EQ(ModuleStar::BonusScoreWithRetain(left), bonus) << left;

    // Both values fit 5 * n * n, so one large group is worth far more than several small ones.
    EXPECT_EQ(ModuleStar::ScoreWithStarNumber(2), 20u);
    EXPECT_EQ(ModuleStar::ScoreWithStarNumber(10), 500u);
    // The pairs sit on both sides of each change of grade: 5 and 6, 7 and 8, 10 and 11, 13 and 14.
    const std::pair<uint32_t, int> praise[] = {{2, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 2}, {10, 2}, {11, 3}, {13, 3}, {14, 4}, {40, 4}};
    for (auto [n, grade] : praise) EXPECT_EQ(ModuleStar::NeedShowWord(n), grade) << n;

    struct Gift { uint32_t level; uint32_t colour, hammer, shuffle; };
    const Gift gifts[] = {{4, 1, 1, 1},  {9, 1, 1, 1},  {14, 1, 1, 2}, {19, 1, 2, 2}, {28, 2, 1, 2}, {39, 2, 2, 2},
                          {50, 2, 2, 2}, {60, 2, 2, 2}, {40, 0, 0, 0}, {5, 0, 0, 0},  {45, 0, 0, 0}, {30, 0, 0, 0}};
    for (const Gift& g : gifts) {
        // No row expects 9, so a count that the call leaves unwritten fails the check, also on
        // levels without a gift, where zeros must be written.
        uint32_t c = 9, h = 9, s = 9;
        ModuleStar::GetJiaYouItemCnt(g.level, c, h, s);
        EXPECT_EQ(ModuleStar::ShowJiaYou(g.level), g.colour > 0) << g.level;
        EXPECT_EQ(c, g.colour) << g.level;
        EXPECT_EQ(h, g.hammer) << g.level;
        EXPECT_EQ(s, g.shuffle) << g.level;
    }

    // The single rewards fit 2 + (level - 1) / 5 in whole numbers: level 26 gives 2 + 5 = 7. The
    // second argument multiplies the result.
    const std::pair<uint32_t, uint32_t> rewards[] = {{1, 2}, {5, 2}, {6, 3}, {10, 3}, {11, 4}, {26, 7}};
    for (auto [level, coins] : rewards) {
        EXPECT_EQ(ModuleStar::GetRewardCoin(level, 1), coins) << level;
        EXPECT_EQ(ModuleStar::GetRewardCoin(level, 2), 2 * coins) << level;
    }
    // No level 0: its reward would wrap round to billions.
    EXPECT_EQ(ModuleStar::GetRewardCoin(0, 1), 2u);
    EXPECT_EQ(ModuleStar::RecoveryNeedCoin(1), 6u);
    EXPECT_EQ(ModuleStar::RecoveryNeedCoin(25), 6u);
}

// Clears the stored settings before each test, so Init finds only what the test itself has put
// there.
class StarValues : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::DeleteAll();
    }
};

TEST_F(StarValues, AFreshStartHasItsDefaultsAndWritesOnlyChanges) {
    ModuleStar m;
    m.Init();
    EXPECT_EQ(m.Level(), 1u);
    EXPECT_EQ(m.TargetScore, 1000u);
    EXPECT_EQ(m.Score, 0u);
    EXPECT_EQ(m.Coin, 0u);
    EXPECT_FALSE(m.IsTouchTwiceMode);
    EXPECT_EQ(m.ItemCntChangeColor(), 2u);
    EXPECT_EQ(m.ItemCntShuffle(), 3u);
    EXPECT_EQ(m.ItemCntHammer(), 2u);
    // The fallback of -5 would come back if the key were missing, so a 1 proves that Init stored
    // the level.
    EXPECT_EQ(engine::Prefs::GetInt("Level", -5), 1);

    // Setting a value to what it is writes nothing.
    engine::Prefs::DeleteKey("Level");
    // With the keys gone, a setter that wrote an unchanged value would bring its key back and be
    // noticed.
    engine::Prefs::DeleteKey("ItemCntHammer");
    m.SetLevelValue(1);
    m.SetItemCntHammer(2);
    EXPECT_FALSE(engine::Prefs::HasKey("Level"));
    EXPECT_FALSE(engine::Prefs::HasKey("ItemCntHammer"));

    m.SetItemCntHammer(150);
    EXPECT_EQ(m.ItemCntHammer(), 99u);
    EXPECT_EQ(engine::Prefs::GetInt("ItemCntHammer"), 99);

    // Unlike SetLevel further down, this setter also works out the target again, here for level 7.
    m.SetLevelValue(7);
    EXPECT_EQ(m.TargetScore, 13530u);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 7);
    m.SetLevel(8);  // the level alone: the target stays
    EXPECT_EQ(m.TargetScore, 13530u);

    m.SetScore(300, false);
    EXPECT_EQ(m.HighScore, 300u);
    EXPECT_EQ(engine::Prefs::GetInt("HighScore"), 300);
    // A lower score is stored as the current one but leaves the high score where it was.
    m.SetScore(100, false);
    EXPECT_EQ(m.HighScore, 300u);
    EXPECT_EQ(engine::Prefs::GetInt("Score"), 100);
    m.SetCoin(4);
    EXPECT_EQ(engine::Prefs::GetInt("StarCoin"), 4);
    m.SetTouchMode(true);
    EXPECT_EQ(engine::Prefs::GetInt("TouchTwiceMode"), 1);
}

TEST_F(StarValues, DamagedStoredValuesFallBackToTheFirstStart) {
    engine::Prefs::SetInt("Level", 0);
    engine::Prefs::SetInt("HighScore", -40);
    engine::Prefs::SetInt("StarCoin", -1);
    engine::Prefs::SetInt("ItemCntShuffle", -3);
    // Too large a count is cut to the cap of 99, while the negative shuffle count above goes back
    // to its default of 3.
    engine::Prefs::SetInt("ItemCntHammer", 500);
    engine::Prefs::SetInt("TouchTwiceMode", 7);
    ModuleStar m;
    m.Init();
    EXPECT_EQ(m.Level(), 1u);  // a level 0 would pay a wrapped-round reward
    EXPECT_EQ(m.TargetScore, 1000u);
    // The repaired level is also written back, so the bad value does not stay in the settings.
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 1);
    EXPECT_EQ(m.HighScore, 0u);
    EXPECT_EQ(m.Coin, 0u);
    EXPECT_EQ(m.ItemCntShuffle(), 3u);
    EXPECT_EQ(m.ItemCntHammer(), 99u);
    EXPECT_FALSE(m.IsTouchTwiceMode);
    bool said = false;
    for (auto& l : logs) said |= l.second.find("Level = 0 is out of range") != std::string::npos;
    EXPECT_TRUE(said);
}

// The counts stop at the most the stored settings hold instead of wrapping round.
TEST_F(StarValues, CountsStopAtTheTopOfTheStoredRange) {
    // Adding 2000 to this score passes INT_MAX by 1900, which a signed setting could not hold.
    engine::Prefs::SetInt("Score", INT_MAX - 100);
    engine::Prefs::SetInt("StarCoin", INT_MAX);
    engine::Prefs::SetInt("Level", INT_MAX);
    ModuleStar m;
    m.Init();
    m.AddScoreOnly(2000);
    EXPECT_EQ(m.Score, ModuleStar::kMaxCount);
    EXPECT_EQ(m.HighScore, ModuleStar::kMaxCount);
    EXPECT_EQ(engine::Prefs::GetInt("Score"), INT_MAX);
    m.SetCoin(ModuleStar::AddCounts(m.Coin, 2));
    EXPECT_EQ(m.Coin, ModuleStar::kMaxCount);
    // The plain 32-bit sum would wrap to UINT32_MAX - 1, so the limit has to hold for the true
    // sum.
    EXPECT_EQ(ModuleStar::AddCounts(UINT32_MAX, UINT32_MAX), ModuleStar::kMaxCount);
    m.SetLevelValue(m.Level() + 1);
    EXPECT_EQ(m.Level(), ModuleStar::kMaxCount);
    // The target and the reward of any level a file can hold stay in range and never fall.
    EXPECT_EQ(m.TargetScore, ModuleStar::kMaxCount);
    uint32_t last = 0;
    // The levels must rise, since each target is compared with the one before. By the steps in the
    // target table, level 11000 is still below the limit and 12000 is past it; 70000 would
    // overflow 32 bits many times over.
    for (uint32_t level : {7u, 100u, 11000u, 12000u, 13000u, 70000u, UINT32_MAX}) {
        const uint32_t target = ModuleStar::GetTargetScoreByLevel(level);
        EXPECT_GE(target, last) << level;
        EXPECT_LE(target, ModuleStar::kMaxCount) << level;
        last = target;
    }
    EXPECT_LE(ModuleStar::GetRewardCoin(UINT32_MAX, 2), ModuleStar::kMaxCount);
    // By the reward rule above, the top level pays 858993460 singly and 1717986920 doubled, still
    // under the limit, so doubling must show and not be flattened by a cap.
    EXPECT_GT(ModuleStar::GetRewardCoin(UINT32_MAX, 2), ModuleStar::GetRewardCoin(UINT32_MAX, 1));
}

TEST_F(StarValues, APooledStarIsReusedOnlyForItsOwnColour) {
    ModuleStar m;
    m.Init();
    StarItem* red = m.GetStarItem(E_StarType::Red);
    // Puts the red star in the pool, which makes it the only candidate when a blue one is asked
    // for next.
    m.RemoveCat(red);
    StarItem* blue = m.GetStarItem(E_StarType::Blue);
    EXPECT_NE(blue, red);
    EXPECT_EQ(blue->gameObject()->name, "Star_Blue");
    EXPECT_EQ(m.PooledStars(), 1u);
    // The same pointer must come back, switched on again and no longer counted in the pool.
    EXPECT_EQ(m.GetStarItem(E_StarType::Red), red);
    EXPECT_TRUE(red->gameObject()->activeSelf());
    EXPECT_EQ(m.PooledStars(), 0u);
}

}  // namespace
}  // namespace star_test
