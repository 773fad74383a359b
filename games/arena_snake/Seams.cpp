#include "games/arena_snake/Seams.h"

#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/RandomSource.h"

namespace Brevan::Kesmiro {

Skin SkinSource::selectedSkin() { return skins::Default(); }

// The default look and the first seven premium ones.
Skin SkinSource::GetRandomSkin(RandomSource& random) { return skins::Look(random.Range(0, 8)); }

const std::string& lan_36() {
    static const std::string fallback = "我是蛇群竞技场";
    const std::string& name = ArenaText::lan(36)[0];
    return name.empty() ? fallback : name;
}

}  // namespace Brevan::Kesmiro
