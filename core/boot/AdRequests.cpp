/*
 * Traces each ad request, then gives it to the installed handler or, when there is none, to the
 * matching facade call. Send and SetHandler share one stored handler, and exactly one of the two
 * routes is taken per request.
 */
#include "core/boot/AdRequests.h"

#include "core/kit/EnumNames.h"
#include "engine/log/Trace.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"

namespace {
// A function-local static is built on first use, so a handler can be installed even while other
// files' globals are being initialized.
std::function<void(AdRequest)>& Handler() {
    static std::function<void(AdRequest)> h;
    return h;
}
}  // namespace

namespace {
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
    if (auto& h = Handler()) {
        h(request);
        return;
    }
    switch (request) {
        case AdRequest::InitAd: SDKConroller::Instance()->InitAd(); break;
        case AdRequest::ShowBanner: SDKConroller::Instance()->ShowBanner(); break;
        case AdRequest::HideBanner: SDKConroller::Instance()->HideBanner(); break;
        case AdRequest::ShowPopupAd: SDKConroller::Instance()->ShowPopupAd(); break;
        case AdRequest::ExitGame: Pellix::Ads::AdsManager::Instance()->ExitGame(); break;
    }
}

std::function<void(AdRequest)> AdRequests::SetHandler(std::function<void(AdRequest)> handler) {
    // A moved-from std::function has an unspecified value, so the assignment below must follow,
    // even for an empty handler.
    auto old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
