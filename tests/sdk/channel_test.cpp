// Ad channels: guarded host calls, their logs, and the listeners' callbacks.
#include "SdkFixture.h"

#include <stdexcept>

using Pellix::Ads::VivoAds;
namespace host = engine::host;
using engine::LogLevel;

namespace {

// Tests the VivoAds channel without the facade in front of it, so no gate or pending slot affects
// the calls. Each table row ties one channel call to the host method, the arguments and the log
// texts it should produce, and the same rows serve a host that answers and one that throws. The
// later tests raise events by hand on the listeners to see which stored callbacks run and how
// often.
struct GuardedCase {
    const char* name;
    void (*call)(VivoAds&);
    const char* method;
    std::vector<std::string> args;
    const char* entryLog;  // null: none
    const char* failureLog;
};

// The lambdas capture nothing, which lets them convert to plain function pointers. The log texts
// follow no single pattern, such as "CloseBannerAd" for CloseBanner and the spaces around
// ShowVideo, so they have to be copied exactly.
const GuardedCase kGuarded[] = {
    {"ShowBanner", [](VivoAds& a) { a.ShowBanner(); }, host::kShowBannerAd, {}, "ShowBanner", "err:ShowBanner"},
    {"CloseBanner", [](VivoAds& a) { a.CloseBanner(); }, host::kCloseBannerAd, {}, "CloseBannerAd", "err:CloseBannerAd"},
    {"ShowInterstitial", [](VivoAds& a) { a.ShowInterstitial(nullptr); }, host::kShowInterstitialAd, {"1"},
     "ShowInterstitial", "err:showInterstitialAd"},
    {"HideInterstitial", [](VivoAds& a) { a.HideInterstitial(); }, host::kHideNativeInterstitialAd, {},
     "HideInterstitial", "err:hideNativeInterstitialAd"},
    {"ShowVideo", [](VivoAds& a) { a.ShowVideo(nullptr, nullptr); }, host::kShowRewardVideoAd, {"1"}, " ShowVideo ",
     "err:showRewardVideoAd"},
    {"getLogoIndex", [](VivoAds& a) { a.getLogoIndex(); }, host::kGetLogoIndex, {}, nullptr, "err:getLogoIndex"},
    {"ExitGame", [](VivoAds& a) { a.ExitGame(); }, host::kQuit, {}, nullptr, "err:quit"},
};

// Matches anywhere in the message, so "err:" counts failures of whichever method, while a full
// failure text counts one method's.
size_t CountLogs(const std::vector<std::pair<LogLevel, std::string>>& logs, std::string_view part) {
    size_t n = 0;
    for (auto& l : logs) n += l.second.find(part) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(SdkTest, GuardedCallsReachTheHostWithTheirArguments) {
    for (const auto& c : kGuarded) {
        SCOPED_TRACE(c.name);
        // A new host per row keeps earlier calls out of the list, which must hold exactly one.
        UseHost(true);
        logs.clear();
        VivoAds ads;
        c.call(ads);
        ASSERT_EQ(scripted->calls().size(), 1u);
        EXPECT_EQ(scripted->calls()[0].method, c.method);
        EXPECT_EQ(scripted->calls()[0].args, c.args);
        if (c.entryLog) {
            // The entry line is logged at Error level even when the call succeeds, so the level
            // does not tell a failure; the "err:" prefix does.
            EXPECT_TRUE(Logged(LogLevel::Error, c.entryLog));
        }
        EXPECT_EQ(CountLogs(logs, "err:"), 0u);
    }
}

TEST_F(SdkTest, AThrowingHostIsLoggedOncePerCallAndTheCallerGoesOn) {
    for (const auto& c : kGuarded) {
        SCOPED_TRACE(c.name);
        UseHost(true);
        scripted->OnCall(c.method, [](const std::vector<std::string>&) { throw std::runtime_error("no such method"); });
        logs.clear();
        VivoAds ads;
        c.call(ads);
        // The second call shows that the exception stayed inside the channel and that the channel
        // still tries the host afterwards: two calls, two failure lines.
        c.call(ads);
        EXPECT_EQ(CountLogs(logs, c.failureLog), 2u);
    }
    // Replaces the host whose last handler throws, so getLogoIndex can answer first.
    UseHost(true);
    scripted->SetResult(host::kGetLogoIndex, engine::HostValue::Int(4));
    VivoAds ads;
    EXPECT_EQ(ads.getLogoIndex(), 4);
    scripted->OnCall(host::kGetLogoIndex, [](const std::vector<std::string>&) { throw std::runtime_error("x"); });
    // A failed call gives 0, not the 4 returned before it.
    EXPECT_EQ(ads.getLogoIndex(), 0);
}

TEST_F(SdkTest, WithoutAHostTheChannelOnlyLogsButStillStoresCallbacks) {
    UseHost(false);
    VivoAds ads;
    int reward = 0, failed = 0;
    ads.ShowVideo([&] { ++reward; }, [&] { ++failed; });
    EXPECT_TRUE(Logged(LogLevel::Error, " ShowVideo "));
    EXPECT_EQ(ads.getLogoIndex(), 0);
    // ShowVideo stored its callbacks although there was no host to ask. The first reward event
    // uses up the callback, so the repeat leaves the count at 1.
    ads.VideoListener()->onEvent("video", "Reward", "true");
    ads.VideoListener()->onEvent("video", "Reward", "true");
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(SdkTest, ListenerEventsRunTheirCallbacksOnceOrEachTime) {
    BaseListener l;
    int close = 0, error = 0, finished = 0, success = 0, failed = 0;
    l.CloseCallBack = [&] { ++close; };
    l.ErrorCallBack = [&] { ++error; };
    l.FinishedCallBack = [&] { ++finished; };
    l.SucessCallBack = [&] { ++success; };
    l.FailedCallBack = [&] { ++failed; };
    // Over two rounds Close and Error run each time, Finished runs once and is then dropped, and
    // an unknown event does nothing.
    for (int i = 0; i < 2; ++i)
        for (const char* e : {"Close", "Error", "Finished", "Other"}) l.onEvent("t", e, "");
    l.onEvent("t", "Reward", "false");
    l.onEvent("t", "Reward", "false");
    EXPECT_EQ(close, 2);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(success, 0);
    // The failed reward above did not clear the success callback, so it can still run here.
    l.onEvent("t", "Reward", "true");
    EXPECT_EQ(success, 1);

    VivoAds ads;
    int first = 0, second = 0;
    ads.ShowInterstitial([&] { ++first; });
    // The listener holds one finish callback, so this request replaces the first one's.
    ads.ShowInterstitial([&] { ++second; });
    ads.InterstitialListener()->onEvent("inter", "Finished", "");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
