// The toolkit's XML string-table reader takes any bytes without crashing; a table it returns
// has only named entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/l10n/StringTable.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusals are expected: above every level, so nothing is printed.
    static bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    auto t = engine::l10n::StringTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (auto& [key, text] : t.strings()) {
        if (key.empty()) std::abort();
        if (t.Find(key) != &text) std::abort();
    }
    return 0;
}
