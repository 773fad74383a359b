#pragma once
// The daily sign-in panel: seven day toggles with their prizes under "Panel/ToggleGroup", the
// normal and the video sign buttons and a close button. The rules are SignSystem's.
#include <vector>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

class SignUI : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    // Texts again once every Awake of the hall has run: the hall sets the language in its own.
    void Start() override;
    void Update() override;

    // After a sign-in (the InitSignUI message).
    void InitSignedUI(int signedCount);
    // Bindings for an advert listener; nothing calls them yet.
    void OnLoadAdFinish();
    void OnNormalSign();
    void OnLoadAdFailed() {}

    const std::vector<engine::Handle<engine::ui::Toggle>>& toggles() const { return toggles_; }
    engine::ui::Button* buttonSign() const { return buttonSign_.get(); }
    engine::ui::Button* buttonVideoSign() const { return buttonVideoSign_.get(); }
    engine::ui::Button* buttonClose() const { return buttonClose_.get(); }
    engine::ui::Text* textSignBtn() const { return textSignBtn_.get(); }
    engine::ui::Text* textVideoSignBtn() const { return textVideoSignBtn_.get(); }

private:
    void OnSignClick();
    void OnVideoSignClick();
    void OnCloseClick();
    // Texts, interactivity and indicators for a day that can still be signed or not.
    void ShowSignState(bool canSign);
    // Each day's prize for the week the toggles show.
    void ShowPrizes();
    void SetToggles(int count, bool on);

    std::vector<engine::Handle<engine::ui::Toggle>> toggles_;
    engine::Handle<engine::ui::Text> textSignBtn_, textVideoSignBtn_;
    engine::Handle<engine::ui::Button> buttonSign_, buttonVideoSign_, buttonClose_;
    engine::Handle<engine::ui::Image> imageLoading_, imageLoadAd_;
    Subscriptions subs_;  // the bus listener, gone with the panel
};
