#pragma once
// A clock text on its object's label: counts seconds up, or down to zero and then reports.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class Text;
}

class TimerText : public engine::Component {
public:
    bool countUp = true;
    bool runOnStart = false;
    int32_t timeValue = 0;  // seconds
    bool showHour = false;
    bool showMinute = true;
    bool showSecond = true;
    std::function<void()> onCountDownComplete;
    bool isRunning = false;
    engine::ui::Text* textUI = nullptr;

    void Start() override;
    void OnDisable() override { Stop(); }
    void Run();
    void UpdateText();
    void SetTime(int32_t value);
    // Adds seconds; the clock never goes below zero.
    void AddTime(int32_t value);
    void Stop();

    // "hh:mm:ss", "hh:mm" or "mm:ss" of the seconds (whole days dropped).
    static std::string Format(int32_t seconds, bool showHour, bool showMinute, bool showSecond);

private:
    engine::Routine UpdateClockText();
    engine::Coroutine clock_;
};

// The stored soft-currency balance.
struct CurrencyController {
    static constexpr const char* CURRENCY = "ruby";
    static constexpr int32_t DEFAULT_CURRENCY = 10;
    static std::function<void()> onBalanceChanged;
    static std::function<void(int32_t)> onBallanceIncreased;

    static int32_t GetBalance();
    static void SetBalance(int32_t value);
    static void CreditBalance(int32_t value);
    // False, and nothing changed, when the balance would go below zero.
    static bool DebitBalance(int32_t value);
};
