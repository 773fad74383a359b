/*
 * Tells whether a daily feature is due by comparing the clock with the date text stored for it.
 * Each public check hands its own cache, storage keys and counter to one shared routine, which
 * reads storage on the first call and works from the cached text afterwards. Three of the counters
 * live in ReliveData, so a check also fills in values there.
 */
#include "hall/economy/DateInfo.h"

#include <cstdio>

#include <fmt/format.h>

#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"

namespace {
std::tm LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
}  // namespace

DateInfo& DateInfo::Instance() {
    static DateInfo d;
    return d;
}

void DateInfo::ResetForTests() {
    Instance() = DateInfo{};
    clock = nullptr;
}

std::string DateInfo::Format(const std::tm& t) {
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min, t.tm_sec);
}

std::string DateInfo::NowText() { return Format(clock ? clock() : LocalNow()); }

bool DateInfo::Parse(const std::string& text, std::tm& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The final %c catches trailing text: a proper date fills six fields, while "2025/01/15
    // 08:30:00x" fills seven and is refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
    out = std::tm{};
    out.tm_year = y - 1900;
    out.tm_mon = mo - 1;
    out.tm_mday = d;
    out.tm_hour = h;
    out.tm_min = mi;
    out.tm_sec = s;
    return true;
}

int DateInfo::ReadCounter(const char* key) {
    int value = engine::Prefs::GetInt(key, 0);
    if (value >= 0 && value <= kMaxCounter) return value;
    // No run counts below zero or this far; such a value would wrap on its next step.
    engine::LogWarning(fmt::format("stored \"{}\" out of range ({}), counted from 0", key, value));
    return 0;
}

bool DateInfo::IsNewDay(const std::tm& now, const std::tm& stored) {
    // 2025/02/01 against 2025/01/31 is new through its month alone, although its day is smaller.
    return now.tm_year > stored.tm_year || now.tm_mon > stored.tm_mon || now.tm_mday > stored.tm_mday;
}

bool DateInfo::Check(std::optional<std::string>& cache, const char* dateKey, const char* counterKey, int& counter) {
    // Date and counter are loaded together and only while the cache is empty, so a later check
    // does not overwrite a count that has changed during the run.
    if (!cache) {
        cache = engine::Prefs::GetString(dateKey, kNoDate);
        counter = ReadCounter(counterKey);
    }
    std::tm stored{};
    if (!Parse(*cache, stored)) {
        // Only this form is ever written; anything else counts as no date at all.
        engine::LogWarning(std::string("unreadable date in \"") + dateKey + "\": " + *cache);
        // Year 1 is below any present year, so the feature counts as due.
        Parse(kNoDate, stored);
    }
    return IsNewDay(clock ? clock() : LocalNow(), stored);
}

bool DateInfo::CheckDateTime() { return Check(dateTime, "DateTime", "SignedCount", signedCount); }
bool DateInfo::CheckLookAdDateTime() { return Check(lookAdDate, "LookAdDate", "LookAdCount", ReliveData::lookAdCount); }
bool DateInfo::CheckShareGameDateTime() {
    return Check(shareGameDate, "ShareGameDate", "ShareCount", ReliveData::shareCount);
}
bool DateInfo::CheckLoginGameDateTime() {
    return Check(loginGameDate, "LoginGameDate", "Login", ReliveData::isLoginDaily);
}
