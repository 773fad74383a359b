/*
 * Reads and stores the time at which a gift is ready, kept as file-time text. A missing or
 * unreadable entry reads as now.
 */
#include "hall/economy/GiftTime.h"

#include <optional>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"

int64_t GiftTime::Read(const std::string& key, int waitMinutes, const std::string& who) {
    using engine::Prefs;
    const int64_t now = engine::datetime::NowFileTime();
    if (!Prefs::HasKey(key)) return now;
    const std::string text = Prefs::GetString(key, "");
    const std::optional<int64_t> stored = engine::datetime::ParseFileTime(text);
    if (!stored) {
        // A damaged time would otherwise hold the gift back for good.
        engine::LogWarning(who + ": stored \"" + key + "\" \"" + text.substr(0, 40) + "\" is not a file time, the gift is ready");
        return now;
    }
    // The longest wait still believed. At 12:00 with 30 minutes the limit is 12:30: a stored 12:20
    // is returned unchanged, while 13:00 becomes 12:30.
    const int64_t latest = now + int64_t{waitMinutes} * engine::datetime::kTicksPerMinute;
    if (*stored <= latest) return *stored;
    engine::LogWarning(who + ": stored \"" + key + "\" " + text + " is more than " + std::to_string(waitMinutes) +
                       " minutes ahead of now; the gift comes " + std::to_string(waitMinutes) + " minutes from now");
    // Has to come before Store, which overwrites the old text under the same key.
    Prefs::KeepAsideBeforeReplacing(key);
    Store(key, latest);
    return latest;
}

void GiftTime::Store(const std::string& key, int64_t fileTime) {
    engine::Prefs::SetString(key, engine::datetime::FileTimeText(fileTime));
}
