/*
 * Builds the game-over panel from code, with the sizes, names and texts that differ between games
 * taken from PlayAgainLook. The caller's two factories attach the revive components, and the
 * builder then wires those to the labels, spinner and panel root it has made. VideoWait sits on
 * the video button and restores its state at each showing. The panel is returned hidden, with
 * handles to the root and the revive parts.
 */
#include "hall/playagain/PlayAgainPanel.h"

#include "core/kit/Kit.h"
#include "core/messages/Subscription.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace MiniGamesHall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;
namespace theme = engine::ui::theme;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kVideo = Color::Rgb(0xFF7A45);  // the video revive, as the hall's video buttons

// Coin and rim scale together: at size 54 the ring is about 36 across with a line a little over 4
// wide.
ui::Image* Coin(Transform* parent, float size, Vec2 pos) {
    ui::Image* coin = Kit::ShapeAt(parent, "ImageCoin", {size, size}, pos, theme::kCoin, ui::ShapeKind::Circle);
    coin->shadow = true;
    ui::Image* rim = Kit::ShapeAt(coin->transform(), "Rim", {size * 0.66f, size * 0.66f}, {0, 0}, Color::Rgb(0xE09A1F),
                                  ui::ShapeKind::Ring);
    rim->outline = size * 0.08f;
    return coin;
}

// The spinner shows from the video click until the advert answers (the revive button turns it
// and gives up after its time); each showing of the panel offers the video afresh.
class VideoWait : public engine::Component {
public:
    engine::Handle<GameObject> spinner;
    engine::Handle<ui::Text> caption;
    engine::Handle<FreeReviveButton> revive;
    std::string captionText;
    // When false, a showing leaves the button's interactable state as it was, so a used video
    // offer can stay used.
    bool reoffer = true;
    Subscriptions subs_;
    void Awake() override {
        // The spinner is looked up at the click, not at binding, so it may be assigned after Awake
        // has run.
        if (auto* b = GetComponent<ui::Button>()) subs_.Bind(b, b->onClick, [this] {
            if (spinner) spinner->SetActive(true);
        });
    }
    // The revive button writes to the same caption and spinner, so whatever an earlier wait left
    // there is put back. The null checks also cover a run before the builder has filled in the
    // fields.
    void OnEnable() override {
        if (spinner) spinner->SetActive(false);
        if (caption) caption->setText(captionText);
        if (reoffer)
            if (auto* b = GetComponent<ui::Button>()) b->setInteractable(true);
        // Restarts the wait from zero, so time left over from the last showing does not shorten
        // the next one.
        if (revive) revive->time = 0;
    }
};

}  // namespace

// Both factories must return a component, as the results are used without a null check. They are
// called only during the build and are not kept.
PlayAgainPanel BuildPlayAgainPanel(Transform* canvas, const PlayAgainLook& look,
                                   const std::function<ReliveButton*(GameObject*)>& addRelive,
                                   const std::function<FreeReviveButton*(GameObject*)>& addFreeRevive) {
    // Each text key gets the game's prefix from `look.texts`, so one panel can carry different
    // wording per game.
    auto tr = [&](const char* key) { return engine::l10n::Translate(look.texts + key); };
    PlayAgainPanel out;
    auto* root = Kit::Fill(canvas, "UIPlayAgain");
    out.root = root->gameObject();
    Kit::Shape(root->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    root->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(root, "Card", {620, look.cardHeight}), {0, 10});
    Kit::PopOnShow::Add(root, card, true);  // the panel's rows sit beside its card
    Transform* c = root;
    if (look.band) {
        // The card is centred at y 10, so this puts the band 24 below its top edge: a height of
        // 900 gives y 436.
        ui::Image* band = Kit::ShapeAt(c, "Band", {120, 8}, {0, 10 + look.cardHeight / 2 - 24}, *look.band,
                                       ui::ShapeKind::Capsule);
        band->raycastTarget = false;
    }

    // Moves only the score block; the revive and bottom buttons have their own heights in `look`.
    // A raise of 20 puts the headings at 400 and the tips at 85.
    const float up = look.raise;
    auto* current = Kit::Place(Kit::Rect(c, "GoScoreCurrent", {400, 60}), {0, 380 + up});
    Kit::LabelAt(current, "Text", tr(look.scoreHeading.c_str()), theme::kFontTitle, kCentre, {0, 0}, {400, 60},
                 theme::kTextMuted);
    // Lies exactly over GoScoreCurrent, so the two headings are alternatives; the builder switches
    // neither off.
    auto* high = Kit::Place(Kit::Rect(c, "GoHighScore", {400, 60}), {0, 380 + up});
    Kit::LabelAt(high, "Text", tr("新纪录"), theme::kFontTitle, kCentre, {0, 0}, {400, 60}, theme::kCoin);
    for (float x : {-170.0f, 170.0f}) {
        ui::Image* star = Kit::ShapeAt(high, "Star", {44, 44}, {x, 0}, theme::kCoin, ui::ShapeKind::Star);
        star->sides = 5;
    }
    Kit::LabelAt(c, "TextScore", "0", 130, kCentre, {0, 265 + up}, {500, 160});
    Kit::LabelAt(c, "TextHighScore", "", theme::kFontBody, kCentre, {0, 160 + up}, {560, 50}, theme::kTextMuted);
    Kit::LabelAt(c, "TextOverHead", "", theme::kFontBody, kCentre, {0, 110 + up}, {560, 50}, theme::kWarning);
    Kit::LabelAt(c, "TextTips", "", theme::kFontSmall, kCentre, {0, 65 + up}, {560, 40}, theme::kTextMuted);

    // Coin revive: the offer with the price, and the balance.
    ui::Button* coinButton = Kit::PillAt(c, look.reliveName, "", {540, 112}, {0, look.coinY}, theme::kWarning);
    ui::Text* offer = Kit::Caption(coinButton);
    // Named before addRelive runs, so a component that looks up its caption by name as it is
    // attached can find it.
    offer->gameObject()->name = "TextContent";
    ReliveButton* relive = addRelive(coinButton->gameObject());
    Coin(coinButton->transform(), 54, {-214, 0});
    offer->fontSize = theme::kFontSmall;
    // Keeps the offer between its neighbours on the 540 wide pill: the coin ends 83 from the left
    // and the text starts at 100; the balance starts at 395 and the text ends at 390.
    offer->rectTransform()->setOffsetMin({100, 8});
    offer->rectTransform()->setOffsetMax({-150, -8});
    ui::Image* balance = Kit::ShapeAt(coinButton->transform(), "Balance", {130, 52}, {190, 0}, Color(0, 0, 0, 0.25f),
                                      ui::ShapeKind::Capsule);
    relive->textContent = offer;
    relive->textCoins = Kit::LabelAt(balance->transform(), "TextCoins", "0", theme::kFontBody, kCentre, {0, 0},
                                     {120, 50});
    relive->uiPlayAgainPanel = root->gameObject();
    out.relive = relive;

    // Video revive: a play sign, its caption, the spinner while the advert comes.
    Transform* videoParent = c;
    Vec2 videoPos{0, look.videoY};
    // With a card, the video button becomes its child and is centred on it, so the card takes over
    // the position from `look`.
    if (look.videoCard) {
        ui::Image* bg = Kit::ShapeAt(c, "ImageVideoBg", {572, 144}, videoPos, Color(1, 1, 1, 0.06f),
                                     ui::ShapeKind::RoundedRect);
        bg->cornerRadius = theme::kCornerRadius;
        // The card catches clicks on its margin around the pill and has a button of its own, to
        // which no listener is added here.
        bg->raycastTarget = true;
        bg->gameObject()->AddComponent<ui::Button>()->targetGraphic = bg;
        videoParent = bg->transform();
        videoPos = {0, 0};
        out.videoCard = bg;
    }
    const std::string videoCaption = tr("看视频复活");
    ui::Button* videoButton = Kit::PillAt(videoParent, look.freeReviveName, videoCaption, {540, 112}, videoPos, kVideo);
    ui::Text* videoText = Kit::Caption(videoButton);
    videoText->gameObject()->name = "TextContent";
    FreeReviveButton* freeRevive = addFreeRevive(videoButton->gameObject());
    // Without a card the play sign doubles as the advert mark and takes the name ImageLoadAd; with
    // one, that name goes to the separate AD badge below, so it is not used twice.
    ui::Image* play = Kit::ShapeAt(videoButton->transform(), look.videoCard ? "Play" : "ImageLoadAd", {54, 54},
                                   {-214, 0}, Color(1, 1, 1, 0.25f), ui::ShapeKind::Circle);
    ui::Image* tri = Kit::ShapeAt(play->transform(), "Triangle", {26, 26}, {3, 0}, theme::kText, ui::ShapeKind::Polygon);
    tri->sides = 3;
    // A quarter turn clockwise, which makes an upward triangle point right like a play sign.
    tri->transform()->setLocalEulerAngles({0, 0, -90});
    GameObject* advertMark = play->gameObject();
    if (look.videoCard) {
        ui::Image* loadAd = Kit::ShapeAt(videoParent, "ImageLoadAd", {64, 30}, {240, 52}, theme::kCoin,
                                         ui::ShapeKind::Capsule);
        ui::Text* mark = Kit::LabelAt(loadAd->transform(), "Text", "AD", theme::kFontSmall, kCentre, {0, 0}, {64, 30},
                                      look.advertInk);
        mark->shadow = false;
        advertMark = loadAd->gameObject();
    }
    // Equal margins keep the caption centred and clear of the play sign, which ends 83 from the
    // left, and of the spinner, which begins 81 from the right.
    videoText->rectTransform()->setOffsetMin({90, 0});
    videoText->rectTransform()->setOffsetMax({-90, 0});
    ui::Image* spinner = Kit::ShapeAt(videoButton->transform(), "ImageLoading", {50, 50}, {214, 0}, theme::kText,
                                      ui::ShapeKind::Ring);
    spinner->outline = 6;
    spinner->type = ui::ImageType::Filled;
    spinner->fillMethod = ui::FillMethod::Radial360;
    // Leaves a gap of 108 degrees in the ring, without which its turning could not be seen.
    spinner->setFillAmount(0.7f);
    spinner->gameObject()->SetActive(false);
    freeRevive->textContent = videoText;
    freeRevive->imageLoading = spinner->gameObject();
    freeRevive->imageLoadAd = advertMark;
    freeRevive->uiPlayAgainPanel = root->gameObject();
    out.freeRevive = freeRevive;
    // Must be on the button's own object, since VideoWait finds the button with GetComponent.
    auto* wait = videoButton->gameObject()->AddComponent<VideoWait>();
    wait->spinner = spinner->gameObject();
    wait->caption = videoText;
    wait->captionText = videoCaption;
    wait->revive = freeRevive;
    wait->reoffer = look.reofferVideo;

    // At 250 wide and 135 either side of the centre, the two buttons leave a gap of 20. They are
    // not in the returned struct, so callers have to find them by name.
    Kit::PillAt(c, "ButtonPlayAgain", tr("再玩一次"), {250, 96}, {-135, look.buttonsY}, theme::kPrimary);
    Kit::PillAt(c, "ButtonHome", tr("返回大厅"), {250, 96}, {135, look.buttonsY}, theme::kSurfaceRaised);
    // Hidden only after the wiring is complete, so the next showing runs VideoWait's OnEnable with
    // its fields set.
    root->gameObject()->SetActive(false);
    return out;
}

}  // namespace MiniGamesHall
