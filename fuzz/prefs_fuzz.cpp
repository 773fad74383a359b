// Arbitrary bytes as a stored-settings file: the reader must never crash, and whatever it accepts
// must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto first = engine::PlayerPrefs::Parse(text);
    if (!first) return 0;
    auto second = engine::PlayerPrefs::Parse(engine::PlayerPrefs::Serialize(*first));
    if (!second || *second != *first) std::abort();
    return 0;
}
