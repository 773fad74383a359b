/*
 * Checks how DateInfo decides that a stored date belongs to an earlier day, and how the counters
 * beside those dates are loaded. The sign, ad and share dates have separate keys and separate
 * checks. A fixed clock returns g_now, so results do not depend on the real date. DateInfo keeps a
 * date once it has read it, so a case that needs a fresh read must call ResetForTests() and set
 * the clock again before its check.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "hall/economy/DateInfo.h"

namespace {
std::tm g_now;
std::tm Now() { return g_now; }
// std::tm counts years from 1900 and months from 0, so Make(2025, 3, 10) holds 125, 2 and 10.
std::tm Make(int y, int m, int d, int h = 12) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    return t;
}

class DateInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        DateInfo::ResetForTests();
        // Set after the reset, here and in the loops below, so that the fixed clock is the one in
        // force for the checks.
        DateInfo::clock = Now;
        g_now = Make(2025, 3, 10);
    }
    void TearDown() override {
        DateInfo::ResetForTests();
        engine::Prefs::DeleteAll();
    }
};
}  // namespace

TEST_F(DateInfoTest, NoStoredDateIsANewDayAndTheCounterStartsAtZero) {
    // A wrong value in memory on purpose: the 0 afterwards shows that the check loaded the
    // counter.
    DateInfo::Instance().signedCount = 9;
    EXPECT_TRUE(DateInfo::Instance().CheckDateTime());
    EXPECT_EQ(DateInfo::Instance().signedCount, 0);
}

TEST_F(DateInfoTest, StoredDatesAgainstToday) {
    struct Case { std::tm stored; bool newDay; };
    // The results match a comparison field by field: the day is new if the stored year, month or
    // day is below today's. 28 February is new by its month although 28 > 10, and 5 April by its
    // day, 5 < 10. 10 April has no lower field and so is not new.
    for (Case c : {Case{Make(2025, 3, 10, 1), false}, Case{Make(2025, 3, 9), true}, Case{Make(2025, 2, 28), true},
                   Case{Make(2024, 12, 31), true}, Case{Make(2025, 4, 5), true} /* back in time, by the day */,
                   Case{Make(2025, 4, 10), false}}) {
        DateInfo::ResetForTests();
        DateInfo::clock = Now;
        engine::Prefs::SetString("DateTime", DateInfo::Format(c.stored));
        EXPECT_EQ(DateInfo::Instance().CheckDateTime(), c.newDay) << DateInfo::Format(c.stored);
    }
}

TEST_F(DateInfoTest, TheCacheHidesLaterWritesAndCountersLoadWithTheirCheck) {
    engine::Prefs::SetString("LookAdDate", DateInfo::Format(Make(2025, 3, 9)));
    engine::Prefs::SetInt("LookAdCount", 3);
    ReliveData::lookAdCount = 7;
    EXPECT_EQ(ReliveData::lookAdCount, 7);  // not loaded before the check
    EXPECT_TRUE(DateInfo::Instance().CheckLookAdDateTime());
    EXPECT_EQ(ReliveData::lookAdCount, 3);
    engine::Prefs::SetString("LookAdDate", DateInfo::Format(g_now));
    EXPECT_TRUE(DateInfo::Instance().CheckLookAdDateTime());  // still the cached date
    // Text that does not parse as a date counts as a new day, just like an absent one.
    engine::Prefs::SetString("ShareGameDate", "not a date");
    EXPECT_TRUE(DateInfo::Instance().CheckShareGameDateTime());
}

TEST_F(DateInfoTest, StoredCountersOutOfRangeStartAgainFromZero) {
    // A count that is below zero or would wrap on its next step is damaged; it reads as a first start.
    struct Case { int stored, read; };
    // INT_MAX is refused, so kMaxCounter lies below it and kMaxCounter + 1 does not overflow.
    for (Case c : {Case{0, 0}, Case{12, 12}, Case{DateInfo::kMaxCounter, DateInfo::kMaxCounter}, Case{-1, 0},
                   Case{INT_MIN, 0}, Case{INT_MAX, 0}, Case{DateInfo::kMaxCounter + 1, 0}}) {
        DateInfo::ResetForTests();
        DateInfo::clock = Now;
        engine::Prefs::SetInt("SignedCount", c.stored);
        engine::Prefs::SetInt("LookAdCount", c.stored);
        // No date is stored, so this is a new day, yet 12 is read as 12: the check loads the count
        // and leaves a reset to its caller.
        DateInfo::Instance().CheckDateTime();
        DateInfo::Instance().CheckLookAdDateTime();
        EXPECT_EQ(DateInfo::Instance().signedCount, c.read) << c.stored;
        EXPECT_EQ(ReliveData::lookAdCount, c.read) << c.stored;
        EXPECT_EQ(DateInfo::ReadCounter("SignedCount"), c.read) << c.stored;
    }
}
