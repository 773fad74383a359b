#include "games/arena_snake/Seams.h"

#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/RandomSource.h"

namespace Brevan::Kesmiro {

namespace {
// The built-in looks until the skin shop exists: bright bodies with a light belt every other part.
const Skin kSkins[] = {
    {0, 0x7BD84E, 0xE8FFD2, 0xFFD23F}, {1, 0xFF7A59, 0xFFE1D6, 0xFFF1A8}, {2, 0x4FA3FF, 0xDCEBFF, 0xFFD23F},
    {3, 0xB57BFF, 0xF0E2FF, 0xFFE07A}, {4, 0xFFC93C, 0xFFF4CF, 0xFF7A59}, {5, 0x2ED3B7, 0xD5FFF7, 0xFFD23F},
    {6, 0xFF5C8A, 0xFFDCE6, 0xFFF1A8}, {7, 0xF2F2F2, 0x9AA5B8, 0xFFD23F},
};
}  // namespace

Skin SkinSource::selectedSkin() { return kSkins[0]; }

namespace look {
Skin SkinOf(int id) {
    const int n = static_cast<int>(sizeof(kSkins) / sizeof(kSkins[0]));
    return kSkins[id >= 0 && id < n ? id : 0];
}
}  // namespace look

Skin SkinSource::GetRandomSkin(RandomSource& random) {
    return kSkins[random.Range(0, static_cast<int>(sizeof(kSkins) / sizeof(kSkins[0])))];
}

const std::string& lan_36() {
    static const std::string name = "我是蛇群竞技场";
    return name;
}

}  // namespace Brevan::Kesmiro
