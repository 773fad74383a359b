// Any text as a stored date of the hall's daily features: read or refused, never a crash; a date
// that is read writes back as text that reads as the same day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "hall/economy/DateInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::tm t{};
    if (!DateInfo::Parse(std::string(reinterpret_cast<const char*>(data), size), t)) return 0;
    std::tm again{};
    if (!DateInfo::Parse(DateInfo::Format(t), again)) std::abort();
    if (again.tm_year != t.tm_year || again.tm_mon != t.tm_mon || again.tm_mday != t.tm_mday) std::abort();
    std::tm now{};
    now.tm_year = 125;
    (void)DateInfo::IsNewDay(now, t);
    return 0;
}
