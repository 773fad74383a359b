/*
 * Keeps flags, doubles and action times in the engine's preferences and reads the clock as local
 * seconds since 1970. The action methods build on the rest: a time from GetCurrentTime is stored
 * as text under the action's name plus "_time", and IsActionAvailable and GetActionDeltaTime
 * compare it with the present.
 */
#include "core/helpers/CUtils.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"

using engine::Prefs;

void CUtils::SetBool(const std::string& key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }
bool CUtils::GetBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 counts as true; another number, such as 2, reads as false.
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void CUtils::SetRateGame() { Prefs::SetInt("rate_game", 1); }
bool CUtils::IsGameRated() { return Prefs::GetInt("rate_game", 0) == 1; }
void CUtils::SetLikeFbPage(const std::string& pageId) { Prefs::SetInt("like_page_" + pageId, 1); }
bool CUtils::IsLikedFbPage(const std::string& pageId) { return Prefs::GetInt("like_page_" + pageId, 0) == 1; }

std::string CUtils::DoubleToString(double value) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room and its error code is not checked.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

double CUtils::StringToDouble(const std::string& text) {
    if (text.empty()) return 0;
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars takes no leading plus sign, so it is stepped over: "+1.5" reads as 1.5.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    // Parsing stops at the first character that does not fit, so "12abc" gives 12, while "abc" and
    // the out-of-range "1e999" give 0. The texts "inf" and "nan" do parse, which is why
    // IsActionAvailable tests for a finite value.
    return r.ec == std::errc() ? v : 0;
}

void CUtils::SetDouble(const std::string& key, double value) { Prefs::SetString(key, DoubleToString(value)); }
double CUtils::GetDouble(const std::string& key, double defaultValue) {
    return StringToDouble(Prefs::GetString(key, DoubleToString(defaultValue)));
}

double CUtils::GetCurrentTime() {
    if (clock) return clock();
    auto now = std::chrono::system_clock::now();
    double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset east of UTC in seconds, daylight saving included: at UTC+2 the
    // result is 7200 ahead of UTC.
    return utc + static_cast<double>(local.tm_gmtoff);
}
double CUtils::GetCurrentTimeInDays() { return GetCurrentTime() / 86400.0; }
double CUtils::GetCurrentTimeInMills() { return GetCurrentTime() * 1000.0; }

// True once `seconds` whole seconds have passed since the stored time: with 60, a gap of 59.9 is
// too short and 60.0 is enough. A true answer stores nothing, so the caller has to record the use
// with SetActionTime.
bool CUtils::IsActionAvailable(const std::string& action, int seconds, bool availableFirstTime) {
    // A stored time that is no finite number (a damaged file) counts as never stored.
    double stored = Prefs::HasKey(action + "_time") ? GetActionTime(action) : NAN;
    if (!std::isfinite(stored)) {
        if (Prefs::HasKey(action + "_time"))
            engine::LogWarning("stored \"" + action + "_time\" is no time, taken as never used");
        // Storing the time now starts the wait, so the action becomes available `seconds` from
        // this first question.
        if (!availableFirstTime) {
            SetActionTime(action);
            return false;
        }
        return true;
    }
    // Whole seconds, truncated as an integer cast would, but in floating point so that no
    // stored time is out of an integer's range.
    return std::trunc(GetCurrentTime() - stored) >= seconds;
}

void CUtils::SetActionTime(const std::string& action) { SetActionTime(action, GetCurrentTime()); }
void CUtils::SetActionTime(const std::string& action, double time) { SetDouble(action + "_time", time); }
double CUtils::GetActionTime(const std::string& action) { return GetDouble(action + "_time"); }
double CUtils::GetActionDeltaTime(const std::string& action) {
    double stored = GetActionTime(action);
    // A missing time reads as 0 through GetDouble's default; without this test the result would be
    // all the seconds since 1970.
    return stored == 0 ? 0 : GetCurrentTime() - stored;
}
