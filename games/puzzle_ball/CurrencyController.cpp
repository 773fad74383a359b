/*
 * Keeps the gem balance as a scrambled stored number and tells listeners when it moves. A credit
 * or debit reads the stored balance anew, saves the result through SetBalance and only then raises
 * its events, so a listener that reads the balance gets the new one. The events are static and
 * outlive a scene, so the label that listens to them unsubscribes when it is destroyed.
 */
#include "games/puzzle_ball/CurrencyController.h"

#include <climits>
#include <string>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/ScrambledPrefs.h"

namespace MiniGames::PuzzleBall {

int CurrencyController::GetBalance() {
    const int v = ScrambledPrefs::GetInt(CURRENCY, DEFAULT_CURRENCY);
    if (v < 0) {
        engine::LogWarning("puzzle ball: stored gem balance " + std::to_string(v) + " is below 0, reading 10");
        return DEFAULT_CURRENCY;
    }
    return v;
}

void CurrencyController::SetBalance(int value) {
    ScrambledPrefs::SetInt(CURRENCY, value);
    engine::Prefs::Save();
}

void CurrencyController::CreditBalance(int amount) {
    // The sum is taken in 64 bits and then clamped: 2147483640 plus 10 stores INT_MAX, and 10 plus
    // -15 stores 0.
    const long long sum = static_cast<long long>(GetBalance()) + amount;
    SetBalance(static_cast<int>(sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : sum));
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(amount);
}

bool CurrencyController::DebitBalance(int amount) {
    const int balance = GetBalance();
    if (balance < amount) return false;
    SetBalance(balance - amount);
    onBalanceChanged.Invoke();
    return true;
}

void CurrencyController::ResetForTests() {
    onBalanceChanged.RemoveAllListeners();
    onBallanceIncreased.RemoveAllListeners();
}

void CurrencyBallance::Start() {
    Show();
    engine::Handle<CurrencyBallance> self(this);
    listener_ = CurrencyController::onBalanceChanged.AddListener([self] {
        if (self) self->Show();
    });
}

void CurrencyBallance::OnDestroy() {
    // An id of 0 means Start never subscribed.
    if (listener_) CurrencyController::onBalanceChanged.RemoveListener(listener_);
    listener_ = 0;
}

void CurrencyBallance::Show() {
    if (auto* t = GetComponent<engine::ui::Text>()) t->setText(std::to_string(CurrencyController::GetBalance()));
}

}  // namespace MiniGames::PuzzleBall
