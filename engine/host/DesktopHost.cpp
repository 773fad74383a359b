/*
 * Draws a banner strip, a full-screen advert, a rewarded video and a quit dialog over the running
 * app, and answers the app's calls by method name. Handle turns a call into a value or into Show,
 * which records the overlay, pauses the world and switches the UI events off. Tick then runs the
 * countdowns and reads Escape and clicks, and Close undoes what Show did and sends the reward for
 * a watched video. Draw reads the same state and the same button rectangles that the click test
 * uses, so a button moved in one place moves in both.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/platform/LinkOpener.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/text/FontSet.h"
#include "engine/text/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Theme.h"

namespace engine {

namespace {
// "zh_CN.UTF-8" -> "zh"; "C" and empty -> "".
std::string LanguageOf(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast to unsigned char is needed because tolower is undefined for a negative char,
        // which a byte above 127 can be.
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang;
}
using render::Draw2D;
using render::Rect;
namespace theme = ui::theme;

// Above every canvas the games draw.
constexpr int kBannerOrder = 1'000'000;
constexpr int kOverlayOrder = 1'000'010;
constexpr float kBannerHeight = 110;
constexpr float kButtonSize = 84;

// The overlay's label textures, kept alive here: the draw list holds its textures only until it
// is emptied, and a label drawn every frame should be uploaded once.
std::map<std::string, render::TexturePtr>& LabelTextures() {
    static std::map<std::string, render::TexturePtr> m;
    return m;
}

// What a label was last drawn from and where its picture lay in it: the overlay draws the same
// few labels frame after frame, so their layout, their texture's key and their picture's place
// in the text service are kept rather than built, formatted and looked up again.
struct LabelMemo {
    std::string text;
    int size = 0;
    Color color;
    float w = 0, h = 0;
    uint64_t fonts = 0;  // the font registry's version it was laid out with
    float imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    std::string key;  // its texture's in LabelTextures
    // While this is held, Label skips the layout and reuses the image numbers above.
    text::PicturePlace place;
};

// Bit for bit (the texture's key writes -0 and 0 apart).
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Finds the memo by every input that varies between labels; alignment and shadow are fixed in
// Label and so are not compared. A new input that changes the layout must join this comparison.
// The reference lasts until the next call that adds a memo, since the vector may then move or
// erase its elements.
LabelMemo& MemoOf(const std::string& utf8, int size, const Color& color, const Rect& box) {
    static std::vector<LabelMemo> memos;
    const uint64_t fonts = text::detail::RegistryVersion();
    for (LabelMemo& m : memos)
        if (m.size == size && Same(m.w, box.w) && Same(m.h, box.h) && Same(m.color.r, color.r) && Same(m.color.g, color.g) &&
            Same(m.color.b, color.b) && Same(m.color.a, color.a) && m.fonts == fonts && m.text == utf8)
            return m;
    // Drops the memo added longest ago, not the one unused longest. A label still on screen may
    // lose its memo this way and is laid out again at its next draw.
    if (memos.size() >= 16) memos.erase(memos.begin());  // the countdown's digits pass through
    LabelMemo& m = memos.emplace_back();
    m.text = utf8;
    m.size = size;
    m.color = color;
    m.w = box.w;
    m.h = box.h;
    m.fonts = fonts;
    // Box height, alpha and font version are not part of the key, so labels differing just in
    // those share one texture slot; Label's image comparison then swaps the texture.
    m.key = utf8 + "\n" + std::to_string(size) + "\n" + std::to_string(color.r) + std::to_string(color.g) +
            std::to_string(color.b) + std::to_string(box.w);
    return m;
}

void Label(Draw2D& d, const Rect& box, const std::string& utf8, int size, const Color& color, int order) {
    text::TextStyle style;
    style.size = size;
    style.color = color;
    style.align = text::Align::MiddleCenter;
    style.width = box.w;
    style.height = box.h;
    style.shadow.enabled = true;
    style.shadow.color = theme::kTextShadow;
    LabelMemo& memo = MemoOf(utf8, size, color, box);
    if (!memo.place.held()) {
        const text::Layout layout = text::Measure(utf8, style);
        // With a box from y 0 to 40, an imageY of 5 and an imageHeight of 20, the rectangle below
        // starts at 40 - 5 - 20 = 15 and ends at 35, which is 5 under the box's top.
        memo.imageX = layout.imageX;
        memo.imageY = layout.imageY;
        memo.imageWidth = layout.imageWidth;
        memo.imageHeight = layout.imageHeight;
    }
    render::ImagePtr image = text::Render(utf8, style, memo.place);
    // Leaves before the texture map is touched, so a text without a picture takes up no slot.
    if (!image || image->width == 0) return;
    // The layout's offsets run down from the box's top-left; the draw list's y runs up.
    Rect r{box.x + memo.imageX, box.yMax() - memo.imageY - memo.imageHeight, memo.imageWidth, memo.imageHeight};
    auto& kept = LabelTextures();
    // Has to come before the reference into the map is taken, which clearing would leave dangling.
    // Labels drawn afterwards upload their textures again.
    if (kept.size() > 64) kept.clear();  // the countdown's digits and a few captions
    render::TexturePtr& tex = kept[memo.key];
    // The key alone does not prove the texture current: after a font change the same key can bring
    // another image, so the image pointer decides whether to upload.
    if (!tex || tex->image() != image) tex = render::Texture::FromImage(image);
    d.Image(r, tex, Color::White(), order);
}

// The shadow has the same order as the shape and is added first so that it lies underneath. It is
// shifted by a smaller y, which is downwards here.
void Shadowed(Draw2D& d, const Rect& r, float radius, const Color& c, int order) {
    render::Quad2D shadow;
    shadow.rect = {r.x, r.y - theme::kShadowOffset, r.w, r.h};
    shadow.color = theme::kShadow;
    shadow.style.kind = render::ShapeKind::RoundedRect;
    shadow.style.cornerRadius = radius;
    shadow.style.softness = theme::kShadowSoftness;
    shadow.order = order;
    d.Add(shadow);
    d.RoundedRect(r, radius, c, order);
}

// The close or skip button sits in the top-right corner, clear of the banner strip.
Rect CornerButton() {
    float w = static_cast<float>(render::Screen::width()), h = static_cast<float>(render::Screen::height());
    return {w - kButtonSize - 28, h - kButtonSize - 28, kButtonSize, kButtonSize};
}
// Bottom right, since y runs up: on a screen 1080 wide it starts at x 832 and covers y 60 to 148.
// That overlaps the banner's strip, which Draw leaves out while an overlay shows.
Rect SkipButton() {
    float w = static_cast<float>(render::Screen::width());
    return {w - 220 - 28, 60, 220, 88};
}
// The exit confirmation: a card in the middle, its two buttons along its foot.
Rect QuitCard() {
    float w = static_cast<float>(render::Screen::width()), h = static_cast<float>(render::Screen::height());
    return {w * 0.1f, h * 0.5f - 170, w * 0.8f, 340};
}
// Two equal buttons with three gaps of 36. On a screen 1080 wide the card is 864 wide from x 108,
// so each button is (864 - 108) / 2 = 378 wide; cancel starts at 144, quit at 558, and quit ends
// at 936, 36 short of the card's edge.
Rect QuitCardButton(bool quit) {
    Rect c = QuitCard();
    float bw = (c.w - 3 * 36) / 2;
    return {c.x + 36 + (quit ? bw + 36 : 0), c.y + 40, bw, 96};
}

// A small drawing of a screen with a play mark: the advert's "content".
void AdCard(Draw2D& d, const Rect& card, const char* caption, int order) {
    render::Quad2D q;
    q.rect = card;
    q.color = theme::kPrimary;
    q.style.kind = render::ShapeKind::RoundedRect;
    q.style.cornerRadius = theme::kCornerRadius;
    q.style.gradient = render::Gradient::Linear;
    q.style.color2 = theme::kSurfaceRaised;
    q.style.gradientAngle = 270;
    q.order = order;
    // The gradient quad was filled in above but is added after this, so that it covers the plain
    // card and its shadow.
    Shadowed(d, card, theme::kCornerRadius, theme::kSurface, order);
    d.Add(q);
    float r = std::min(card.w, card.h) * 0.16f;
    Vec2 c{card.x + card.w / 2, card.y + card.h * 0.56f};
    d.Circle(c, r, Color(1, 1, 1, 0.18f), order);
    render::Quad2D play;
    // A square of side 1.1 r, moved right of the circle's centre by 0.1 r: with r 100 it spans
    // from 45 left of the centre to 65 right of it.
    play.rect = {c.x - r * 0.55f + r * 0.1f, c.y - r * 0.55f, r * 1.1f, r * 1.1f};
    play.rotation = -90;  // a corner pointing right
    play.color = Color::White();
    play.style.kind = render::ShapeKind::Polygon;
    play.style.sides = 3;
    play.order = order;
    d.Add(play);
    Label(d, {card.x, card.y + card.h * 0.12f, card.w, 80}, caption, theme::kFontTitle, theme::kText, order);
}
}  // namespace

// Settles the options before the draw source is registered. The source captures this, so the
// object must stay at its address until the destructor removes it.
DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    if (options_.locale.empty()) options_.locale = LocaleFromEnvironment();
    // Written as a negated test so that NaN becomes 0 too, along with negative lengths.
    if (!(options_.videoSeconds >= 0)) options_.videoSeconds = 0;
    // A negative length means no countdown: the advert stays until it is closed. NaN is folded
    // into that case.
    if (std::isnan(options_.advertSeconds)) options_.advertSeconds = -1;
    // Drawn above every canvas, so after them: the frame's commands then come in order.
    drawSource_ = Draw2D::Get().AddSource([this](Draw2D& d) { Draw(d); }, Draw2D::SourceRank::Overlay);
}

// Without this the draw list would go on calling a lambda that points to a destroyed host.
DesktopHost::~DesktopHost() { Draw2D::Get().RemoveSource(drawSource_); }

void DesktopHost::Draw(Draw2D& d) const {
    float w = static_cast<float>(render::Screen::width()), h = static_cast<float>(render::Screen::height());
    // An open overlay hides the banner without clearing banner_, so the strip comes back when the
    // overlay closes.
    if (banner_ && overlay_ == Overlay::None) {
        Rect strip{0, 0, w, kBannerHeight};
        d.FillRect(strip, theme::kSurface, kBannerOrder);
        d.FillRect({0, kBannerHeight - 4, w, 4}, theme::kPrimary, kBannerOrder);
        Rect tag{24, (kBannerHeight - 40) / 2, 64, 40};
        d.RoundedRect(tag, theme::kSmallCornerRadius, theme::kWarning, kBannerOrder);
        Label(d, tag, "AD", theme::kFontSmall, theme::kBackground, kBannerOrder);
        // The box leaves 100 free on both sides, which centres the caption on the screen and keeps
        // it clear of the tag, whose right edge is at 88.
        Label(d, {100, 0, w - 200, kBannerHeight}, Caption(Text::Banner), theme::kFontBody, theme::kTextMuted, kBannerOrder);
    }
    if (overlay_ == Overlay::None) return;
    if (overlay_ == Overlay::Quit) {
        // A dialog over the app, which stays visible behind a veil.
        d.FillRect({0, 0, w, h}, Color(0.03f, 0.04f, 0.08f, 0.7f), kOverlayOrder);
        Rect card = QuitCard();
        Shadowed(d, card, theme::kCornerRadius, theme::kSurface, kOverlayOrder);
        Label(d, {card.x + 24, card.yMax() - 170, card.w - 48, 130}, Caption(Text::QuitQuestion), theme::kFontTitle,
              theme::kText, kOverlayOrder);
        Rect cancel = QuitCardButton(false), quit = QuitCardButton(true);
        Shadowed(d, cancel, cancel.h / 2, theme::kSurfaceRaised, kOverlayOrder);
        Label(d, cancel, Caption(Text::Cancel), theme::kFontBody, theme::kText, kOverlayOrder);
        Shadowed(d, quit, quit.h / 2, theme::kDanger, kOverlayOrder);
        Label(d, quit, Caption(Text::Quit), theme::kFontBody, theme::kText, kOverlayOrder);
        return;
    }
    d.FillRect({0, 0, w, h}, Color(0.03f, 0.04f, 0.08f, 0.94f), kOverlayOrder);
    Rect card{w * 0.1f, h * 0.3f, w * 0.8f, h * 0.42f};
    if (overlay_ == Overlay::Interstitial) {
        AdCard(d, card, Caption(Text::Advert).c_str(), kOverlayOrder);
        Rect b = CornerButton();
        Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
        d.Circle(c, b.w / 2, theme::kSurfaceRaised, kOverlayOrder);
        for (float angle : {45.0f, -45.0f}) {
            render::Quad2D bar;
            bar.rect = {c.x - b.w * 0.28f, c.y - 4, b.w * 0.56f, 8};
            bar.rotation = angle;
            bar.color = theme::kText;
            bar.style.kind = render::ShapeKind::Capsule;
            bar.order = kOverlayOrder;
            d.Add(bar);
        }
        return;
    }
    AdCard(d, card, Caption(Text::Video).c_str(), kOverlayOrder);
    // Progress along the card's foot and the seconds left in the corner.
    float total = options_.videoSeconds > 0 ? options_.videoSeconds : 1;
    Rect track{card.x + 40, card.y + 40, card.w - 80, 14};
    d.RoundedRect(track, 7, Color(1, 1, 1, 0.15f), kOverlayOrder);
    render::Quad2D fill;
    fill.rect = track;
    fill.color = theme::kCoin;
    fill.style.kind = render::ShapeKind::RoundedRect;
    fill.style.cornerRadius = 7;
    fill.style.fillMethod = render::FillMethod::Horizontal;
    // With 12 of 30 seconds left the bar is 1 - 12 / 30 = 0.6 full and the ring below 0.4. For a
    // video of length 0 the total is taken as 1, which avoids dividing by zero.
    fill.style.fillAmount = std::clamp(1 - videoLeft_ / total, 0.0f, 1.0f);
    fill.order = kOverlayOrder;
    d.Add(fill);
    Rect b = CornerButton();
    Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    d.Circle(c, b.w / 2, theme::kSurfaceRaised, kOverlayOrder);
    render::Quad2D ring;
    ring.rect = b;
    ring.color = theme::kCoin;
    ring.style.kind = render::ShapeKind::Ring;
    ring.style.thickness = 6;
    ring.style.fillMethod = render::FillMethod::Radial360;
    ring.style.fillOrigin = 2;
    ring.style.fillAmount = std::clamp(videoLeft_ / total, 0.0f, 1.0f);
    ring.order = kOverlayOrder;
    d.Add(ring);
    // Rounds up, so 11.2 seconds left reads 12. The small subtraction keeps drift such as 12.00005
    // from showing as 13, and matches the tolerance at which Tick ends the video.
    int seconds = static_cast<int>(std::ceil(std::max(videoLeft_, 0.0f) - 1e-4f));
    Label(d, b, std::to_string(seconds), theme::kFontBody, theme::kText, kOverlayOrder);
    Label(d, {card.x, card.y - 110, card.w, 60}, Caption(Text::WatchToTheEnd), theme::kFontSmall, theme::kTextMuted,
          kOverlayOrder);
    Rect skip = SkipButton();
    Shadowed(d, skip, skip.h / 2, theme::kSurfaceRaised, kOverlayOrder);
    Label(d, skip, Caption(Text::Skip), theme::kFontBody, theme::kText, kOverlayOrder);
}

std::string DesktopHost::Caption(Text t) {
    // The app's language is the localisation package's current one: Chinese, Vietnamese, else
    // English.
    const std::string code = l10n::CurrentLanguageCode();
    // Tests the start of the code, so a regional code such as "zh-TW" counts as Chinese.
    const int lang = code.rfind("zh", 0) == 0 ? 0 : code.rfind("vi", 0) == 0 ? 2 : 1;
    auto in = [lang](const char* zh, const char* en, const char* vi) { return lang == 0 ? zh : lang == 2 ? vi : en; };
    switch (t) {
        case Text::Banner: return in("广告横幅", "Advert banner", "Biểu ngữ quảng cáo");
        case Text::Advert: return in("广告", "Advert", "Quảng cáo");
        case Text::Video: return in("激励视频", "Rewarded video", "Video có thưởng");
        case Text::WatchToTheEnd: return in("看完视频即可获得奖励", "Watch to the end for the reward", "Xem hết video để nhận thưởng");
        case Text::Skip: return in("跳过", "Skip", "Bỏ qua");
        case Text::QuitQuestion: return in("确定要退出游戏吗？", "Quit the game?", "Thoát trò chơi?");
        case Text::Quit: return in("退出", "Quit", "Thoát");
        case Text::Cancel: return in("取消", "Cancel", "Hủy");
    }
    return {};
}

// The first variable that is set and not empty wins: an empty LC_ALL is passed over in favour of
// LANG. With none set the result is empty, which PhoneLanguage maps to 0 and ArenaLanguage to 1.
std::string DesktopHost::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

int32_t DesktopHost::PhoneLanguage(const std::string& locale) { return LanguageOf(locale) == "zh" ? 1 : 0; }

// The result is the position in the list, so its order must not change: "fr_CA.UTF-8" gives 3. A
// language not listed, such as "vi_VN", gives 1, the place of English.
int DesktopHost::ArenaLanguage(const std::string& locale) {
    static const char* const order[] = {"zh", "en", "ru", "fr", "de", "ar", "id", "es"};
    std::string lang = LanguageOf(locale);
    for (int i = 0; i < 8; ++i)
        if (lang == order[i]) return i;
    return 1;
}

// Questions return their value at once; commands change state and fall through to the empty value
// at the end. An unknown method changes nothing and gets that same empty value. The arguments are
// not read.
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
        // Checks the kind first, so that this call cannot take down a video or the quit dialog.
        if (overlay_ == Overlay::Interstitial) Close(false);
    } else if (method == kShowRewardVideoAd) {
        Show(Overlay::Video);
    } else if (method == kQuit) {
        // The app asks to leave; the player confirms on the host's own dialog.
        Show(Overlay::Quit);
    }
    return {};
}

// Opens one overlay at a time; a request made meanwhile is dropped, not queued. Opening a second
// would also overwrite uiWasEnabled_ with the false set by the first, and the UI would stay off
// after closing.
void DesktopHost::Show(Overlay o) {
    if (overlay_ != Overlay::None) {
        LogInfo("host: an advert is already showing; request ignored");
        return;
    }
    if (o == Overlay::Interstitial && options_.advertSeconds == 0) {
        LogInfo("host: interstitial closed at once (advert length 0)");
        return;
    }
    overlay_ = o;
    // Tick compares against this frame, so neither the countdown nor Escape takes effect in the
    // frame the overlay opened.
    shownFrame_ = Time::frameCount();
    videoLeft_ = o == Overlay::Video ? options_.videoSeconds : 0;
    advertLeft_ = o == Overlay::Interstitial ? options_.advertSeconds : 0;
    // A phone app is sent to the background while the advert's activity is in front: it is
    // paused and its screen takes no touches.
    World::Get().SetPaused(true, PauseReason::Overlay);
    // Saved before switching off, so that Close gives back the former state even if the app had
    // disabled its UI itself.
    uiWasEnabled_ = ui::EventSystem::current().enabled;
    ui::EventSystem::current().enabled = false;
}

// The kind is kept in a local because the state is cleared first. The reward goes out last, so
// whatever it sets off finds no overlay and the pause lifted, and a new request to Show is not
// refused.
void DesktopHost::Close(bool watched) {
    Overlay was = overlay_;
    overlay_ = Overlay::None;
    videoLeft_ = 0;
    advertLeft_ = 0;
    ui::EventSystem::current().enabled = uiWasEnabled_;
    World::Get().SetPaused(false, PauseReason::Overlay);
    // The reward reaches the game through the ad facade alone; the channel ad manager's video
    // events are not sent, or the arena would be rewarded twice.
    if (was == Overlay::Video && watched) host::Answer(host::kAdFacadeObject, "callByAndroid", "1");
}

// Closes without a reward. The test matters: with nothing open, Close would put back a stale
// uiWasEnabled_.
void DesktopHost::Dismiss() {
    if (overlay_ != Overlay::None) Close(false);
}

// Close(false) sends no answer itself; reporting the outcome is left to the base class.
void DesktopHost::EndVideo(VideoEnd how) {
    if (overlay_ == Overlay::Video) Close(false);
    Host::EndVideo(how);
}

bool DesktopHost::OpenLink(const std::string& url) {
    if (!options_.openLinks) {
        LogInfo("host: link not opened (no window)");
        return false;
    }
    return links::Spawn(url);
}

void DesktopHost::Tick() {
    // This and the reaping of opened links come before the overlay test, so they run on every
    // tick.
    SendLanguageOnSceneChange();
    if (links::Running()) links::Reap();
    if (overlay_ == Overlay::None) return;
    // Escape belongs to what shows on top: it closes the overlay and reaches no game.
    if (Time::frameCount() > shownFrame_ && Input::GetKeyDown(KeyCode::Escape)) {
        Dismiss();
        return;
    }
    // A click may close the overlay here, so the kind is tested again below. Otherwise a skipped
    // video, whose videoLeft_ is now 0, would go on to Close(true) and be rewarded.
    HandleClicks();
    // Both countdowns absorb the float drift of summed frame times.
    if (overlay_ == Overlay::Interstitial && options_.advertSeconds > 0) {
        // Uses unscaled time, so the app's time scale does not stretch or stop the advert.
        if (Time::frameCount() > shownFrame_) advertLeft_ -= Time::unscaledDeltaTime();
        if (advertLeft_ <= 1e-4f) Close(false);
        return;
    }
    if (overlay_ != Overlay::Video) return;
    if (Time::frameCount() > shownFrame_) videoLeft_ -= Time::unscaledDeltaTime();
    // Stands outside the frame test, so a video of length 0 ends with its reward on the first tick
    // that finds it open.
    if (videoLeft_ <= 1e-4f) Close(true);
}

void DesktopHost::HandleClicks() {
    if (!Input::GetMouseButtonDown(0)) return;
    Vec3 m = Input::mousePosition();
    Vec2 p{m.x, m.y};
    if (overlay_ == Overlay::Quit) {
        if (QuitCardButton(true).Contains(p)) {
            // Closing comes first, so the pause and the UI state are undone before the quit is
            // requested. Presses outside both buttons leave the dialog open.
            Close(false);
            World::Get().RequestQuit();
        } else if (QuitCardButton(false).Contains(p)) {
            Dismiss();
        }
        return;
    }
    Rect button = overlay_ == Overlay::Video ? SkipButton() : CornerButton();
    if (button.Contains(p)) Dismiss();
}

// These four hand out the rectangles that Draw and HandleClicks use, so a press at the centre of
// one lands on the drawn button.
Rect DesktopHost::CloseButtonRect() { return CornerButton(); }
Rect DesktopHost::SkipButtonRect() { return SkipButton(); }
Rect DesktopHost::QuitButtonRect() { return QuitCardButton(true); }
Rect DesktopHost::CancelButtonRect() { return QuitCardButton(false); }

// Sends the arena's language number once for a change of scene. The scene is marked as seen before
// the object is looked up, so an object created later in the same scene gets no message from here.
void DesktopHost::SendLanguageOnSceneChange() {
    uint64_t scene = World::Get().currentSceneId();
    if (scene == sceneSeen_) return;
    sceneSeen_ = scene;
    if (GameObject::Find(host::kArenaRewardObject))
        host::Answer(host::kArenaRewardObject, "GetJudgeLanguageType", std::to_string(ArenaLanguage(options_.locale)));
}

// Drops the overlay without sending a reward and gives the UI its former state back. Clearing
// sceneSeen_ lets the next tick treat the current scene as new; the options and the draw source
// stay.
void DesktopHost::Reset() {
    if (overlay_ != Overlay::None) ui::EventSystem::current().enabled = uiWasEnabled_;
    banner_ = false;
    overlay_ = Overlay::None;
    videoLeft_ = 0;
    advertLeft_ = 0;
    sceneSeen_ = 0;
}

namespace host {
// Any kind other than "none" gives the desktop host; for "none" the options go unused.
std::unique_ptr<Host> Make(const std::string& kind, DesktopHost::Options options) {
    if (kind == "none") return std::make_unique<NoHost>();
    return std::make_unique<DesktopHost>(std::move(options));
}
}  // namespace host

}  // namespace engine
