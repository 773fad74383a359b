// Arbitrary bytes as the stored settings the knife game reads (its best score, apples, chosen
// knife, next gift time, unlocked knives): whatever the file holds, every value the game reads
// back is in range, and a gift time read is the current time or a real file time at most one
// gift's wait ahead.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "games/knife/GameManager.h"

using engine::Prefs;
using Knife::GameManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = Prefs::Parse(text);
    if (!values) return 0;
    Prefs::DeleteAll();
    for (auto& [key, value] : *values) {
        if (auto* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
        else Prefs::SetString(key, std::get<std::string>(value));
    }
    constexpr int64_t now = 132539328000000000;
    engine::datetime::SetClockForTests([] { return now; });
    if (GameManager::HighScore() < 0 || GameManager::Apple() < 0 || GameManager::SelectedKnifeIndex() < 0) std::abort();
    const int64_t next = GameManager::NextGiftTime();
    if (next != now && (next < 0 || next > engine::datetime::kMaxFileTime)) std::abort();
    if (next - now > int64_t{GameManager::kGiftWaitMinutes} * engine::datetime::kTicksPerMinute) std::abort();
    if (GameManager::GiftAvalible() != (next <= now)) std::abort();
    if (GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()).size() != 8) std::abort();
    engine::datetime::SetClockForTests({});
    return 0;
}
