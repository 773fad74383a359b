#pragma once
// The phone activity the app runs in, seen from the app: methods called by name, and answers that
// come back as text messages to named scene objects.
//
// Calls go through Host::Call (or host::Call on the installed host). Answers are queued with
// host::Answer and delivered on the main thread at the start of the next frame, only to the
// receivers in host::Receivers(); anything else is logged and dropped. Every call and every
// answer is written to the trace ("host_call", "host_answer").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a host method returns: nothing, a bool, an int32 or a text.
struct HostValue {
    enum class Kind { None, Bool, Int, Text };
    Kind kind = Kind::None;
    bool boolean = false;
    int32_t integer = 0;
    std::string text;

    static HostValue Bool(bool v);
    static HostValue Int(int32_t v);
    static HostValue Text(std::string v);

    // The value when it has that kind, else the fallback (a caller's default on failure).
    bool AsBool(bool fallback) const { return kind == Kind::Bool ? boolean : fallback; }
    int32_t AsInt(int32_t fallback) const { return kind == Kind::Int ? integer : fallback; }
    std::optional<std::string> AsText() const {
        return kind == Kind::Text ? std::optional<std::string>(text) : std::nullopt;
    }
    friend bool operator==(const HostValue&, const HostValue&) = default;
};

class Host {
public:
    virtual ~Host() = default;

    // Calls a host method by name. A name the host does not have is logged and returns nothing.
    HostValue Call(const std::string& method, const std::vector<std::string>& args = {});

    // False for a build without a host: callers then take their off-device path.
    virtual bool available() const { return true; }

    // Answers a phone host gives that the desktop never gives by itself, for scripts and tests:
    // the rewarded video failed, or was closed before its end (no reward either way), or the
    // player entered the phone maker's game centre. Each queues the answer the phone sends.
    enum class VideoEnd { Failed, Closed };
    virtual void EndVideo(VideoEnd how);
    virtual void EnterGameCentre();

    // Opens a link that host::OpenLink let through; true when it was handed to a browser.
    virtual bool OpenLink(const std::string& url);

    // Once a frame, at its end (overlays, countdowns).
    virtual void Tick() {}
    // The world was reset (tests): drop whatever is showing.
    virtual void Reset() {}

protected:
    // Only called with a method of host::Methods().
    virtual HostValue Handle(const std::string& method, const std::vector<std::string>& args) = 0;
};

// A build without a host: every call is only logged.
class NoHost : public Host {
public:
    bool available() const override { return false; }
    // Nothing answers without a host: only logged.
    void EndVideo(VideoEnd how) override;
    void EnterGameCentre() override;
    bool OpenLink(const std::string& url) override;

protected:
    HostValue Handle(const std::string& method, const std::vector<std::string>& args) override;
};

namespace host {

// Method names of the host.
inline constexpr const char* kIsOpenGameBox = "isOpenGameBox";          // -> bool
inline constexpr const char* kGetApkChannel = "getApkChannel";          // -> text
inline constexpr const char* kGetApkPackageName = "getApkPackageName";  // -> text
inline constexpr const char* kGetLanguageType = "getLanguageType";      // -> int32
inline constexpr const char* kShowBannerAd = "showBannerAd";
inline constexpr const char* kCloseBannerAd = "closeBannerAd";
inline constexpr const char* kLoadBanner = "LoadBanner";
inline constexpr const char* kShowInterstitialAd = "showInterstitialAd";  // ("1")
inline constexpr const char* kHideNativeInterstitialAd = "hideNativeInterstitialAd";
inline constexpr const char* kShowRewardVideoAd = "showRewardVideoAd";  // ("1")
inline constexpr const char* kGetLogoIndex = "getLogoIndex";            // -> int32
inline constexpr const char* kQuit = "quit";
const std::vector<std::string>& Methods();

// Objects the host answers to. The ad facade's and the arena glue's objects carry these names.
inline constexpr const char* kAdFacadeObject = "AdsManager";
inline constexpr const char* kSdkObject = "SDKConntroller";
inline constexpr const char* kChannelAdObject = "ADManager";
inline constexpr const char* kArenaRewardObject = "MyAdsManager";

struct Receiver {
    std::string object, method;
    friend bool operator==(const Receiver&, const Receiver&) = default;
};
// The fixed list of receiving objects and methods.
const std::vector<Receiver>& Receivers();
bool IsReceiver(const std::string& object, const std::string& method);

// Makes `h` the app's host (null: NoHost), puts the receivers on the world's message list and
// plugs answer delivery (start of frame) and the host's Tick (end of frame) into the frame.
void Install(std::unique_ptr<Host> h);
Host& Current();
inline HostValue Call(const std::string& method, const std::vector<std::string>& args = {}) {
    return Current().Call(method, args);
}

// Queues an answer for delivery at the start of the next frame. While kMaxPendingAnswers wait,
// further answers are dropped and counted in one warning at the next delivery.
inline constexpr size_t kMaxPendingAnswers = 256;
void Answer(const std::string& object, const std::string& method, const std::string& arg = {});
size_t PendingAnswers();

// Opens a web link (the house advert, more games): http and https links only, anything else is
// refused with a log line. A link let through goes to the host and is written to the trace
// ("open_url", with whether it was opened). False when refused or not opened.
bool OpenLink(const std::string& url);

}  // namespace host
}  // namespace engine
