#pragma once
// The knife game's scenes ("KnifeHome", "KnifeGame") and object templates ("Knife/...").
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Registry;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace Knife {

class KnifeScene {
public:
    static void Register(engine::Registry& r);
    static void BuildGame();
    static void BuildHome();
    // The apples that fly out when the gift is claimed ("Knife/GiftParticle").
    static engine::GameObject* BuildGiftBurst();
    // Template paths: the normal targets in stage order, the bosses, the knife skins in shop order.
    static std::vector<std::string> TargetTemplates();
    static std::vector<std::string> BossTemplates();
    static std::vector<std::string> KnifeTemplates();
    // Puts the game's process-wide values back to how the program starts (tests).
    static void ResetStatics();
};

}  // namespace Knife
