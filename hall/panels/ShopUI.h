#pragma once
// The free-coin shop: a rewarded video pays 20 coins up to 5 times a day; a share pays 10 up to
// 5 times a day once a share service calls the share entries. Counts live in ReliveData and in
// "LookAdCount" / "ShareCount", with their days in "LookAdDate" / "ShareGameDate".
#include <string>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ShopUI : public engine::Component {
public:
    static constexpr int kVideoCoins = 20;
    static constexpr int kShareCoins = 10;
    static constexpr int kDailyLimit = 5;

    void Awake() override;
    void OnEnable() override;
    // Texts again once every Awake of the hall has run: the hall sets the language in its own.
    void Start() override;
    void OnDisable() override;

    void InitShopCoin(int coin);
    void InitLookAdCount(int count);
    void InitShareCount(int count);
    void ButtonReturn_OnClick();
    void ButtonAddCoin_OnClick();
    // Hand-off entry for an advert listener; nothing calls it yet.
    void OnLoadAdFinished();
    // Entries for a social-network share and login service.
    void OnFBShareLinkSuccess(const std::string& postId);
    void OnFBShareLinkFailed(bool isCancel, const std::string& errorInfo);
    void OnLoginFBFailed(bool isCancel, const std::string& errorInfo);
    void OnGetFBMyInfoError(const std::string& resultStr);

    engine::ui::Button* buttonAddCoin() const { return buttonAddCoin_.get(); }
    engine::ui::Button* buttonShare() const { return buttonShare_.get(); }
    engine::ui::Button* buttonReturn() const { return buttonReturn_.get(); }
    engine::ui::Text* textLookAdCount() const { return textLookAdCount_.get(); }
    engine::ui::Text* textShareCount() const { return textShareCount_.get(); }
    engine::ui::Text* textCoin() const { return textCoin_.get(); }

private:
    void InitDataOnWake();
    void VideoReward();
    void SetVideoLabel();
    void FlyCoins(engine::ui::Button* from);
    void ShowFailure(const std::string& text);

    engine::Handle<engine::ui::Image> addCoin_imageCoin_, imageLoading_, imageLoadAd_;
    engine::Handle<engine::ui::Text> textLookAdCount_, textShareCount_, textCoin_;
    engine::Handle<engine::ui::Button> buttonAddCoin_, buttonReturn_, buttonShare_;
    float time_ = 0;
    Subscriptions subs_;  // the bus listeners, gone with the panel
};
