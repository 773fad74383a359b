#pragma once
// The knife game's pictures, painted at first use from distance fields (crisp edges, soft
// shadows) and kept on one persistent object: the two woods, the bosses, the knife skins, the
// apple. Sprites so that the game measures them the way it measures any picture.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Knife {

// The game's palette.
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x1E2236);
inline constexpr engine::Color kBackgroundBoss = engine::Color::Rgb(0x2A1A2E);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0xFF7A45);  // the hall card's colour
inline constexpr engine::Color kWood = engine::Color::Rgb(0xD9964F);
inline constexpr engine::Color kBlueWood = engine::Color::Rgb(0x5C8FD6);
inline constexpr engine::Color kApple = engine::Color::Rgb(0xFF4D4F);
inline constexpr engine::Color kPipLit = engine::Color::Rgb(0xFFC94A);
inline constexpr engine::Color kPipDim = engine::Color(1, 1, 1, 0.28f);
}  // namespace look

// One knife skin: its colours and shape.
struct KnifeSkin {
    engine::Color blade, edge, guard, handle;
    float bladeWidth;  // of the picture's width
    bool curved;       // a curved back (sabre) rather than a straight blade
};

// The boss targets: their picture and their name's term (category "Kettrin").
struct BossLook {
    const char* name;
    int kind;  // 0 orange, 1 cheese, 2 shield
};

class KnifeArt : public engine::Component {
public:
    // The live art, made on first use (a persistent object).
    static KnifeArt& Get();

    static const std::vector<KnifeSkin>& Skins();
    static const std::vector<BossLook>& Bosses();

    engine::render::Sprite wood, blueWood, apple;
    std::vector<engine::render::Sprite> knives, bosses;


private:
    void Paint();
    static inline engine::Handle<KnifeArt> live_;
};

}  // namespace Knife
