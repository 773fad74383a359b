// Arbitrary bytes as the arena's packed tables: the XP limits and skin prices read one number a
// line, and the text table of eight languages. A table read is whole or refused, its numbers in
// range; the text table always has its 48 rows of eight texts with no tag brackets.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/arena_snake/ArenaTables.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/XpManager.h"

namespace tables = Brevan::Kesmiro::tables;
using Brevan::Kesmiro::ArenaText;
using Brevan::Kesmiro::XpManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = tables::ParseLines(text, 0, 1'000'000'000)) {
        if (t->size() > tables::kMaxLines) std::abort();
        for (int v : *t)
            if (v < 0 || v > 1'000'000'000) std::abort();
        if (tables::UsableXpLimits(*t)) {
            // Level-ups through any usable table end inside it.
            const XpManager::Level up = XpManager::LevelUp(1, 2'000'000'000, *t);
            if (up.level < 1 || up.level >= static_cast<int>(t->size()) || up.xp < 0) std::abort();
        }
    }
    const auto rows = ArenaText::Parse(text);
    if (rows.size() != static_cast<size_t>(ArenaText::kRows)) std::abort();
    for (const auto& row : rows)
        for (const auto& entry : row) {
            if (entry.size() > ArenaText::kMaxEntryBytes) std::abort();
            if (entry.find_first_of("<>") != std::string::npos) std::abort();
        }
    return 0;
}
