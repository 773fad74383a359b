#pragma once
// The hall's two revive buttons for a game's lost-game panel: one continues the run for coins,
// the other after a rewarded video. Everything common lives here (the price 20 x
// ReliveData::reliveTime, doubling after each paid revive; the offer through the message box,
// the lack-of-coins notice, the payment; the video request with an interstitial on show; the
// spinner that gives up with "No Video" after ReliveData::loadAdLimitTime seconds). What is the
// game's own comes from its catalogue entry's `revive` (ReviveEntry.h), found by the game key.
//
// Using them in a game:
//   1. In the game's Register, fill the entry's revive:
//          e.revive.revive = [] { if (auto* g = GameManager::Instance()) g->OnReliveButton(); };
//          e.revive.tipUI = [] { auto* g = GameManager::Instance(); return g ? g->tipUI.get() : nullptr; };
//          e.revive.hidePanel = true;
//   2. In the game folder, name the pair after the game (see games/tower/ReviveButtons.h):
//          class Tower_ButtonRelive : public MiniGamesHall::ReliveButton {
//          public: Tower_ButtonRelive() { game = "tower"; } };
//   3. In the scene builder of the lost-game panel (or between World::BeginBuild and EndBuild): add
//      each component to the object that carries its engine::ui::Button and set its references
//      (texts, the panel, the spinner image); the buttons bind their own click in Awake. Each
//      time the panel object is shown the buttons refresh the price and ask for the interstitial.
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "hall/playagain/ReviveEntry.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace MiniGamesHall {

// The price of the next coin revive, 20 x the multiplier, saturating at the largest 32-bit value.
int ReviveCoinPrice();

// The coin revive ("<game>_ButtonRelive").
class ReliveButton : public engine::Component {
public:
    std::string game;  // catalogue key of the game
    engine::Handle<engine::ui::Text> textContent;  // "Revive" with the price
    engine::Handle<engine::ui::Text> textCoins;    // the balance
    engine::Handle<engine::GameObject> uiPlayAgainPanel;
    engine::Handle<engine::ui::Button> buttonRelive;  // its own button, taken at creation

    // Price and balance into the texts; clickability as the game wants it. Runs on every show.
    void CheckCoin();
    // The offer: the game's message box asks to pay the price (balance in brackets).
    void ButtonRelive_OnClick();
    // The offer's OK: the lack-of-coins notice, or pay, hide the message box and revive.
    void Confirm();
    // Doubles the multiplier, then the game's revive action.
    void Relive();

    void Awake() override;
    void OnEnable() override;

protected:
    const ReviveEntry* Entry() const;
};

// The video revive ("<game>_ButtonFreeRevive").
class FreeReviveButton : public engine::Component {
public:
    std::string game;  // catalogue key of the game
    engine::Handle<engine::ui::Text> textContent;      // "No Video" when the spinner gives up
    engine::Handle<engine::GameObject> imageLoading;   // the spinner; the scene shows it
    engine::Handle<engine::GameObject> imageLoadAd;    // shown while an advert loads
    engine::Handle<engine::GameObject> uiPlayAgainPanel;
    engine::Handle<engine::ui::Button> buttonFreeRevive;  // its own button, taken at creation
    float time = 0;  // seconds the spinner has turned

    // Asks for a rewarded video whose reward is Relive().
    void ButtonFreeRevive_OnClick();
    // The game's revive action; the multiplier stays.
    void Relive();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    const ReviveEntry* Entry() const;
};

}  // namespace MiniGamesHall
