#pragma once
// The requests the framework makes of the ad facades (banner on the hall, banner off for one
// game, a pop-up after resume, leaving the app). Each request is traced and reaches the SDK facade
// (leaving the app: the ad facade), unless a handler was installed in their place.
#include <functional>

enum class AdRequest { InitAd, ShowBanner, HideBanner, ShowPopupAd, ExitGame };

const char* ToString(AdRequest request);

class AdRequests {
public:
    static void Send(AdRequest request);
    // Replaces the handler; an empty one sends requests to the facades again. Returns the previous one.
    static std::function<void(AdRequest)> SetHandler(std::function<void(AdRequest)> handler);
};
