// Arbitrary bytes as the tower's save file: the strict reader must never crash, and whatever it
// accepts (values out of range read as 0) must be in range and read back the same after a write.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "games/tower/PlayerData.h"

using MiniGames::Tower::PlayerData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why, mended;
    auto first = PlayerData::Decode(bytes, &why, &mended);
    if (!first) return 0;
    if (first->highestPosition < 0 || first->currentLevelIndex < 0 || first->currentChallengeIndex < 0 ||
        first->currentChallengeIndex >= PlayerData::kChallengesPerLevel)
        std::abort();
    mended = "x";
    auto second = PlayerData::Decode(PlayerData::Encode(*first), &why, &mended);
    if (!second || *second != *first || !mended.empty()) std::abort();
    return 0;
}
