// Any bytes either parse into a manifest that survives a save-and-parse round trip, or are
// refused, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/resources/ResUpdate.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusals are expected: keep the log quiet.
    static const bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    auto map = ResUpdate::Md5Map::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!map) return 0;
    std::string text = map->Serialize();
    auto again = ResUpdate::Md5Map::Parse(std::string_view(text));
    if (!again || again->Serialize() != text) std::abort();
    return 0;
}
