// Analytics in the trace: the games' counts through the SDK facade and the arena's design events.
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "SdkFixture.h"

#include "engine/log/Trace.h"
#include "sdk/Analytics.h"
#include "sdk/SDKConroller.h"

namespace {

// The "analytics" events a run of `record` wrote to the trace.
template <class F>
std::vector<nlohmann::json> Traced(F record) {
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "analytics_trace.jsonl").string();
    EXPECT_TRUE(engine::trace::Open(path));
    record();
    // The trace has to be closed before it is read back, or lines still buffered could be missing.
    engine::trace::Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "analytics") {
            // The frame number depends on timing and the event name is the same for each kept
            // entry. Without them whole objects can be compared.
            j.erase("frame");
            j.erase("event");
            out.push_back(j);
        }
    }
    return out;
}

TEST_F(SdkTest, EveryAnalyticsEventBecomesATraceEventWithItsNameAndValue) {
    auto got = Traced([] {
        SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_Tower);
        SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::PassLevel_Knife);
        analytics::DesignEvent("SessionCount");
        analytics::DesignEvent("ClassicMode:Score", 83);
        analytics::DesignEvent("ClassicMode:SurviveTime", 12.5);
        // JSON has no infinity, so this value is expected as null in the trace.
        analytics::DesignEvent("Odd", std::numeric_limits<double>::infinity());
        // The map is passed by address and its pairs appear under "data"; the value stays 1, as
        // for a plain count.
        std::map<std::string, std::string> values{{"level", "3"}};
        SDKConroller::Instance()->RecordEventValue(DefineSdkEvent::Begin_PuzzleBall, &values);
    });
    // nlohmann::json reads a list of pairs that each start with a string as an object, so each row
    // is one event. The rows must keep the order of the calls above.
    std::vector<nlohmann::json> want = {
        {{"name", "Begin_Tower"}, {"value", 1}},
        {{"name", "PassLevel_Knife"}, {"value", 1}},
        {{"name", "SessionCount"}, {"value", 1}},
        {{"name", "ClassicMode:Score"}, {"value", 83}},
        {{"name", "ClassicMode:SurviveTime"}, {"value", 12.5}},
        {{"name", "Odd"}, {"value", nullptr}},
        {{"name", "Begin_PuzzleBall"}, {"value", 1}, {"data", {{"level", "3"}}}},
    };
    // Comparing the full lists also catches an extra event, an extra field or a changed order.
    EXPECT_EQ(got, want);
    EXPECT_TRUE(scripted->calls().empty()) << "nothing goes to the host";
}

}  // namespace
