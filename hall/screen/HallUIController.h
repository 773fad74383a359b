#pragma once
// The hall's game list: the catalogue's game buttons keyed by game, the coin label, the lock
// overlays (all cleared: every game opens from the start), and the coin system it adds to the hall.
#include <map>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "core/messages/Subscription.h"
#include "hall/economy/EGameId.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HallUIController : public engine::Component {
public:
    engine::Handle<engine::ui::Text> textCoin;  // set by the scene
    engine::Handle<engine::ui::Button> buttonStore;
    std::map<EGameId, engine::Handle<engine::ui::Button>> dicGameButton;

    // The balance into the coin label.
    void InitCoin();
    // That game's button drawn unlocked: full colour, no lock overlay.
    void UnLockedGame(EGameId eGameId);
    void UnLockAllGame();

    void Awake() override;
    void OnEnable() override;

private:
    Subscriptions subs_;  // the bus listeners, gone with the hall
};
