/*
 * Checks the conversions between file times, which count 100 ns ticks from 1601 in UTC, and
 * calendar fields in UTC or the local zone, with their stored text and the current time. Input
 * that is malformed or out of range must give an empty optional, not a wrapped or clamped value.
 * The zone tests change state the whole process shares, the TZ variable and the test clock, so
 * their fixture saves the zone before each test and undoes both afterwards.
 */
#include "engine/data/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace dt = engine::datetime;
using dt::DateTime;

namespace {

// 153402 days after 1601-01-01 (420 years with 102 leap days) at 864000000000 ticks a day.
constexpr int64_t k2021 = 132539328000000000;  // 2021-01-01 00:00 UTC

// Runs a test in a given time zone (POSIX rules, so no zone database is needed) and puts the
// machine's zone and the real clock back afterwards.
class InZone : public ::testing::Test {
protected:
    void Use(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library may keep the zone it read earlier, so a changed TZ counts for certain only
        // after this call.
        tzset();
    }
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // An unset TZ means the system's zone but an empty one does not, so whether it was set is
        // kept apart from its text.
        hadZone_ = old != nullptr;
        if (old) oldZone_ = old;
    }
    // Runs after a failed assertion too, so neither zone nor clock leaks into the next test.
    void TearDown() override {
        if (hadZone_) setenv("TZ", oldZone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        dt::SetClockForTests(nullptr);
    }

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

TEST(FileTime, UtcFieldsBothWays) {
    struct Case {
        int64_t fileTime;
        DateTime utc;
        int dayOfWeek;
    };
    // Days of the week count from Sunday as 0, so Friday 2021-01-01 is 5. The leap-day row ends in
    // 1234567 ticks, which shows that the part below a second survives both ways.
    const Case cases[] = {
        {k2021, {2021, 1, 1, 0, 0, 0, 0}, 5},
        {0, {1601, 1, 1, 0, 0, 0, 0}, 1},
        {dt::kUnixEpochFileTime, {1970, 1, 1, 0, 0, 0, 0}, 4},
        {125963012961234567, {2000, 2, 29, 12, 34, 56, 1234567}, 2},
        {dt::kMaxFileTime, {9999, 12, 31, 23, 59, 59, 9999999}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dt::Text(c.utc));
        EXPECT_EQ(dt::FileTimeToUtc(c.fileTime), c.utc);
        EXPECT_EQ(dt::UtcToFileTime(c.utc), c.fileTime);
        EXPECT_EQ(c.utc.dayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(dt::Text({2021, 1, 1, 8, 5, 9, 0}), "2021-01-01 08:05:09");
}

TEST(FileTime, OutOfRangeAndInvalidFieldsGiveNothing) {
    EXPECT_EQ(dt::FileTimeToUtc(-1), std::nullopt);
    EXPECT_EQ(dt::FileTimeToUtc(dt::kMaxFileTime + 1), std::nullopt);
    EXPECT_EQ(dt::FileTimeToUtc(std::numeric_limits<int64_t>::max()), std::nullopt);
    EXPECT_EQ(dt::FileTimeToLocal(-1), std::nullopt);
    EXPECT_EQ(dt::FileTimeToLocal(std::numeric_limits<int64_t>::min()), std::nullopt);
    EXPECT_EQ(dt::UtcToFileTime({1600, 12, 31, 23, 59, 59, 9999999}), std::nullopt);  // before the zero
    // Each entry has one field out of range. 2100 is no leap year, being a century not divisible
    // by 400, while 2000 is one and passes below.
    const DateTime invalid[] = {
        {2021, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0}, {2021, 13, 1, 0, 0, 0, 0}, {2021, 4, 31, 0, 0, 0, 0},
        {2021, 1, 1, 24, 0, 0, 0}, {2021, 1, 1, 0, 60, 0, 0}, {2021, 1, 1, 0, 0, 60, 0}, {2021, 1, 1, 0, 0, 0, -1},
        {2021, 1, 1, 0, 0, 0, dt::kTicksPerSecond}, {0, 1, 1, 0, 0, 0, 0}, {10000, 1, 1, 0, 0, 0, 0},
    };
    for (const auto& t : invalid) {
        SCOPED_TRACE(dt::Text(t));
        EXPECT_FALSE(t.valid());
        EXPECT_EQ(dt::UtcToFileTime(t), std::nullopt);
        EXPECT_EQ(dt::LocalToFileTime(t), std::nullopt);
    }
    EXPECT_TRUE(DateTime({2000, 2, 29, 0, 0, 0, 0}).valid());
    EXPECT_EQ(DateTime::FromTicks(-1), std::nullopt);
    EXPECT_EQ(DateTime::FromTicks(0), DateTime{});
}

TEST(FileTime, StoredTextReadsBackStrictly) {
    EXPECT_EQ(dt::FileTimeText(k2021), "132539328000000000");
    EXPECT_EQ(dt::ParseFileTime(dt::FileTimeText(k2021)), k2021);
    EXPECT_EQ(dt::ParseFileTime(dt::FileTimeText(dt::kMaxFileTime)), dt::kMaxFileTime);
    // Blanks around the number and a single sign directly before it are accepted, anything else
    // beside the digits is not. 2650467744000000000 is the first tick of the year 10000, one past
    // kMaxFileTime.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {" 132539328000000000\n", k2021},
        {"+42", 42},
        {"0", 0},
        {"-0", 0},
        {"-1", std::nullopt},                   // before 1601
        {"2650467744000000000", std::nullopt},  // past 9999
        {"9223372036854775808", std::nullopt},  // past int64
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"1 2", std::nullopt},
        {"2021-01-01 00:00:00", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(dt::ParseFileTime(text), expected) << '"' << text << '"';
}

TEST_F(InZone, LocalFieldsFollowTheZoneAndItsDaylightSaving) {
    // POSIX zone strings give the offset to add to local time to reach UTC, so a minus sign means
    // east.
    Use("CST-8");  // eight hours east, no daylight saving
    EXPECT_EQ(dt::FileTimeToLocal(k2021), (DateTime{2021, 1, 1, 8, 0, 0, 0}));
    EXPECT_EQ(dt::LocalToFileTime({2021, 1, 1, 8, 0, 0, 0}), k2021);
    // Before 1970 (negative seconds of the C clock) the sub-second ticks stay in place.
    EXPECT_EQ(dt::FileTimeToLocal(1), (DateTime{1601, 1, 1, 8, 0, 0, 1}));
    EXPECT_EQ(dt::LocalToFileTime({1601, 1, 1, 8, 0, 0, 1}), 1);
    // The limit applies to the UTC instant: 07:59:59 less eight hours falls on 1600-12-31,
    // although the local year is 1601.
    EXPECT_EQ(dt::LocalToFileTime({1601, 1, 1, 7, 59, 59, 0}), std::nullopt);  // 1600 in UTC
    EXPECT_EQ(dt::FileTimeToLocal(dt::kMaxFileTime), std::nullopt);           // the year 10000 locally

    // Summer time runs from the second Sunday of March to the first Sunday of November, so January
    // and July take different offsets.
    Use("EST5EDT,M3.2.0,M11.1.0");  // five hours west, four in summer
    EXPECT_EQ(dt::FileTimeToLocal(k2021), (DateTime{2020, 12, 31, 19, 0, 0, 0}));
    const int64_t july = *dt::UtcToFileTime({2021, 7, 1, 12, 0, 0, 0});
    EXPECT_EQ(dt::FileTimeToLocal(july), (DateTime{2021, 7, 1, 8, 0, 0, 0}));
    EXPECT_EQ(dt::LocalToFileTime({2021, 7, 1, 8, 0, 0, 0}), july);
    EXPECT_EQ(dt::LocalToFileTime({2020, 12, 31, 19, 0, 0, 5}), k2021 + 5);
    // A local year of 1600 is fine here because the instant itself is 0, still in range.
    EXPECT_EQ(dt::FileTimeToLocal(0), (DateTime{1600, 12, 31, 19, 0, 0, 0}));
    EXPECT_EQ(dt::LocalToFileTime({1600, 12, 31, 19, 0, 0, 0}), 0);
}

TEST_F(InZone, NowComesFromTheClockOrTheTestClock) {
    Use("CST-8");
    const int64_t real = dt::kUnixEpochFileTime + static_cast<int64_t>(std::time(nullptr)) * dt::kTicksPerSecond;
    // std::time drops the fraction of a second, so the two readings can differ by nearly a second
    // even when taken together. Rounding to double costs only a few ticks.
    EXPECT_NEAR(static_cast<double>(dt::NowFileTime()), static_cast<double>(real), 2.0 * dt::kTicksPerSecond);

    dt::SetClockForTests([] { return k2021 + 3 * dt::kTicksPerHour; });
    EXPECT_EQ(dt::NowFileTime(), k2021 + 3 * dt::kTicksPerHour);
    EXPECT_EQ(dt::UtcNow(), (DateTime{2021, 1, 1, 3, 0, 0, 0}));
    EXPECT_EQ(dt::LocalNow(), (DateTime{2021, 1, 1, 11, 0, 0, 0}));
    // These ticks count local time, so 03:00 UTC appears as 11 hours past midnight.
    EXPECT_EQ(dt::LocalNowTicks(), 637450560000000000 + 11 * dt::kTicksPerHour);  // 2021-01-01 in ticks since the year 1
}

}  // namespace
