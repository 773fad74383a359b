#pragma once
// What a game gives the hall's revive buttons (its catalogue entry's `revive`): how to continue a
// lost run, its message-box object, and the few ways its buttons differ from the common ones.
#include <functional>

namespace engine {
class GameObject;
}

namespace MiniGamesHall {

// Whether the coin button turns clickable each time it is shown.
enum class CoinClickable {
    Untouched,       // left as the scene made it
    Always,          // clickable; a short balance gets the lack-of-coins notice at confirmation
    WhenAffordable,  // clickable only while the balance covers the price
};

struct ReviveEntry {
    // Continues the lost run in place (the video revive's reward; the coin revive doubles the
    // price multiplier first).
    std::function<void()> revive;
    // When given and false, nothing revives and the multiplier stays (checked by both buttons;
    // the game logs why).
    std::function<bool()> canRevive;
    // The scene's message-box object (its root manager's `tipUI`): the coin button shows it with
    // the offer and hides it after a paid revive.
    std::function<engine::GameObject*()> tipUI;
    CoinClickable coinClickable = CoinClickable::Untouched;
    // The video button asks for an interstitial advert each time it is shown.
    bool interstitialOnShow = true;
    // The video button turns unclickable and hides its "ad loading" image each time it is shown
    // (the game's play-again panel frees it again).
    bool videoLockedOnShow = false;
    // Both buttons hide the lost-game panel after the revive action.
    bool hidePanel = false;
};

}  // namespace MiniGamesHall
