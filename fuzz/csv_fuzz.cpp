// Any text must parse into a table (possibly empty) without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/CfgReader.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusals are expected: above every level, so nothing is printed.
    static bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = CfgData::CfgReader::Parse(text, "fuzz");
    for (auto& [column, rows] : table)
        for (auto& [id, value] : rows) (void)value;
    return 0;
}
