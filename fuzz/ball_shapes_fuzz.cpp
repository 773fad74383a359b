// Arbitrary bytes as the stored-settings file the ball-and-shapes game reads its best score from:
// the reader must never crash, and the score the game takes is never below 0.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "engine/data/Prefs.h"
#include "games/ball_shapes/UIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = engine::Prefs::Parse(text);
    if (!values) return 0;
    auto it = values->find(MiniGamesBall::Utils::PLAYER_PREFS_BEST_SCORE);
    // Another type under the key reads as the default, 0.
    const int stored = it != values->end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
    if (MiniGamesBall::Utils::Checked(stored) < 0) std::abort();
    return 0;
}
