#pragma once
// The requests the framework makes of the ad facades (banner on the hall, banner off for one
// game, a pop-up after resume, leaving the app). The SDK bridge installs the handler that turns
// them into facade calls; until then a request is only traced.
#include <functional>

enum class AdRequest { InitAd, ShowBanner, HideBanner, ShowPopupAd, ExitGame };

const char* ToString(AdRequest request);

class AdRequests {
public:
    static void Send(AdRequest request);
    // Replaces the handler; an empty one leaves requests traced only. Returns the previous one.
    static std::function<void(AdRequest)> SetHandler(std::function<void(AdRequest)> handler);
};
