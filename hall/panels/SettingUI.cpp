#include "hall/panels/SettingUI.h"

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "core/language/LanguageDefine.h"
#include "core/helpers/MethodExtension.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"

using GameCore::EMessageType;
using MiniGamesHall::UIHall;
namespace ui = engine::ui;
using engine::Prefs;

void SettingUI::Awake() {
    buttonReturn_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Head/ButtonReturn");
    buttonLogin_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Content/ButtonLogin");
    textContent_ = MethodExtension::GetComponentByPath<ui::Text>(this, "Content/ButtonLogin/TextContent");
    if (buttonLogin_) {
        textCoin_ = MethodExtension::GetComponentByPath<ui::Text>(buttonLogin_.get(), "Content/TextCoin");
        imageCoin_ = MethodExtension::GetComponentByPath<ui::Image>(buttonLogin_.get(), "Content/ImageCoin");
        textName_ = buttonLogin_->GetComponentInChildren<ui::Text>(true);  // its first label
        textState_ = MethodExtension::GetComponentByPath<ui::Text>(buttonLogin_.get(), "Text");
        if (!textName_) DebugUtil::Error("SettingUI: the login button has no label");
    }

    if (DateInfo::Instance().CheckLoginGameDateTime()) {
        ReliveData::isLoginDaily = 0;
        Prefs::SetInt("Login", 0);
        Prefs::SetString("LoginGameDate", DateInfo::NowText());
    } else {
        ReliveData::isLoginDaily = DateInfo::ReadCounter("Login");
    }
    if (ReliveData::isLogin) {
        if (textName_) textName_->setText(ReliveData::playerName);
        ShowCoinPrompt(false);
    }

    engine::Handle<SettingUI> self(this);
    if (buttonReturn_) buttonReturn_->onClick.AddListener([self] { if (self) self->ButtonReturn_OnClick(); });
    if (buttonLogin_) buttonLogin_->onClick.AddListener([self] { if (self) self->ButtonLogin_OnClick(); });
    subs_.Listen(EMessageType::UpdateSettingUI, this, &SettingUI::UpdateSettingUI);
}

void SettingUI::OnEnable() {
    int isLogin = Prefs::GetInt("IsLogin", 0);
    std::string name = Prefs::GetString("PlayerName", "");
    if (Prefs::HasKey("PlayerName") && isLogin == 1 && !name.empty()) {
        ReliveData::isLogin = true;
        ReliveData::playerName = name;
        if (DateInfo::Instance().CheckLoginGameDateTime() && ReliveData::isLoginDaily == 0) GrantLoginBonus();
        GameMgr::AddWindow(gameObject());
    }
    UpdateSettingUI();
}

void SettingUI::GrantLoginBonus() {
    CoinSystem* coins = CoinSystem::instance();
    if (!coins) {
        DebugUtil::Error("SettingUI: no coin system in the hall, login bonus kept for later");
        return;
    }
    UIHall::ShowTipLayer();
    // Stored at once, like every other change of the balance.
    coins->AddCoin(kLoginBonus);
    EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    ShowCoinPrompt(false);
    ReliveData::isLoginDaily = 1;
    Prefs::SetInt("Login", 1);
    DelPositive ok = UIHall::HideTipLayer;
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Format(LanguageDefine::Get(LanguageKey::LoginToGetCoin), {std::to_string(kLoginBonus)}), ok);
}

void SettingUI::UpdateSettingUI() {
    if (ReliveData::isLogin) {
        ShowCoinPrompt(false);
        if (textName_) textName_->setText(ReliveData::playerName);
        if (textState_) textState_->setText(LanguageDefine::Get(LanguageKey::HasLogined));
        if (textContent_) textContent_->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UserName), {ReliveData::playerName}));
    } else {
        ShowCoinPrompt(true);
        if (textState_) textState_->setText(LanguageDefine::Get(LanguageKey::Landing));
        if (textContent_) textContent_->setText(LanguageDefine::Get(LanguageKey::LandingToGet));
    }
}

void SettingUI::ButtonLogin_OnClick() {
    if (!ReliveData::isLogin) return;
    UIHall::ShowTipLayer();
    engine::Handle<SettingUI> self(this);
    DelPositive logOut = [self] {
        if (self) self->LogOut();
    };
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Get(LanguageKey::QuitLanding), logOut, nullptr);
}

void SettingUI::LogOut() {
    ReliveData::isLogin = false;
    if (textName_) textName_->setText(LanguageDefine::Get(LanguageKey::LandingToGet));
    if (textState_) textState_->setText(LanguageDefine::Get(LanguageKey::Landing));
    ShowCoinPrompt(true);
    UIHall::HideTipLayer();
}

void SettingUI::ButtonReturn_OnClick() {
    gameObject()->SetActive(false);
    GameMgr::RemoveWindow(gameObject());
}

void SettingUI::ShowCoinPrompt(bool shown) {
    if (textCoin_) textCoin_->gameObject()->SetActive(shown);
    if (imageCoin_) imageCoin_->gameObject()->SetActive(shown);
}

void SettingUI::ShowFailure(const std::string& text) {
    UIHall::ShowTipLayer();
    DelPositive ok = UIHall::HideTipLayer;
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips), text, ok);
}

void SettingUI::OnGetFBMyInfoError(const std::string&) { ShowFailure(LanguageDefine::Get(LanguageKey::GetUserInfoFail)); }
void SettingUI::OnLoginFBFailed(bool, const std::string&) { ShowFailure(LanguageDefine::Get(LanguageKey::LoginFail)); }
