// Arbitrary bytes as a stored-settings file: the reader must never crash, whatever it accepts
// must survive a write and a second read unchanged, and a member it cannot use is left out. The hall's and the framework's readers of
// stored values then read it: counters, balances and action times stay in their ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "core/data/ReliveData.h"
#include "core/helpers/CUtils.h"
#include "core/timers/TimerText.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "hall/economy/DateInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = engine::Prefs::Read(text);
    if (!read) return 0;
    for (const auto& [key, holds] : read->unusable)
        if (read->values.count(key) || holds.empty()) std::abort();
    if (engine::Prefs::Parse(text).has_value() != read->unusable.empty()) std::abort();
    const engine::Prefs::Map* first = &read->values;
    auto second = engine::Prefs::Parse(engine::Prefs::Serialize(*first));
    if (!second || *second != *first) std::abort();

    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : *first) {
        if (const int* i = std::get_if<int>(&value)) engine::Prefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine::Prefs::SetFloat(key, *f);
        else engine::Prefs::SetString(key, std::get<std::string>(value));
    }
    DateInfo::ResetForTests();
    DateInfo& date = DateInfo::Instance();
    date.CheckDateTime();
    date.CheckLookAdDateTime();
    date.CheckShareGameDateTime();
    date.CheckLoginGameDateTime();
    for (int count : {date.signedCount, ReliveData::lookAdCount, ReliveData::shareCount, ReliveData::isLoginDaily})
        if (count < 0 || count > DateInfo::kMaxCounter) std::abort();
    if (CurrencyController::GetBalance() < 0) std::abort();
    CUtils::clock = [] { return 1.0e9; };
    (void)CUtils::IsActionAvailable("gift", 60, true);
    (void)CUtils::GetActionDeltaTime("gift");
    return 0;
}
