#pragma once
// Dates and times of the wall clock, and the 64-bit file time stored values keep them in:
// 100-nanosecond ticks since 1601-01-01 00:00 UTC, written as decimal text.
//
//   int64_t next = engine::datetime::NowFileTime() + 480 * engine::datetime::kTicksPerMinute;
//   Prefs::SetString("LastBonusTime", engine::datetime::FileTimeText(next));
//   auto stored = engine::datetime::ParseFileTime(Prefs::GetString("LastBonusTime", ...));
//   bool ready = !stored || *stored <= engine::datetime::NowFileTime();
//   auto shown = engine::datetime::FileTimeToLocal(next);   // the local clock's fields
//
// A file time names one moment; local fields follow the machine's time zone (TZ) with its
// daylight saving rules. Calendar fields run from 0001-01-01 to 9999-12-31 23:59:59.9999999.
// Nothing here throws: a value out of range or text that does not parse gives no result, and
// the caller picks its fallback.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::datetime {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// 1970-01-01 00:00 UTC as a file time.
inline constexpr int64_t kUnixEpochFileTime = 116'444'736'000'000'000;
// The last file time with calendar fields (9999-12-31 23:59:59.9999999 UTC).
inline constexpr int64_t kMaxFileTime = 2'650'467'743'999'999'999;

// Calendar fields of a moment, without a zone: the caller knows whether they are UTC or local.
struct DateTime {
    int year = 1, month = 1, day = 1;     // 1-9999, 1-12, 1-31
    int hour = 0, minute = 0, second = 0; // 0-23, 0-59, 0-59
    int64_t fraction = 0;                 // 100-ns ticks within the second, 0-9999999

    bool valid() const;                   // every field in range, the day exists in its month
    int dayOfWeek() const;                // 0 Sunday .. 6 Saturday
    // 100-ns ticks since 0001-01-01 00:00 of the same clock; empty when not valid().
    std::optional<int64_t> ticks() const;
    static std::optional<DateTime> FromTicks(int64_t ticks);  // empty outside the calendar
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Now, as a file time (UTC). The test clock when one is set.
int64_t NowFileTime();
DateTime UtcNow();
DateTime LocalNow();
// The local clock's ticks since 0001-01-01 (seeds take its low 32 bits).
int64_t LocalNowTicks();

// File time <-> calendar fields. Empty for a negative file time, one past the calendar, or
// fields that are not valid() or fall before 1601 UTC.
std::optional<DateTime> FileTimeToUtc(int64_t fileTime);
std::optional<DateTime> FileTimeToLocal(int64_t fileTime);
std::optional<int64_t> UtcToFileTime(const DateTime& utc);
// Local fields in a daylight saving gap or overlap take the zone's own choice (mktime's).
std::optional<int64_t> LocalToFileTime(const DateTime& local);

// Decimal text of a file time, as stored ("132539328000000000").
std::string FileTimeText(int64_t fileTime);
// Reads stored text back: optional surrounding spaces, an optional sign, decimal digits only.
// Empty for anything else and for a value outside 0..kMaxFileTime (a moment no calendar field
// can show, however many digits it has).
std::optional<int64_t> ParseFileTime(std::string_view text);

// "yyyy-MM-dd HH:mm:ss".
std::string Text(const DateTime& t);

// Replaces the clock (a UTC file time) for tests; an empty function restores the real one.
void SetClockForTests(std::function<int64_t()> clock);

}  // namespace engine::datetime
