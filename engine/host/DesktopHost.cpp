#include "engine/host/DesktopHost.h"

#include <cctype>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
// "zh_CN.UTF-8" -> "zh"; "C" and empty -> "".
std::string LanguageOf(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang;
}
}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    if (options_.locale.empty()) options_.locale = LocaleFromEnvironment();
    if (options_.videoSeconds < 0) options_.videoSeconds = 0;
}

DesktopHost::~DesktopHost() = default;

std::string DesktopHost::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

int32_t DesktopHost::PhoneLanguage(const std::string& locale) { return LanguageOf(locale) == "zh" ? 1 : 0; }

int DesktopHost::ArenaLanguage(const std::string& locale) {
    static const char* const order[] = {"zh", "en", "ru", "fr", "de", "ar", "id", "es"};
    std::string lang = LanguageOf(locale);
    for (int i = 0; i < 8; ++i)
        if (lang == order[i]) return i;
    return 1;
}

HostValue DesktopHost::Handle(const std::string& method, const std::vector<std::string>& args) {
    using namespace host;
    if (method == kIsOpenGameBox) return HostValue::Bool(options_.gameBox);
    if (method == kGetApkChannel) return HostValue::Text(options_.channel);
    if (method == kGetApkPackageName) return HostValue::Text(options_.packageName);
    if (method == kGetLanguageType) return HostValue::Int(PhoneLanguage(options_.locale));
    if (method == kGetLogoIndex) return HostValue::Int(options_.logoIndex);
    if (method == kShowBannerAd) {
        banner_ = true;
    } else if (method == kCloseBannerAd) {
        banner_ = false;
    } else if (method == kShowInterstitialAd) {
        Show(Overlay::Interstitial);
    } else if (method == kHideNativeInterstitialAd) {
        if (overlay_ == Overlay::Interstitial) Close(false);
    } else if (method == kShowRewardVideoAd) {
        Show(Overlay::Video);
    } else if (method == kQuit) {
        World::Get().RequestQuit();
    }
    return {};
}

void DesktopHost::Show(Overlay o) {
    if (overlay_ != Overlay::None) {
        LogInfo("host: an advert is already showing; request ignored");
        return;
    }
    overlay_ = o;
    shownFrame_ = Time::frameCount();
    videoLeft_ = o == Overlay::Video ? options_.videoSeconds : 0;
    // A phone app is sent to the background while the advert's activity is in front.
    World::Get().SetPaused(true);
}

void DesktopHost::Close(bool watched) {
    Overlay was = overlay_;
    overlay_ = Overlay::None;
    videoLeft_ = 0;
    World::Get().SetPaused(false);
    // The reward reaches the game through the ad facade alone; the channel ad manager's video
    // events are not sent, or the arena would be rewarded twice.
    if (was == Overlay::Video && watched) host::Answer(host::kAdFacadeObject, "callByAndroid", "1");
}

void DesktopHost::Dismiss() {
    if (overlay_ != Overlay::None) Close(false);
}

void DesktopHost::Tick() {
    SendLanguageOnSceneChange();
    if (overlay_ == Overlay::None) return;
    HandleClicks();
    if (overlay_ != Overlay::Video) return;
    if (Time::frameCount() > shownFrame_) videoLeft_ -= Time::unscaledDeltaTime();
    if (videoLeft_ <= 1e-4f) Close(true);  // absorbs float drift of summed frame times
}

void DesktopHost::HandleClicks() {}

void DesktopHost::SendLanguageOnSceneChange() {
    uint64_t scene = World::Get().currentSceneId();
    if (scene == sceneSeen_) return;
    sceneSeen_ = scene;
    if (GameObject::Find(host::kArenaRewardObject))
        host::Answer(host::kArenaRewardObject, "GetJudgeLanguageType", std::to_string(ArenaLanguage(options_.locale)));
}

void DesktopHost::Reset() {
    banner_ = false;
    overlay_ = Overlay::None;
    videoLeft_ = 0;
    sceneSeen_ = 0;
}

namespace host {
std::unique_ptr<Host> Make(const std::string& kind, bool gameBox, float videoSeconds) {
    if (kind == "none") return std::make_unique<NoHost>();
    DesktopHost::Options o;
    o.gameBox = gameBox;
    o.videoSeconds = videoSeconds;
    return std::make_unique<DesktopHost>(std::move(o));
}
}  // namespace host

}  // namespace engine
