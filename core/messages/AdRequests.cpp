/*
 * Passes an ad request to at most one receiver: Send traces it, then calls the override handler if
 * one is set, otherwise the facade if there is one.
 */
#include "core/messages/AdRequests.h"

#include "core/kit/EnumNames.h"
#include "engine/log/Trace.h"

namespace {
// A function-local static is built on first use, so another file's static initialiser can already
// install a handler.
AdRequests::Handler& Override() {
    static AdRequests::Handler h;
    return h;
}
AdRequests::Handler& Facade() {
    static AdRequests::Handler h;
    return h;
}

constexpr auto kRequestNames = Kit::NameTable<AdRequest>({
    {AdRequest::InitAd, "InitAd"},
    {AdRequest::ShowBanner, "ShowBanner"},
    {AdRequest::HideBanner, "HideBanner"},
    {AdRequest::ShowPopupAd, "ShowPopupAd"},
    {AdRequest::ExitGame, "ExitGame"},
});
}  // namespace

const char* ToString(AdRequest request) { return kRequestNames.NameOr(request, ""); }

void AdRequests::Send(AdRequest request) {
    engine::trace::Event("ad_request", {{"request", ToString(request)}});
    if (auto& h = Override()) {
        h(request);
        return;
    }
    if (auto& f = Facade()) f(request);
}

AdRequests::Handler AdRequests::SetHandler(Handler handler) {
    auto old = std::move(Override());
    // A moved-from std::function has an unspecified state; this assignment makes the slot definite
    // again.
    Override() = std::move(handler);
    return old;
}

void AdRequests::SetFacade(Handler facade) { Facade() = std::move(facade); }
