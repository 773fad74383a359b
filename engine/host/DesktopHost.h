#pragma once
// The host on the desktop: answers from the command line and the desktop locale, shows a banner
// strip and full-screen adverts as overlays, and reports a watched rewarded video the way the
// phone does (the text "1" to the ad facade's callByAndroid). While a full-screen advert shows,
// the app is paused; so it is under the exit confirmation the host shows for "quit".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/host/Host.h"

#include "engine/render/Draw2D.h"

namespace engine {

class DesktopHost : public Host {
public:
    struct Options {
        bool gameBox = true;                        // the isOpenGameBox answer
        std::string channel = "desktop";            // getApkChannel
        std::string packageName = "org.gamebox.desktop";
        std::string locale;                         // e.g. "zh_CN.UTF-8"; empty: the desktop's
        int32_t logoIndex = 0;
        float videoSeconds = 5;                     // how long a rewarded video plays (real time)
        // How long an interstitial shows before it closes itself (real time); 0 closes it at
        // once, below 0 it stays until the player closes it.
        float advertSeconds = -1;
        // Whether links go to the desktop's browser (a run with a window); otherwise they are
        // only traced.
        bool openLinks = false;
    };
    // Quit: the host's exit confirmation, shown for the "quit" call as phone hosts do.
    enum class Overlay { None, Interstitial, Video, Quit };
    // The stand-in's own texts, in the app's language (Chinese, English or Vietnamese).
    enum class Text { Banner, Advert, Video, WatchToTheEnd, Skip, QuitQuestion, Quit, Cancel };
    static std::string Caption(Text t);

    explicit DesktopHost(Options options);
    DesktopHost() : DesktopHost(Options{}) {}
    ~DesktopHost() override;

    const Options& options() const { return options_; }
    bool bannerShown() const { return banner_; }
    Overlay overlay() const { return overlay_; }
    float videoRemaining() const { return videoLeft_; }
    float advertRemaining() const { return advertLeft_; }
    // The overlay's close button (interstitial), skip button (video) or cancel button (quit):
    // closes it, no answer. Escape does the same while an overlay shows.
    void Dismiss();
    // Where the overlays' buttons are, in logical screen units.
    static render::Rect CloseButtonRect();
    static render::Rect SkipButtonRect();
    static render::Rect QuitButtonRect();
    static render::Rect CancelButtonRect();

    // A failed or closed video also takes the video off the screen, without its reward.
    void EndVideo(VideoEnd how) override;
    bool OpenLink(const std::string& url) override;

    void Tick() override;
    void Reset() override;

    // The desktop's message locale: LC_ALL, LC_MESSAGES, then LANG.
    static std::string LocaleFromEnvironment();
    // The getLanguageType answer for a locale: 1 Chinese, 0 anything else.
    static int32_t PhoneLanguage(const std::string& locale);
    // The arena's language number for a locale: 0 Chinese, 1 English, 2 Russian, 3 French,
    // 4 German, 5 Arabic, 6 Indonesian, 7 Spanish; English for any other.
    static int ArenaLanguage(const std::string& locale);

protected:
    HostValue Handle(const std::string& method, const std::vector<std::string>& args) override;

private:
    void Show(Overlay o);
    void Close(bool watched);
    void HandleClicks();
    void SendLanguageOnSceneChange();
    void Draw(render::Draw2D& d) const;

    Options options_;
    bool banner_ = false;
    Overlay overlay_ = Overlay::None;
    float videoLeft_ = 0;
    float advertLeft_ = 0;
    int64_t shownFrame_ = 0;
    uint64_t sceneSeen_ = 0;
    int drawSource_ = 0;
    bool uiWasEnabled_ = true;
};

namespace host {
// The host the command line asks for: "desktop" (with those options) or "none".
std::unique_ptr<Host> Make(const std::string& kind, DesktopHost::Options options);
}  // namespace host

}  // namespace engine
