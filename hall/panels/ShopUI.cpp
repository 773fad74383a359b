#include "hall/panels/ShopUI.h"

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "core/language/LanguageDefine.h"
#include "core/helpers/MethodExtension.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/CoinsEffect.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"

using GameCore::EMessageType;
using MiniGamesHall::UIHall;
namespace ui = engine::ui;
using engine::Prefs;

namespace {
void SetShown(ui::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void ShopUI::Awake() {
    buttonAddCoin_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Content/ButtonAddCoin");
    buttonReturn_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Head/ButtonReturn");
    buttonShare_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Content/ButtonShare");
    textCoin_ = MethodExtension::GetComponentByPath<ui::Text>(this, "Head/ImageCoin/TextCoin");
    if (buttonAddCoin_) {
        addCoin_imageCoin_ = MethodExtension::GetComponentByPath<ui::Image>(buttonAddCoin_.get(), "ImageCoin");
        textLookAdCount_ = MethodExtension::GetComponentByPath<ui::Text>(buttonAddCoin_.get(), "TextLookAdCount");
        imageLoading_ = MethodExtension::GetComponentByPath<ui::Image>(buttonAddCoin_.get(), "ImageLoading");
        imageLoadAd_ = MethodExtension::GetComponentByPath<ui::Image>(buttonAddCoin_.get(), "ImageLoadAd");
    }
    if (buttonShare_) textShareCount_ = MethodExtension::GetComponentByPath<ui::Text>(buttonShare_.get(), "TextShareCount");

    InitDataOnWake();

    engine::Handle<ShopUI> self(this);
    if (buttonReturn_) buttonReturn_->onClick.AddListener([self] { if (self) self->ButtonReturn_OnClick(); });
    if (buttonAddCoin_) buttonAddCoin_->onClick.AddListener([self] { if (self) self->ButtonAddCoin_OnClick(); });
    subs_.Listen(EMessageType::InitShopCoin, this, &ShopUI::InitShopCoin);
    subs_.Listen(EMessageType::InitLookAdCount, this, &ShopUI::InitLookAdCount);
    subs_.Listen(EMessageType::InitShareCount, this, &ShopUI::InitShareCount);
}

void ShopUI::InitDataOnWake() {
    // DateInfo keeps what it loaded, so each count is looked at once per app run.
    DateInfo& date = DateInfo::Instance();
    if (!date.lookAdDate) {
        if (date.CheckLookAdDateTime()) {
            ReliveData::lookAdCount = 0;
            Prefs::SetInt("LookAdCount", 0);
        } else {
            ReliveData::lookAdCount = DateInfo::ReadCounter("LookAdCount");
        }
        Prefs::SetString("LookAdDate", DateInfo::NowText());
    }
    if (!date.shareGameDate) {
        if (date.CheckShareGameDateTime()) {
            ReliveData::shareCount = 0;
            Prefs::SetInt("ShareCount", 0);
        } else {
            ReliveData::shareCount = DateInfo::ReadCounter("ShareCount");
        }
        Prefs::SetString("ShareGameDate", DateInfo::NowText());
    }
}

void ShopUI::OnEnable() {
    EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, CoinEntity::Instance().coin);
    EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    EventDispatcher::TriggerEvent(EMessageType::InitLookAdCount, ReliveData::lookAdCount);
    EventDispatcher::TriggerEvent(EMessageType::InitShareCount, ReliveData::shareCount);
    SetShown(addCoin_imageCoin_.get(), true);
    SetVideoLabel();
    if (buttonAddCoin_)
        if (auto* img = buttonAddCoin_->GetComponent<ui::Image>()) img->material = ui::UiMaterial::Default;
    time_ = 0;
    bool more = ReliveData::lookAdCount < kDailyLimit;
    SetShown(imageLoading_.get(), more);
    if (buttonAddCoin_) buttonAddCoin_->setEnabled(more);
    Pellix::Ads::AdsManager::Instance()->ShowBanner();
}

void ShopUI::Start() {
    SetVideoLabel();
    InitLookAdCount(ReliveData::lookAdCount);
    InitShareCount(ReliveData::shareCount);
}

void ShopUI::OnDisable() {
    EventDispatcher::TriggerEvent(EMessageType::InitLookAdCount, ReliveData::lookAdCount);
    EventDispatcher::TriggerEvent(EMessageType::InitShareCount, ReliveData::shareCount);
}

void ShopUI::InitShopCoin(int coin) {
    if (textCoin_) textCoin_->setText(std::to_string(coin));
}

void ShopUI::InitLookAdCount(int count) {
    if (textLookAdCount_) textLookAdCount_->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::TodayGetCount), {std::to_string(count)}));
    if (!buttonAddCoin_) return;
    if (count < kDailyLimit) {
        buttonAddCoin_->setInteractable(true);
    } else {
        buttonAddCoin_->setInteractable(false);
        SetShown(imageLoading_.get(), false);
        if (auto* img = buttonAddCoin_->GetComponent<ui::Image>()) img->material = ui::UiMaterial::Default;
    }
}

void ShopUI::InitShareCount(int count) {
    if (textShareCount_) textShareCount_->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::TodayGetCount), {std::to_string(count)}));
    if (buttonShare_) buttonShare_->setInteractable(count < kDailyLimit);
}

void ShopUI::ButtonReturn_OnClick() { gameObject()->SetActive(false); }

void ShopUI::ButtonAddCoin_OnClick() {
    engine::Handle<ShopUI> self(this);
    Pellix::Ads::AdsManager::Instance()->ShowVideo(
        [self] {
            if (self) self->VideoReward();
        },
        engine::Handle<engine::Object>(this));
}

void ShopUI::OnLoadAdFinished() {
    LoadAdsFinished* handOff = LoadAdsFinished::instance();
    if (!handOff) {
        DebugUtil::Error("ShopUI: no advert hand-off");
        return;
    }
    engine::Handle<ShopUI> self(this);
    handOff->InitAd([self] {
        if (!self) return;
        self->VideoReward();
        if (self->imageLoading_) self->imageLoading_->transform()->setLocalEulerAngles({0, 0, 0});
        if (ReliveData::lookAdCount <= 4) {
            SetShown(self->imageLoadAd_.get(), true);
            SetShown(self->imageLoading_.get(), true);
        }
    });
}

void ShopUI::SetVideoLabel() {
    if (!buttonAddCoin_) return;
    if (auto* label = buttonAddCoin_->GetComponentInChildren<ui::Text>(true))
        label->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::LookAdsGet), {std::to_string(kVideoCoins)}));
}

void ShopUI::FlyCoins(ui::Button* from) {
    auto landed = [] {
        EventDispatcher::TriggerEvent(EMessageType::InitShopCoin, CoinEntity::Instance().coin);
        EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    };
    if (UIHall::coinEffect) UIHall::coinEffect->SetActive(true);
    if (CoinsEffect* effect = CoinsEffect::instance.get())
        effect->Play(from ? from->gameObject() : nullptr, UIHall::imageCoin.get(), landed);
    else landed();
}

void ShopUI::VideoReward() {
    CoinSystem* coins = CoinSystem::instance();
    if (!coins) {
        DebugUtil::Error("ShopUI: no coin system in the hall, video reward not paid");
        return;
    }
    coins->AddCoin(kVideoCoins);
    ReliveData::lookAdCount += 1;
    Prefs::SetInt("LookAdCount", ReliveData::lookAdCount);
    FlyCoins(buttonAddCoin_.get());
    EventDispatcher::TriggerEvent(EMessageType::InitLookAdCount, ReliveData::lookAdCount);
    SetVideoLabel();
    time_ = 0;
    SetShown(imageLoadAd_.get(), false);
    SetShown(imageLoading_.get(), false);
}

void ShopUI::OnFBShareLinkSuccess(const std::string&) {
    CoinSystem* coins = CoinSystem::instance();
    if (!coins) {
        DebugUtil::Error("ShopUI: no coin system in the hall, share reward not paid");
        return;
    }
    coins->AddCoin(kShareCoins);
    ReliveData::shareCount += 1;
    Prefs::SetInt("ShareCount", ReliveData::shareCount);
    FlyCoins(buttonShare_.get());
    EventDispatcher::TriggerEvent(EMessageType::InitShareCount, ReliveData::shareCount);
}

void ShopUI::ShowFailure(const std::string& text) {
    UIHall::ShowTipLayer();
    DelPositive ok = UIHall::HideTipLayer;
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips), text, ok);
}

void ShopUI::OnFBShareLinkFailed(bool, const std::string&) { ShowFailure(LanguageDefine::Get(LanguageKey::ShareFail)); }
void ShopUI::OnLoginFBFailed(bool, const std::string&) { ShowFailure(LanguageDefine::Get(LanguageKey::LoginFail)); }
void ShopUI::OnGetFBMyInfoError(const std::string&) { ShowFailure(LanguageDefine::Get(LanguageKey::GetUserInfoFail)); }
