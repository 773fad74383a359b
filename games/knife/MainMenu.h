#pragma once
// The knife home ("KnifeHome"): the chosen knife, the apple gift every eight hours, the sound
// switch, and the ways to play, to the shop and back to the hall.
#include <cstdint>
#include <memory>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/knife/GameManager.h"

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace Knife {

class MainMenu : public engine::Component {
public:
    static MainMenu* intance() { return intance_.get(); }

    engine::Handle<engine::ui::Button> giftButton;
    engine::Handle<engine::ui::Text> giftLable;
    engine::Handle<engine::ui::CanvasGroup> giftLableCanvasGroup;
    engine::Handle<engine::GameObject> giftBlackScreen;
    std::string giftParticle = "Knife/GiftParticle";
    engine::Handle<engine::ui::Image> selectedKnifeImage;
    std::shared_ptr<engine::AudioClip> giftSfx;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means muted
    int32_t timeForNextGift = GameManager::kGiftWaitMinutes;  // minutes between two gifts
    int32_t minGiftApple = 40;
    int32_t maxGiftApple = 70;                       // one more than the largest gift

    void OnPlayClick();
    void OpenShopUI();
    void OnBackHomeBtnClick();
    void OnGiftClick() {}
    void updateGiftStatus();
    void HideGiftParticle();
    // The gift claim, run on the next frame.
    void OnLoadAdFinished();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Claim();
    static inline engine::Handle<MainMenu> intance_;
    Subscriptions subs_;
};

}  // namespace Knife
