#include "sdk/Analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Trace.h"

namespace analytics {

void DesignEvent(const std::string& name, double value) {
    // Whole values are written as whole numbers; JSON has no infinity, so one is written as null.
    nlohmann::json v;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e15)
        v = static_cast<int64_t>(value);
    else if (std::isfinite(value))
        v = value;
    engine::trace::Event("analytics", {{"name", name}, {"value", v}});
}

}  // namespace analytics

void SdkForDesktop::RecordEventCnt(const std::string& eventName) { analytics::DesignEvent(eventName, 1); }

void SdkForDesktop::RecordEventData(const std::string& eventName, SdkMap* mapData) {
    nlohmann::json data = nlohmann::json::object();
    if (mapData)
        for (auto& [k, v] : mapData->pairs) data[k] = v;
    engine::trace::Event("analytics", {{"name", eventName}, {"value", 1}, {"data", data}});
}
