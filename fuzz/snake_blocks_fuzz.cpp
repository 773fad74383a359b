// Arbitrary bytes as the stored-settings file, then both bead chain games' stored best scores read
// from it: never a crash, never a negative best, whatever type or value the keys hold.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/Prefs.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/older/UIPlayAgain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = engine::Prefs::Parse(text);
    if (!values) return 0;
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : *values) {
        if (const int* i = std::get_if<int>(&value)) engine::Prefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine::Prefs::SetFloat(key, *f);
        else engine::Prefs::SetString(key, std::get<std::string>(value));
    }
    if (MiniGames::Snake2::GameController::StoredBestScore() < 0) std::abort();
    if (MiniGames::Snake::Utils::GetBestScore() < 0) std::abort();
    return 0;
}
