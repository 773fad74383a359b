// Arbitrary bytes as the stored settings the arena reads (its wallet, level and XP, boosters, skin
// lists and the chosen skin, the daily counts): whatever the file holds, every value the arena
// reads back is in range and the skin lists keep their form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/Prefs.h"
#include "games/arena_snake/Items.h"

using Brevan::Kesmiro::Items;
using engine::Prefs;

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
    if (Items::coinCountPlayerHas() < 0 || Items::bestScore() < 0 || Items::currentInterXp() < 0) std::abort();
    if (Items::currentXpLevel() < 1 || Items::currentXpLevel() > Items::kMaxLevel) std::abort();
    if (Items::ghostBoosterYouHave() < 0 || Items::doubleGrowBoosterYouHave() < 0) std::abort();
    const int id = Items::lastSelectedSkinID();
    if (id == 0 || id < -1) std::abort();
    const int type = Items::lastSelectedSkinTypeIndex();
    if (type != 0 && type != 1) std::abort();
    if (!Items::WellFormedList(Items::unlockedPrimativeSkins(), true)) std::abort();
    if (!Items::WellFormedList(Items::unlockedExperienceSkins(), false)) std::abort();
    for (const char* key : {"GetTimes_GhostSave", "GetTimes_GrowSave", "LookAudioTimesSave", "gameOpenCount"})
        if (Items::ReadInt(key, 0, 0, 1 << 30) < 0) std::abort();
    const int day = Items::ReadInt("vivo_gamecenter_day", 0, 0, 31);
    if (day < 0 || day > 31) std::abort();
    // Adding to a count never wraps.
    if (Items::SaturatingAdd(Items::coinCountPlayerHas(), 2'000'000'000) < Items::coinCountPlayerHas()) std::abort();
    return 0;
}
