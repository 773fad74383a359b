#pragma once
// Analytics as the desktop records them: every event (the games' counts through the SDK facade,
// the arena's design events) becomes a trace event "analytics" with its name and value. Nothing
// is sent anywhere.
#include <string>

#include "sdk/SDKConroller.h"

namespace analytics {

// One design event: a name and a number.
void DesignEvent(const std::string& name, double value = 1);

}  // namespace analytics

// The SDK object of the desktop build: its event counts go to DesignEvent.
class SdkForDesktop : public SdkBase {
public:
    void RecordEventCnt(const std::string& eventName) override;
    void RecordEventData(const std::string& eventName, SdkMap* mapData) override;
};
