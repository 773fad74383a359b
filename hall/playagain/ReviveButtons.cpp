/*
 * Runs the coin and video revives of a lost-game panel. Both buttons look up their game's revive
 * entry by key at each use and end in RunRevive, which asks the game's permission, runs its action
 * and may hide the panel. The coin path goes from click to offer to Confirm, which checks the
 * balance again and pays before reviving. The video path hands its revive to the advert as a
 * callback and, in Update, gives up on a spinner that turns too long. ReliveData is shared by
 * both, but only the coin path raises its multiplier.
 */
#include "hall/playagain/ReviveButtons.h"

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"

using GameCore::EMessageType;

namespace MiniGamesHall {

namespace {
// The pointer leads into the catalogue's own entry, so nothing here frees it. An unknown key is
// logged and gives null, which callers must check.
const ReviveEntry* EntryOf(const std::string& game) {
    const GameEntry* e = GameCatalogue::Get().Find(game);
    if (!e) DebugUtil::Error("revive button: no game \"" + game + "\" in the catalogue");
    return e ? &e->revive : nullptr;
}

engine::ui::Button* OwnButton(engine::Component* c) {
    auto* b = c->gameObject()->GetComponent<engine::ui::Button>();
    if (!b) DebugUtil::Error("revive button: " + c->gameObject()->name + " carries no button");
    return b;
}

// Runs the game's revive action when it may; false when nothing revived.
bool RunRevive(const ReviveEntry* entry, bool doubling, engine::GameObject* panel) {
    // The refusal test comes before the doubling, so a game that says no keeps its present
    // multiplier. A missing canRevive counts as permission.
    if (!entry) return false;
    if (entry->canRevive && !entry->canRevive()) return false;
    if (doubling) ReliveData::DoubleReliveTime();
    if (entry->revive) entry->revive();
    // Hidden last, after the game's action has run with the panel still as it was.
    if (entry->hidePanel && panel) panel->SetActive(false);
    return true;
}
}  // namespace

int ReviveCoinPrice() { return ReliveData::RevivePrice(); }

// ---------------------------------------------------------------- coins

const ReviveEntry* ReliveButton::Entry() const { return EntryOf(game); }

void ReliveButton::Awake() {
    buttonRelive = OwnButton(this);
    // The listener holds a handle rather than a bare `this`, so a click that arrives after the
    // component is gone does nothing.
    engine::Handle<ReliveButton> self(this);
    if (buttonRelive) buttonRelive->onClick.AddListener([self] {
        if (self) self->ButtonRelive_OnClick();
    });
}

void ReliveButton::OnEnable() { CheckCoin(); }

void ReliveButton::CheckCoin() {
    const int price = ReviveCoinPrice();
    const int balance = CoinEntity::Instance().coin;
    if (textContent)
        textContent->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {std::to_string(price)}));
    if (textCoins) textCoins->setText(std::to_string(balance));
    // The texts above are filled even when the game key is unknown; only the clickability needs
    // the entry. Untouched matches neither branch below and leaves the button alone. With
    // WhenAffordable and a price of 40, a balance of 40 enables the button and 39 disables it.
    const ReviveEntry* entry = Entry();
    if (!entry || !buttonRelive) return;
    if (entry->coinClickable == CoinClickable::Always) buttonRelive->setInteractable(true);
    else if (entry->coinClickable == CoinClickable::WhenAffordable) buttonRelive->setInteractable(balance >= price);
}

void ReliveButton::ButtonRelive_OnClick() {
    // The message box is activated before the ShowTip event goes out, so it is already showing
    // when the offer is sent. With a price of 40 and a balance of 95 the offer's figure reads
    // "40(95)". Nothing is paid here; the payment waits for the confirm callback.
    const ReviveEntry* entry = Entry();
    if (entry && entry->tipUI)
        if (engine::GameObject* tip = entry->tipUI()) tip->SetActive(true);
    // The price and the balance as they are at the click.
    std::string offer = std::to_string(ReviveCoinPrice()) + "(" + std::to_string(CoinEntity::Instance().coin) + ")";
    engine::Handle<ReliveButton> self(this);
    DelPositive confirm = [self] {
        if (self) self->Confirm();
    };
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {offer}), confirm,
                                  DelNegative{});
}

void ReliveButton::Confirm() {
    // Price and balance are read again, because either may have changed while the offer was open.
    // A shortage returns before any payment, revive or doubling.
    const int price = ReviveCoinPrice();
    if (CoinEntity::Instance().coin < price) {
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                      LanguageDefine::Get(LanguageKey::LackCoin), DelPositive{});
        return;
    }
    // Paid at the price read above, before Relive doubles the multiplier: at a multiplier of 1
    // this revive costs 20 and the next one 40.
    CoinSystem::SubCoin(price);
    // The message box stays open when it has an OK action: hiding the game's box is what closes it.
    const ReviveEntry* entry = Entry();
    if (entry && entry->tipUI)
        if (engine::GameObject* tip = entry->tipUI()) tip->SetActive(false);
    Relive();
}

void ReliveButton::Relive() { RunRevive(Entry(), true, uiPlayAgainPanel.get()); }

// ---------------------------------------------------------------- video

const ReviveEntry* FreeReviveButton::Entry() const { return EntryOf(game); }

void FreeReviveButton::Awake() {
    buttonFreeRevive = OwnButton(this);
    engine::Handle<FreeReviveButton> self(this);
    if (buttonFreeRevive) {
        buttonFreeRevive->onClick.AddListener([self] {
            if (self) self->ButtonFreeRevive_OnClick();
        });
        // Made clickable once here; OnEnable can lock it again on each show.
        buttonFreeRevive->setInteractable(true);
    }
}

void FreeReviveButton::OnEnable() {
    const ReviveEntry* entry = Entry();
    if (!entry) return;
    if (entry->interstitialOnShow)
        if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowInterstitial();
    if (entry->videoLockedOnShow) {
        if (buttonFreeRevive) buttonFreeRevive->setInteractable(false);
        if (imageLoadAd) imageLoadAd->SetActive(false);
    }
}

// Time is counted only in frames where the spinner is active. Below the limit the image turns, by
// 3.6 degrees in a frame of 0.02 s. The frame that reaches the limit shows the notice and locks
// the button.
void FreeReviveButton::Update() {
    if (!imageLoading || !imageLoading->activeSelf()) return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (time < ReliveData::loadAdLimitTime) {
        imageLoading->transform()->Rotate({0, 0, -180 * dt});  // half a turn a second, clockwise
        return;
    }
    if (textContent) textContent->setText(LanguageDefine::Get(LanguageKey::NoVideo));
    // Zeroed so that the next spinner gets the full wait. Hiding the image then makes the
    // following frames return at the top, so the give-up runs once per spin.
    time = 0;
    imageLoading->SetActive(false);
    if (buttonFreeRevive) buttonFreeRevive->setInteractable(false);
}

void FreeReviveButton::ButtonFreeRevive_OnClick() {
    auto* ads = Pellix::Ads::AdsManager::Instance();
    if (!ads) return;
    engine::Handle<FreeReviveButton> self(this);
    // The revive happens in the callback, not at the click, and the handle drops it if this button
    // has gone by the time the video ends.
    ads->ShowVideo([self] {
        if (self) self->Relive();
    }, engine::Handle<engine::Object>(this));
}

void FreeReviveButton::Relive() { RunRevive(Entry(), false, uiPlayAgainPanel.get()); }

}  // namespace MiniGamesHall
