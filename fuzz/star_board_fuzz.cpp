// Arbitrary bytes as the star game's board file: the strict reader must never crash, and a
// board it accepts has 100 cells of -1 to 4 and reads back the same after a write.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/star/SaveStarScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto first = MiniGamesStar::ReadBoard(text, nullptr);
    if (!first) return 0;
    if (first->ArrStarsType.size() != 100) std::abort();
    for (int32_t c : first->ArrStarsType)
        if (c < -1 || c > 4) std::abort();
    nlohmann::ordered_json j = *first;
    auto second = MiniGamesStar::ReadBoard(j.dump(), nullptr);
    if (!second || second->ArrStarsType != first->ArrStarsType) std::abort();
    return 0;
}
