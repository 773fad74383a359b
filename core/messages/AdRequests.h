#pragma once
// The requests the framework makes of the ad facades (banner on the hall, banner off for one
// game, a pop-up after resume, leaving the app). Each request is traced and reaches the facade
// the ad layer installed at its start (sdk/, above this one), unless a handler was installed in
// its place; with neither, it is traced only.
#include <functional>

enum class AdRequest { InitAd, ShowBanner, HideBanner, ShowPopupAd, ExitGame };

const char* ToString(AdRequest request);

class AdRequests {
public:
    using Handler = std::function<void(AdRequest)>;
    static void Send(AdRequest request);
    // Replaces the handler; an empty one sends requests to the facade again. Returns the previous one.
    static Handler SetHandler(Handler handler);
    // What the ad layer installs when it starts: where requests go when no handler is set.
    static void SetFacade(Handler facade);
};
