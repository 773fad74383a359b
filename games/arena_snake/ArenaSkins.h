#pragma once
// The arena's skins: the default look, the premium list (bought with arena coins; the last three
// are won by watching rewarded videos) and the veteran list (one unlocked every five XP levels).
// A skin's four pictures are drawn from its colours, so a skin is a few colours and a pattern.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevan::Kesmiro {

enum class SkinType { premium = 0, veteran = 1 };
// Which of a shop cell's three video buttons offers a video-reward skin.
enum class SocialMedias { youtube = 0, twitter = 1, facebook = 2 };
// How the body parts take the two body colours: every other part, every third part, or a blend
// from the body colour at the neck to the tail colour.
enum class SkinPattern : uint8_t { Belt, Bands, Fade };

struct Skin {
    int id = 0;  // its look: 0 the default, then the premium skins, then the veteran skins
    uint32_t Kafa = 0x7BD84E;    // head (0xRRGGBB)
    uint32_t Govde = 0x7BD84E;   // body
    uint32_t belt = 0xE8FFD2;    // the body's second colour
    uint32_t Boynuz = 0xFFD23F;  // both horns
    uint32_t Kuyruk = 0xE8FFD2;  // tail
    SkinPattern pattern = SkinPattern::Belt;
    bool isSocialReward = false;
    SocialMedias socialMedia = SocialMedias::youtube;
};

namespace skins {
inline constexpr size_t kPremiumCount = 15;
inline constexpr size_t kVeteranCount = 20;
const Skin& Default();
const std::vector<Skin>& Premium();
const std::vector<Skin>& Veteran();
// The skin of a look id; the default for an id no skin has.
const Skin& Look(int id);
}  // namespace skins

}  // namespace Brevan::Kesmiro
