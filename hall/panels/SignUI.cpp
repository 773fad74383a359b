/*
 * Shows the current week of sign-ins and passes button presses on to SignSystem. Awake collects
 * the widgets and listeners, OnEnable redraws the state for the day, and a finished sign-in comes
 * back through the InitSignUI message, which redraws it again. The count and the day check are
 * read from DateInfo rather than kept here, so the panel follows whatever SignSystem last stored.
 */
#include "hall/panels/SignUI.h"

#include <string>

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "core/language/LanguageDefine.h"
#include "core/helpers/MethodExtension.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hall/economy/DateInfo.h"
#include "hall/panels/SignSystem.h"
#include "hall/screen/UIHall.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"

using GameCore::EMessageType;
using MiniGamesHall::UIHall;
namespace ui = engine::ui;

namespace {
void SetShown(ui::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
void SetInteractable(ui::Button* button, bool on) {
    if (button) button->setInteractable(on);
}
}  // namespace

void SignUI::Awake() {
    // Child order gives the day: the first toggle found is day 1. A wrong number is only reported,
    // since the loops below stop at the toggles that exist.
    if (engine::Transform* group = transform()->Find("Panel/ToggleGroup")) {
        for (engine::Transform* child : group->children())
            if (auto* t = child->gameObject()->GetComponent<ui::Toggle>()) toggles_.emplace_back(t);
        if (toggles_.size() != 7) DebugUtil::Error("SignUI: " + std::to_string(toggles_.size()) + " day toggles, 7 expected");
    } else {
        DebugUtil::Error("SignUI: no Panel/ToggleGroup");
    }
    textSignBtn_ = MethodExtension::GetComponentByPath<ui::Text>(this, "Panel/ButtonSign/TextSignBtn");
    buttonSign_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonSign");
    buttonVideoSign_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonVideoSign");
    if (buttonVideoSign_) {
        textVideoSignBtn_ = MethodExtension::GetComponentByPath<ui::Text>(buttonVideoSign_.get(), "TextVideoSignBtn");
        imageLoading_ = MethodExtension::GetComponentByPath<ui::Image>(buttonVideoSign_.get(), "ImageLoading");
        imageLoadAd_ = MethodExtension::GetComponentByPath<ui::Image>(buttonVideoSign_.get(), "ImageLoadAd");
    }
    buttonClose_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonClose");

    // Cleared without notifying, so toggle listeners do not take the reset for a change; OnEnable
    // then ticks the signed days.
    for (auto& t : toggles_) t->SetIsOnWithoutNotify(false);
    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the
    // panel is destroyed does nothing.
    engine::Handle<SignUI> self(this);
    if (buttonSign_) buttonSign_->onClick.AddListener([self] { if (self) self->OnSignClick(); });
    if (buttonVideoSign_) buttonVideoSign_->onClick.AddListener([self] { if (self) self->OnVideoSignClick(); });
    if (buttonClose_) buttonClose_->onClick.AddListener([self] { if (self) self->OnCloseClick(); });
    subs_.Listen(EMessageType::InitSignUI, this, &SignUI::InitSignedUI);
}

void SignUI::OnEnable() {
    DateInfo& date = DateInfo::Instance();
    bool newDay = date.CheckDateTime();
    if (newDay) {
        SetShown(imageLoadAd_.get(), true);
        SetShown(imageLoading_.get(), true);
        SetInteractable(buttonVideoSign_.get(), true);
    }
    if (buttonVideoSign_)
        if (auto* img = buttonVideoSign_->GetComponent<ui::Image>()) img->material = ui::UiMaterial::Default;
    ShowSignState(newDay);

    // A count of 10 ticks the first three toggles. A count of 7 ticks the whole row for the rest
    // of that day and clears it on the next, when a new week begins.
    int count = date.signedCount;
    int c = count % 7;
    if (count > 0 && c > 0) SetToggles(c, true);
    else if (count > 0 && c == 0) SetToggles(7, !newDay);
    ShowPrizes();
    GameMgr::AddWindow(gameObject());
}

void SignUI::Start() {
    ShowSignState(DateInfo::Instance().CheckDateTime());
    ShowPrizes();
}

void SignUI::Update() {
    if (imageLoadAd_ && imageLoadAd_->gameObject()->activeSelf()) SetShown(imageLoadAd_.get(), false);
    if (buttonVideoSign_ && !buttonVideoSign_->interactable()) buttonVideoSign_->setInteractable(true);
}

// Runs just after a sign-in, so a multiple of 7 means a week completed now and ticks the full row:
// 14 ticks seven, 15 ticks the first. It only adds ticks; clearing an old week is left to
// OnEnable.
void SignUI::InitSignedUI(int signedCount) {
    ShowSignState(DateInfo::Instance().CheckDateTime());
    int c = signedCount % 7;
    if (c > 0) SetToggles(c, true);
    else if (signedCount > 0) SetToggles(7, true);
    ShowPrizes();
}

// Both buttons follow one flag because the normal and the video sign use up the same day.
void SignUI::ShowSignState(bool canSign) {
    if (textSignBtn_) textSignBtn_->setText(LanguageDefine::Get(canSign ? LanguageKey::CommonSign : LanguageKey::HasSigned));
    if (textVideoSignBtn_) textVideoSignBtn_->setText(LanguageDefine::Get(canSign ? LanguageKey::VideoSign : LanguageKey::HasSigned));
    SetInteractable(buttonSign_.get(), canSign);
    SetInteractable(buttonVideoSign_.get(), canSign);
    SetShown(imageLoading_.get(), canSign);
    SetShown(imageLoadAd_.get(), canSign);
}

// Toggles from `count` onward keep their state, and unlike the reset in Awake this notifies
// listeners.
void SignUI::SetToggles(int count, bool on) {
    for (int i = 0; i < count && i < static_cast<int>(toggles_.size()); ++i)
        if (toggles_[i]) toggles_[i]->setIsOn(on);
}

void SignUI::ShowPrizes() {
    // The toggles show one week: the one being signed, or the one just completed today.
    DateInfo& date = DateInfo::Instance();
    int count = date.signedCount;
    // With 10 signed the week starts after 7 and the toggles show days 8 to 14. With 7 signed
    // today the start steps back from 7 to 0, keeping days 1 to 7 in view until the next day
    // opens.
    int weekStart = count - count % 7;
    if (count > 0 && count % 7 == 0 && !date.CheckDateTime()) weekStart -= 7;
    for (size_t i = 0; i < toggles_.size(); ++i) {
        ui::Toggle* t = toggles_[i].get();
        if (!t) continue;
        // Asked without the video doubling, so the labels give the normal sign's amount.
        SignPrize prize = SignSystem::Prize(weekStart + static_cast<int>(i) + 1, false);
        engine::Transform* day = t->transform();
        if (auto* coin = day->Find("ImageCoin")) coin->gameObject()->SetActive(!prize.opensGame());
        if (auto* gift = day->Find("ImageGift")) gift->gameObject()->SetActive(prize.opensGame());
        if (auto* label = MethodExtension::GetComponentByPath<ui::Text>(day, "TextPrize"))
            label->setText(prize.opensGame() ? LanguageDefine::Get(prize.title) : std::to_string(prize.coins));
    }
}

void SignUI::OnSignClick() {
    if (!DateInfo::Instance().CheckDateTime()) return;
    if (SignSystem* sign = SignSystem::instance())
        sign->Signed(buttonSign_ ? buttonSign_->gameObject() : nullptr, UIHall::imageCoin.get());
    else DebugUtil::Error("SignUI: no sign-in system");
}

void SignUI::OnVideoSignClick() {
    // Checked before the advert so that no video is watched for a day already signed. Sign checks
    // again when the reward arrives, so a normal sign-in made meanwhile is not paid twice.
    if (!DateInfo::Instance().CheckDateTime()) return;
    // The reward needs just the button as the coins' starting point, so it holds that handle and
    // not the panel; if the button is gone, a null origin is passed.
    engine::Handle<ui::Button> from = buttonVideoSign_;
    Pellix::Ads::AdsManager::Instance()->ShowVideo(
        [from] {
            if (SignSystem* sign = SignSystem::instance())
                sign->VideoSigned(from ? from->gameObject() : nullptr, UIHall::imageCoin.get());
        },
        engine::Handle<engine::Object>(this));
}

// Undoes the AddWindow made in OnEnable; hiding the panel by another route leaves it registered
// with GameMgr.
void SignUI::OnCloseClick() {
    gameObject()->SetActive(false);
    GameMgr::RemoveWindow(gameObject());
}

void SignUI::OnLoadAdFinish() {
    LoadAdsFinished* handOff = LoadAdsFinished::instance();
    if (!handOff) {
        DebugUtil::Error("SignUI: no advert hand-off");
        return;
    }
    // Grants the same reward as the video click, but through the hand-off's InitAd; the day is
    // checked only inside Sign.
    engine::Handle<ui::Button> from = buttonVideoSign_;
    handOff->InitAd([from] {
        if (SignSystem* sign = SignSystem::instance())
            sign->VideoSigned(from ? from->gameObject() : nullptr, UIHall::imageCoin.get());
    });
}

void SignUI::OnNormalSign() {
    UIHall::ShowTipLayer();
}
