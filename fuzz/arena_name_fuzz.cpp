// Arbitrary bytes as the arena's stored "playerName": the cleaned name must be valid UTF-8 of at
// most 16 characters with no tag brackets or control characters, cleaning it again must change
// nothing, and the board line made from it must open no colour span of its own.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/InputField.h"
#include "games/arena_snake/NameScript.h"

using Brevan::Kesmiro::CleanName;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string name = CleanName(in);
    if (engine::ui::Utf8Length(name) > 16) std::abort();
    for (unsigned char c : name)
        if (c == '<' || c == '>' || c < 0x20 || c == 0x7F) std::abort();
    if (CleanName(name) != name) std::abort();
    if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) std::abort();
    const std::string line = "<color=#DE4D4EFF>" + name + "</color>";
    if (line.find('<', 1) != line.size() - 8) std::abort();
    return 0;
}
