// Arbitrary bytes as the stored-settings file the two template ball games read their coins and
// best scores from: the reader never crashes, and no value the games take is below 0.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "engine/data/Prefs.h"
#include "games/template_ball/vorta/Utils.h"
#include "games/template_ball/zephin/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = engine::Prefs::Parse(text);
    if (!values) return 0;
    for (const char* key : {Brevan::Zephin::Utils::PLAYER_PREFS_COINS, Brevan::Zephin::Utils::PLAYER_PREFS_BEST_SCORE,
                            Brevan::Vorta::Utils::PLAYER_PREFS_COINS, Brevan::Vorta::Utils::PLAYER_PREFS_BEST_SCORE}) {
        auto it = values->find(key);
        // Another type under the key reads as the default, 0.
        const int stored = it != values->end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
        if (Brevan::Utils::StoredScores::Checked(key, stored) < 0) std::abort();
    }
    return 0;
}
