/*
 * Drives a clock label and keeps a stored currency balance, two separate jobs. The clock's routine
 * redraws the label, waits a second and then steps timeValue, while Run and Stop begin and end it.
 * The balance is read from and written to Prefs on each call, with nothing cached here.
 */
#include "core/timers/TimerText.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

std::function<void()> CurrencyController::onBalanceChanged;
std::function<void(int32_t)> CurrencyController::onBallanceIncreased;

std::string TimerText::Format(int32_t seconds, bool showHour, bool showMinute, bool showSecond) {
    // Widened first so that negating the lowest int32_t does not overflow.
    int64_t s = seconds;
    bool negative = s < 0;
    if (negative) s = -s;
    // 90061 seconds are 25:01:01, shown as 01:01:01 once the day is dropped.
    int64_t hours = (s / 3600) % 24, minutes = (s / 60) % 60, secs = s % 60;
    std::string sign = negative ? "-" : "";
    if (showHour && showMinute && showSecond) return fmt::format("{}{:02}:{:02}:{:02}", sign, hours, minutes, secs);
    if (showHour && showMinute) return fmt::format("{}{:02}:{:02}", sign, hours, minutes);
    return fmt::format("{}{:02}:{:02}", sign, minutes, secs);
}

void TimerText::Start() {
    textUI = GetComponent<engine::ui::Text>();
    UpdateText();
    if (runOnStart) Run();
}

void TimerText::Run() {
    if (isRunning) return;
    if (timeValue > 0) {
        isRunning = true;
        clock_ = StartCoroutine(UpdateClockText());
    } else if (onCountDownComplete) {
        onCountDownComplete();
    }
}

engine::Routine TimerText::UpdateClockText() {
    while (isRunning) {
        // A countdown from 2 shows 2, 1 and 0 for a second each, and reports completion when the
        // second at 0 is over.
        UpdateText();
        co_await engine::WaitSeconds(1);
        if (!isRunning) break;
        if (countUp) {
            ++timeValue;
        } else if (timeValue != 0) {
            --timeValue;
        } else {
            isRunning = false;
            if (onCountDownComplete) onCountDownComplete();
        }
    }
}

void TimerText::Stop() {
    isRunning = false;
    // The routine goes too: a Run within the same second would otherwise tick twice.
    if (clock_) StopCoroutine(clock_);
    clock_ = {};
}

void TimerText::UpdateText() {
    if (textUI) textUI->setText(Format(timeValue, showHour, showMinute, showSecond));
}

void TimerText::SetTime(int32_t value) {
    timeValue = std::max(value, 0);
    UpdateText();
}

void TimerText::AddTime(int32_t value) {
    // The sum is taken in 64 bits, so a large step stops at INT32_MAX instead of overflowing.
    timeValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{timeValue} + value, 0, INT32_MAX));
    UpdateText();
}

int32_t CurrencyController::GetBalance() {
    int32_t value = engine::Prefs::GetInt(CURRENCY, DEFAULT_CURRENCY);
    if (value >= 0) return value;
    // No credit or debit leaves a balance below zero: the stored value is damaged.
    engine::LogWarning("stored \"" + std::string(CURRENCY) + "\" below 0, read as " + std::to_string(DEFAULT_CURRENCY));
    return DEFAULT_CURRENCY;
}

void CurrencyController::SetBalance(int32_t value) {
    engine::Prefs::SetInt(CURRENCY, value);
    engine::Prefs::Save();
}

void CurrencyController::CreditBalance(int32_t value) {
    // Stored before the listeners run, so GetBalance inside them gives the new amount.
    SetBalance(static_cast<int32_t>(std::clamp<int64_t>(int64_t{GetBalance()} + value, 0, INT32_MAX)));
    if (onBalanceChanged) onBalanceChanged();
    if (onBallanceIncreased) onBallanceIncreased(value);
}

bool CurrencyController::DebitBalance(int32_t value) {
    int64_t left = int64_t{GetBalance()} - value;
    // With a balance of 10, a debit of 10 leaves 0 and one of 11 is refused. The upper limit
    // matters for a negative debit, which adds.
    if (left < 0 || left > INT32_MAX) return false;
    SetBalance(static_cast<int32_t>(left));
    if (onBalanceChanged) onBalanceChanged();
    return true;
}
