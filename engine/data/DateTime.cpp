/*
 * Turns moments between file times, ticks counted from year 1 and calendar fields. UTC conversions
 * go through ticks and the day-count functions by arithmetic alone; local ones use localtime_r and
 * mktime, which know the zone's rules. Ranges are checked at the entrances, which keeps the 64-bit
 * sums from overflowing. The current time comes from NowFileTime, which asks the replaceable clock
 * first, so UtcNow, LocalNow and LocalNowTicks follow a test's clock too.
 */
#include "engine/data/DateTime.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace engine::datetime {
namespace {

// Ticks since 0001-01-01 of 1601-01-01 (the file time's zero) and of 1970-01-01.
constexpr int64_t kFileTimeZeroTicks = 504'911'232'000'000'000;
constexpr int64_t kUnixEpochTicks = kFileTimeZeroTicks + kUnixEpochFileTime;
constexpr int64_t kMaxTicks = kFileTimeZeroTicks + kMaxFileTime;

// A static inside the function exists from its first use, whatever order the program's other
// statics are built in.
std::function<int64_t()>& TestClock() {
    static std::function<int64_t()> clock;
    return clock;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the year before, so a leap day falls last and
    // shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and gives year 399; undivided by this step it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 10 and 11 of the March-based year are January and February of the next calendar year,
    // hence the added 1.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Rounds down where / rounds toward zero: -1 over 10'000'000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

bool DateTime::valid() const {
    // The month must be tested before DaysInMonth, which indexes its table with it unchecked.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && fraction >= 0 &&
           fraction < kTicksPerSecond;
}

int DateTime::dayOfWeek() const {
    const int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // The remainder can be as low as -6, so 11 (Thursday's 4 plus 7) keeps the sum positive: day 0
    // gives 4, day -1 gives 3.
    return static_cast<int>(((days % 7) + 11) % 7);
}

std::optional<int64_t> DateTime::ticks() const {
    if (!valid()) return std::nullopt;
    // The epoch is a whole number of days after 0001-01-01 (719162), so this division loses
    // nothing.
    const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochTicks / kTicksPerDay;
    return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond + fraction;
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    DateTime t;
    const int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days - kUnixEpochTicks / kTicksPerDay, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    t.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    t.second = static_cast<int>(rest / kTicksPerSecond);
    t.fraction = rest % kTicksPerSecond;
    return t;
}

int64_t NowFileTime() {
    if (auto& clock = TestClock()) return clock();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochFileTime + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

DateTime UtcNow() { return FileTimeToUtc(NowFileTime()).value_or(DateTime{}); }
DateTime LocalNow() { return FileTimeToLocal(NowFileTime()).value_or(DateTime{}); }
// If the local conversion fails, LocalNow gives 0001-01-01, whose ticks are 0 as well.
int64_t LocalNowTicks() { return LocalNow().ticks().value_or(0); }

std::optional<DateTime> FileTimeToUtc(int64_t fileTime) {
    if (fileTime < 0 || fileTime > kMaxFileTime) return std::nullopt;
    return DateTime::FromTicks(fileTime + kFileTimeZeroTicks);
}

std::optional<DateTime> FileTimeToLocal(int64_t fileTime) {
    if (fileTime < 0 || fileTime > kMaxFileTime) return std::nullopt;
    const int64_t sinceEpoch = fileTime - kUnixEpochFileTime;
    // Rounding down keeps the fraction from going negative before 1970: one tick before the epoch
    // is second -1 with fraction 9'999'999.
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, kTicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::nullopt;
    // A zone that counts leap seconds can give second 60, which valid() refuses, so it is shown as
    // 59.
    DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec == 60 ? 59 : local.tm_sec, sinceEpoch - seconds * kTicksPerSecond};
    if (!t.valid()) return std::nullopt;  // past the calendar once the zone's offset is added
    return t;
}

std::optional<int64_t> UtcToFileTime(const DateTime& utc) {
    auto ticks = utc.ticks();
    if (!ticks || *ticks < kFileTimeZeroTicks) return std::nullopt;
    return *ticks - kFileTimeZeroTicks;
}

std::optional<int64_t> LocalToFileTime(const DateTime& local) {
    if (!local.valid()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value lets mktime work out itself whether daylight saving applies.
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    // -1 is also the true result for the second before 1970, so only errno, cleared above, marks a
    // failure.
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    const int64_t fileTime = kUnixEpochFileTime + static_cast<int64_t>(seconds) * kTicksPerSecond + local.fraction;
    if (fileTime < 0 || fileTime > kMaxFileTime) return std::nullopt;
    return fileTime;
}

std::string FileTimeText(int64_t fileTime) { return std::to_string(fileTime); }

std::optional<int64_t> ParseFileTime(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus sign itself, so without this test "+-5" would get past the sign
    // handling.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too many for 64 bits set ec, and anything left after the digits leaves end short of
    // the text's end.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "-0" is still read as 0.
    if (negative && value != 0) return std::nullopt;
    if (value > kMaxFileTime) return std::nullopt;
    return value;
}

std::string Text(const DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void SetClockForTests(std::function<int64_t()> clock) { TestClock() = std::move(clock); }

}  // namespace engine::datetime
