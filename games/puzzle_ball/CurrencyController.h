#pragma once
// The pipe puzzle's own currency, gems: a balance kept scrambled under "puzzleball_coins" (10 at
// the first start; a damaged or negative value reads as 10, logged), which only the level
// select's timed gift adds to, and the label that shows it.
#include <functional>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Event.h"

namespace MiniGames::PuzzleBall {

class CurrencyController {
public:
    static constexpr const char* CURRENCY = "puzzleball_coins";
    static constexpr int DEFAULT_CURRENCY = 10;

    static inline engine::ui::Event<> onBalanceChanged;
    static inline engine::ui::Event<int> onBallanceIncreased;

    static int GetBalance();
    // Stores the balance and writes the stored settings to disk at once.
    static void SetBalance(int value);
    static void CreditBalance(int amount);
    // False (nothing changes) when the balance is below the amount.
    static bool DebitBalance(int amount);
    // Drops every listener (tests).
    static void ResetForTests();
};

// A label showing the gem balance, again at each change.
class CurrencyBallance : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    int listener_ = 0;
};

}  // namespace MiniGames::PuzzleBall
