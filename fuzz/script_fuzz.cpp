// Any text as an input script: read or refused with a reason, never a crash; a script that is
// read has no line below frame 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    engine::script::Player player;
    std::string error;
    bool ok = player.Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!ok && error.empty()) std::abort();
    if (ok && player.lastFrame() < 0) std::abort();
    return 0;
}
