/*
 * Builds three sets of skins, each on first use, and hands out references that stay valid for the
 * rest of the run. Ids run without gaps across the sets: 0 is the default, 1 to 15 are premium and
 * 16 to 35 veteran. Look turns an id back into a set and an index by subtracting the set's first
 * id, so each list must stay in id order and hold at least as many skins as its count in the
 * header.
 */
#include "games/arena_snake/ArenaSkins.h"

namespace Brevan::Kesmiro::skins {

namespace {
Skin Make(int id, uint32_t head, uint32_t body, uint32_t belt, uint32_t horn, uint32_t tail,
          SkinPattern pattern = SkinPattern::Belt) {
    Skin s;
    s.id = id;
    s.Kafa = head;
    s.Govde = body;
    s.belt = belt;
    s.Boynuz = horn;
    s.Kuyruk = tail;
    s.pattern = pattern;
    return s;
}

// Works on its own copy, so a Make result can be wrapped in place inside the premium list.
Skin Social(Skin s, SocialMedias m) {
    s.isSocialReward = true;
    s.socialMedia = m;
    return s;
}

// The id after the last premium one, 1 + 15 = 16; a larger premium count moves the veteran ids up
// with it.
constexpr int kFirstVeteran = 1 + static_cast<int>(kPremiumCount);
}  // namespace

const Skin& Default() {
    static const Skin s = Make(0, 0x7BD84E, 0x7BD84E, 0xE8FFD2, 0xFFD23F, 0xE8FFD2);
    return s;
}

const std::vector<Skin>& Premium() {
    using P = SkinPattern;
    // Premium skins 13 to 15 are won by videos: 13 after 15 videos, 14 after 10, 15 after 5.
    static const std::vector<Skin> list = {
        Make(1, 0xFF7A59, 0xFF7A59, 0xFFE1D6, 0xFFF1A8, 0xFFE1D6),
        Make(2, 0x4FA3FF, 0x4FA3FF, 0xDCEBFF, 0xFFD23F, 0xDCEBFF),
        Make(3, 0xB57BFF, 0xB57BFF, 0xF0E2FF, 0xFFE07A, 0xF0E2FF),
        Make(4, 0xFFC93C, 0xFFC93C, 0xFFF4CF, 0xFF7A59, 0xFFF4CF),
        Make(5, 0x2ED3B7, 0x2ED3B7, 0xD5FFF7, 0xFFD23F, 0xD5FFF7),
        Make(6, 0xFF5C8A, 0xFF5C8A, 0xFFDCE6, 0xFFF1A8, 0xFFDCE6),
        Make(7, 0xF2F2F2, 0xF2F2F2, 0x9AA5B8, 0xFFD23F, 0x9AA5B8),
        Make(8, 0x3A3F58, 0xFFB23E, 0x3A3F58, 0xFFE07A, 0x3A3F58, P::Bands),
        Make(9, 0x66E0FF, 0x66E0FF, 0x2F6BFF, 0xFFFFFF, 0x2F6BFF, P::Fade),
        Make(10, 0xFF4F4F, 0xFF4F4F, 0xFFFFFF, 0xFFD23F, 0xFFFFFF, P::Bands),
        Make(11, 0x8CF07A, 0x8CF07A, 0x1E7F5C, 0xFFF1A8, 0x1E7F5C, P::Fade),
        Make(12, 0xFFA24A, 0xFFA24A, 0x6B3FA0, 0xFFE07A, 0x6B3FA0, P::Bands),
        Social(Make(13, 0xFF6BD6, 0xFF6BD6, 0x6BD4FF, 0xFFFFFF, 0x6BD4FF, P::Fade), SocialMedias::twitter),
        Social(Make(14, 0xFFE14D, 0x2B2B2B, 0xFFE14D, 0xFFFFFF, 0xFFE14D, P::Bands), SocialMedias::facebook),
        Social(Make(15, 0xC0F5FF, 0xC0F5FF, 0xFF7AB8, 0xFFD23F, 0xFF7AB8, P::Fade), SocialMedias::youtube),
    };
    return list;
}

const std::vector<Skin>& Veteran() {
    using P = SkinPattern;
    // Brighter and bolder with every tier: bands first, then blends.
    static const std::vector<Skin> list = [] {
        // In each row the first colour paints head and body, the second both belt and tail, the
        // third the horns. The loop below reads kVeteranCount rows, so there must be at least that
        // many.
        const uint32_t colours[][3] = {
            {0x5EC26A, 0x2E6B3A, 0xFFF1A8}, {0x4A90E2, 0x1B3C73, 0xFFFFFF}, {0xE2574C, 0x7A1F1A, 0xFFD23F},
            {0xF5A623, 0x8B4A00, 0xFFF4CF}, {0x9B59B6, 0x3E1F4F, 0xFFE07A}, {0x1ABC9C, 0x0B4D40, 0xFFFFFF},
            {0xE84393, 0x5C1038, 0xFFF1A8}, {0x00CEC9, 0x005E5C, 0xFFD23F}, {0xFDCB6E, 0xD63031, 0xFFFFFF},
            {0x74B9FF, 0x6C5CE7, 0xFFF1A8}, {0x55EFC4, 0x00B894, 0xFFE07A}, {0xFF7675, 0xFAB1A0, 0xFFFFFF},
            {0xA29BFE, 0xFD79A8, 0xFFD23F}, {0xFFEAA7, 0xE17055, 0xFFFFFF}, {0x81ECEC, 0x0984E3, 0xFFF1A8},
            {0xFAB1A0, 0x6C5CE7, 0xFFD23F}, {0xFFFFFF, 0x2D3436, 0xFF7675}, {0xFFD32A, 0xFF3F34, 0xFFFFFF},
            {0x0FB9B1, 0x2C2C54, 0xFFD32A}, {0xF8EFBA, 0xB33771, 0xFFFFFF},
        };
        std::vector<Skin> out;
        for (size_t i = 0; i < kVeteranCount; ++i) {
            const auto& c = colours[i];
            // Index 0 becomes id 16 and index 19 id 35; ids 16 to 25 get bands, 26 to 35 a blend.
            out.push_back(Make(kFirstVeteran + static_cast<int>(i), c[0], c[0], c[1], c[2], c[1], i < 10 ? P::Bands : P::Fade));
        }
        return out;
    }();
    return list;
}

const Skin& Look(int id) {
    // Id 15 gives index 14, the last premium skin, while 16 falls through to veteran index 0.
    // Negative ids and those from 36 up reach the default.
    if (id >= 1 && id < kFirstVeteran) return Premium()[static_cast<size_t>(id - 1)];
    if (id >= kFirstVeteran && id < kFirstVeteran + static_cast<int>(kVeteranCount))
        return Veteran()[static_cast<size_t>(id - kFirstVeteran)];
    return Default();
}

}  // namespace Brevan::Kesmiro::skins
