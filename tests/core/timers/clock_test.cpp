// The clock text and the stored currency balance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/timers/TimerText.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class ClockTest : public testing_support::EngineTest {
protected:
    // The clock is not handed its label, so the Text goes onto the same object for it to find.
    // Time, direction and callback are set before the first frame because Start runs in that
    // frame.
    TimerText* Clock(int32_t seconds, bool countUp) {
        auto* go = engine::GameObject::Create("Clock");
        label = go->AddComponent<engine::ui::Text>();
        auto* t = go->AddComponent<TimerText>();
        t->timeValue = seconds;
        t->countUp = countUp;
        t->onCountDownComplete = [this] { ++completed; };
        Frames(1);  // Start
        return t;
    }
    engine::ui::Text* label = nullptr;
    int completed = 0;
};

TEST(ClockFormat, Fields) {
    // 3725 seconds is 1 h 2 min 5 s. A hidden field is dropped, not carried into the next one, so
    // without hours the minutes read 02 and not 62. Hours start again after a day: 90000 s is 25 h
    // and shows 01.
    struct Case {
        int32_t seconds;
        bool h, m, s;
        const char* text;
    } cases[] = {{3725, true, true, false, "01:02"}, {3725, true, true, true, "01:02:05"},
                 {3725, false, true, true, "02:05"}, {90000, true, true, true, "01:00:00"}, {0, false, true, true, "00:00"}};
    for (auto& c : cases) EXPECT_EQ(TimerText::Format(c.seconds, c.h, c.m, c.s), c.text) << c.seconds;
}

TEST_F(ClockTest, CountDownShowsEachSecondThenReports) {
    TimerText* t = Clock(3, false);
    t->Run();
    std::vector<std::string> shown{label->text()};
    int reportedAt = -1;
    // Five seconds at sixty frames each. Zero shows after three and the report follows a second
    // later, near frame 240, which leaves time to catch a wrong second report.
    for (int f = 1; f <= 60 * 5; ++f) {
        Frames(1);
        if (label->text() != shown.back()) shown.push_back(label->text());
        if (completed && reportedAt < 0) reportedAt = f;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(reportedAt, 4 * 60, 2);
    EXPECT_FALSE(t->isRunning);
}

TEST_F(ClockTest, RunWithNothingOnTheClockReportsAtOnce) {
    for (bool up : {false, true}) {
        // Both rounds share the counter. No frame runs between Run and the check, so the report
        // has to come from inside Run, in either direction.
        completed = 0;
        TimerText* t = Clock(0, up);
        t->Run();
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t->isRunning);
    }
}

TEST_F(ClockTest, StopAndRunAgainKeepsOneTick) {
    TimerText* t = Clock(100, false);
    t->Run();
    Frames(30);
    t->Stop();
    t->Run();  // within the second the stopped clock was still waiting through
    // The half second before Stop takes nothing off and the three seconds after the restart take
    // off three: 100 becomes 97. An old tick still running beside the new one would bring it
    // lower.
    Frames(60 * 3);
    EXPECT_EQ(t->timeValue, 97);
}

TEST_F(ClockTest, TimeNeverGoesBelowZero) {
    TimerText* t = Clock(5, false);
    t->AddTime(-10);
    EXPECT_EQ(t->timeValue, 0);
    EXPECT_EQ(label->text(), "00:00");
    t->SetTime(-3);
    EXPECT_EQ(t->timeValue, 0);
    // From a held 0 this gives 01:05; a hidden -3 left by SetTime would give 01:02.
    t->AddTime(65);
    EXPECT_EQ(label->text(), "01:05");
}

class CurrencyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tmp_.path;
        std::filesystem::create_directories(dir_);
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        // These callbacks are static and outlive the test, while its lambdas refer to local
        // variables, so they have to go before another test changes a balance.
        CurrencyController::onBalanceChanged = nullptr;
        CurrencyController::onBallanceIncreased = nullptr;
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(CurrencyTest, CreditAndDebit) {
    int changed = 0, increased = 0;
    CurrencyController::onBalanceChanged = [&] { ++changed; };
    CurrencyController::onBallanceIncreased = [&](int32_t v) { increased += v; };
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_FALSE(CurrencyController::DebitBalance(11));
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(CurrencyController::DebitBalance(10));
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    CurrencyController::CreditBalance(7);
    EXPECT_EQ(CurrencyController::GetBalance(), 7);
    // The refused debit of 11 raises nothing; the debit of 10 and the credit of 7 raise one change
    // each. The increase callback gets the amount added and stays silent on debits.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(increased, 7);
    engine::Prefs::Load();  // saved at once
    EXPECT_EQ(CurrencyController::GetBalance(), 7);
}

TEST_F(CurrencyTest, BalancesStayBetweenZeroAndTheLargestInt) {
    // The sum wrapped to a negative balance; a stored negative balance is damaged.
    engine::Prefs::SetInt(CurrencyController::CURRENCY, INT32_MAX - 5);
    CurrencyController::CreditBalance(100);
    EXPECT_EQ(CurrencyController::GetBalance(), INT32_MAX);
    EXPECT_FALSE(CurrencyController::DebitBalance(-1)) << "a negative debit must not wrap past the largest";
    EXPECT_EQ(CurrencyController::GetBalance(), INT32_MAX);
    engine::Prefs::SetInt(CurrencyController::CURRENCY, -50);
    EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY);
    // INT32_MIN has no positive counterpart, so negating it would overflow; the debit is refused.
    // Crediting it gives a sum far below zero, which is held at 0.
    EXPECT_FALSE(CurrencyController::DebitBalance(INT32_MIN));
    CurrencyController::CreditBalance(INT32_MIN);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
}

}  // namespace
