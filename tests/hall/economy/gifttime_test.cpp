// The next moment of a timed gift, read by one rule for every game that has one.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/DateTime.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "hall/economy/GiftTime.h"

namespace {

namespace dt = engine::datetime;

class GiftTimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::LoadFrom(dir.path);
        dt::SetClockForTests([] { return kNow; });
    }
    void TearDown() override {
        dt::SetClockForTests({});
        EngineTest::TearDown();
    }
    static constexpr int64_t kNow = 132539328000000000;  // 2021-01-01 00:00 UTC
    testing_support::TempDir dir;
};

TEST_F(GiftTimeTest, ATimeMoreThanOneWaitAheadCountsAsOneWaitFromNow) {
    const int64_t wait = 480 * dt::kTicksPerMinute;
    const struct {
        const char* stored;  // null: none
        int64_t reads;
        bool warned;
    } cases[] = {
        {nullptr, kNow, false},
        {"soon", kNow, true},
        {"132539328000000001", kNow + 1, false},
        {"132539616000000000", kNow + wait, false},  // one wait ahead: as a claim stores it
        {"132539616000000001", kNow + wait, true},
        {"2650467743999999999", kNow + wait, true},  // the calendar's last moment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("Gift", c.stored);
        logs.clear();
        EXPECT_EQ(GiftTime::Read("Gift", 480, "test"), c.reads);
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "\"Gift\""), c.warned);
        // What it counted as is stored, so that it counts down from there.
        if (c.stored && c.reads == kNow + wait) {
            EXPECT_EQ(engine::Prefs::GetString("Gift"), dt::FileTimeText(kNow + wait));
        }
    }
}

TEST_F(GiftTimeTest, TheReplacedTimeIsKeptAsideWithTheSettingsFile) {
    engine::Prefs::SetString("Gift", "2650467743999999999");
    engine::Prefs::SetInt("Coin", 5);
    ASSERT_TRUE(engine::Prefs::Save());
    GiftTime::Read("Gift", 480, "test");
    ASSERT_TRUE(engine::Prefs::Save());
    std::string kept;
    for (auto& n : dir.Names())
        if (n.rfind("prefs.json.kept-", 0) == 0) kept = n;
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(engine::files::ReadFile(dir.path / kept)->find("2650467743999999999"), std::string::npos);
}

}  // namespace
