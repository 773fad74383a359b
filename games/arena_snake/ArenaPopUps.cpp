// The arena's pop-ups: boosters, the coin panel, the revive offer, the end figures and the XP
// pop-ups, the free-coin offer, the coins earned and the house advert.
#include <string>
#include <fmt/format.h>

#include "core/kit/Kit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AdvertisementManager.h"
#include "games/arena_snake/ArenaIcons.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaScreens.h"
#include "games/arena_snake/CoinBurst.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SceneSeams.h"
#include "games/arena_snake/XpManager.h"

namespace Brevan::Kesmiro::screens {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

// A pop-up: a dimmed layer with a card that pops in on every show; hidden at first. The card sits
// `at` from the middle of the screen above the banner's strip.
Transform* PopUp(Transform* parent, const std::string& name, Vec2 size, Vec2 at, GameObject** layerOut, bool dim = true) {
    // Gives back two things: the card to fill as the result, and the layer to show or hide through
    // layerOut, which must not be null. Pass dim as false when another layer already shades the
    // screen.
    ui::RectTransform* layer = Layer(parent, name, dim);
    ui::Image* card = Kit::Place(Kit::Panel(layer, "Card", size, look::kCard), at + Vec2{0, look::kPopUpLift});
    Kit::PopOnShow::Add(layer, card);
    // The layer is hidden right away, so the builders add their content to a card nobody sees yet.
    // Showing the layer later is what starts the pop.
    layer->gameObject()->SetActive(false);
    *layerOut = layer->gameObject();
    return card->transform();
}

// Two eyes on a skin's head picture, looking to the right.
void Eyes(Transform* head, float size) {
    // The sizes and offsets are fractions of the head, so one face fits heads of different sizes.
    // For a head of 104 the eyes are about 29 wide at x = 19, y = 21 and -21, with the pupils 6
    // units further right.
    for (float y : {0.2f, -0.2f}) {
        Kit::ShapeAt(head, "Eye", {size * 0.28f, size * 0.28f}, {size * 0.18f, size * y}, Color::White(), ui::ShapeKind::Circle);
        Kit::ShapeAt(head, "Pupil", {size * 0.14f, size * 0.14f}, {size * 0.24f, size * y}, look::kInk, ui::ShapeKind::Circle);
    }
}

// A button that plays an advert: the film icon at `iconX` on its left, its caption moved aside.
ui::Button* VideoPill(Transform* card, const std::string& name, const std::string& text, Vec2 size, Vec2 at,
                      Vec2 captionAt, Vec2 captionSize, float iconX, float iconSize) {
    // Pill centres its caption, so the text is moved only after the button exists. All positions
    // are in the button's own centred coordinates. For the 240 wide ButtonSureFree the icon covers
    // -105 to -71 and the caption -53 to 97.
    ui::Button* b = Pill(card, name, text, size, at, look::kVideo, theme::kFontBody);
    Reframe(Kit::Caption(b), captionAt, captionSize);
    icons::Video(b->transform(), {iconX, 0}, iconSize);
    return b;
}

// The holder is tiny because just its position counts. Both callers put it on the centre of a coin
// icon, so the burst seems to come out of that coin; moving the icon means moving the burst.
CoinBurst* Burst(Transform* parent, Vec2 at) {
    ui::RectTransform* r = Kit::At(parent, "CoinBurst", {0.5f, 0.5f}, {10, 10}, at, {0.5f, 0.5f});
    return r->gameObject()->AddComponent<CoinBurst>();
}
}  // namespace

void BuildBoosterPopUp(Context& c) {
    GUiManager* g = c.gui;
    GameObject* layer = nullptr;
    // One size serves both the card and its close button, which keeps the button in the corner
    // when the card is resized.
    const Vec2 size{820, 500};
    Transform* card = PopUp(c.canvas, "boosterPopUp", size, {0, 0}, &layer);
    g->boosterPopUp = layer;
    g->labels.title = Caption(card, "title", Zh(6), theme::kFontTitle, {0, 200}, {600, 56}, theme::kCoin);
    OnClick(c, CloseAt(card, size), [] {
        if (GUiManager* m = GUiManager::instance()) m->OpenBoosterPopUp(false);
    });
    for (int k = 0; k < 2; ++k) {
        const bool ghost = k == 0;
        // Columns 370 wide at -200 and 200 span -385 to -15 and 15 to 385, which leaves 30 between
        // them and 25 to each edge of the card.
        const float x = ghost ? -200 : 200;
        ui::Image* column = Kit::Place(Kit::Panel(card, ghost ? "Ghost" : "Grow", {370, 390}, look::kCardRaised), {x, -34});
        Transform* t = column->transform();
        Kit::ShapeAt(t, "Disc", {84, 84}, {-110, 130}, Color(0, 0, 0, 0.3f), ui::ShapeKind::Circle);
        if (ghost) icons::Ghost(t, {-110, 132}, 56);
        else icons::Grow(t, {-110, 132}, 56);
        // Two lines' room: the longer titles ("La croissance des accessoires") wrap at their
        // smallest size.
        ui::Text* title = Kit::LabelAt(t, ghost ? "ghostTitle" : "addSpeedTitle", Zh(ghost ? 26 : 27), theme::kFontBody,
                                       {0.5f, 0.5f}, {46, 156}, {210, 56}, theme::kText, ui::TextAnchor::MiddleLeft);
        title->minFontSize = 18;
        // The count starts as "0" and is kept in the GUiManager beside the counts for the menu and
        // the match, so a change in stock has three texts to update for each booster.
        ui::Text* count = Kit::LabelAt(t, ghost ? "ghostBoosterCountTxtInPopUp" : "growBoosterCountTxtInpoUp", "0",
                                       theme::kFontTitle, {0.5f, 0.5f}, {46, 106}, {210, 58}, theme::kCoin,
                                       ui::TextAnchor::MiddleLeft);
        ui::Text* dec = Caption(t, ghost ? "ghostDec" : "addSpeedDec", Zh(ghost ? 38 : 39), theme::kFontSmall, {0, 40},
                                {330, 70}, theme::kTextMuted);
        dec->minFontSize = 16;
        // The caption is made from the same constant that names the price in GUiManager, so the
        // figure on the button follows when the constant changes.
        auto* buy = Pill(t, ghost ? "ghostBuyBtn" : "growBuyBtn", std::to_string(GUiManager::kBoosterPrice), {300, 72},
                         {0, -52}, look::kAccent, theme::kFontBody);
        // Shifts the price to the right to make room for the coin drawn at the pill's left.
        Reframe(Kit::Caption(buy), {22, 0}, {190, 52});
        icons::Coin(buy->transform(), {-60, 0}, 40);
        // The pill's own caption stays empty because this button needs two lines: the wording in
        // the upper half and the count of views below it. Both are separate captions added next.
        auto* video = Pill(t, ghost ? "lookAudio_GhostBut" : "lookAudio_GrowBut", "", {300, 84}, {0, -142}, look::kVideo,
                           theme::kFontSmall);
        icons::Video(video->transform(), {-116, 0}, 40);
        // This wording is written here instead of coming from a text row, and its pointer is kept
        // in the GUiManager itself, not among the labels.
        ui::Text* videoDec = Caption(video->transform(), ghost ? "lookAudio_BoosterDec" : "lookAudio_GrowDec", "观看视频",
                                     theme::kFontSmall, {22, 14}, {220, 56});
        videoDec->minFontSize = 14;
        ui::Text* videoTimes = Caption(video->transform(), ghost ? "lookAudioTimes_Ghost" : "lookAudioTimes_Grow", "",
                                       20, {22, -20}, {220, 28}, Color(1, 1, 1, 0.85f));
        // Hands over what the loop built and binds the actions. A widget added to the column needs
        // a line in both branches, or one booster keeps an unset pointer.
        if (ghost) {
            g->labels.ghostTitle = title;
            g->labels.ghostDec = dec;
            g->ghostBoosterCountTxtInPopUp = count;
            g->ghostBuyBtn = buy;
            g->lookAudio_GhostBut = video;
            g->lookAudio_BoosterDec = videoDec;
            g->lookAudioTimes_Ghost = videoTimes;
            OnClick(c, buy, [] {
                if (GUiManager* m = GUiManager::instance()) m->BuyGhostBooster();
            });
            // Asks for a ghost booster in exchange for a video. The buy button beside it is the
            // way to pay with coins.
            OnClick(c, video, [] {
                if (GUiManager* m = GUiManager::instance()) m->OnLookAudioGetGhost();
            });
        } else {
            g->labels.addSpeedTitle = title;
            g->labels.addSpeedDec = dec;
            g->growBoosterCountTxtInpoUp = count;
            g->growBuyBtn = buy;
            g->lookAudio_GrowBut = video;
            g->lookAudio_GrowDec = videoDec;
            g->lookAudioTimes_Grow = videoTimes;
            OnClick(c, buy, [] {
                if (GUiManager* m = GUiManager::instance()) m->BuyDoubleGrowBooster();
            });
            OnClick(c, video, [] {
                if (GUiManager* m = GUiManager::instance()) m->OnLookAudioGetGrow();
            });
        }
    }
}

void BuildCoinPanel(Context& c) {
    GUiManager* g = c.gui;
    GameObject* layer = nullptr;
    // The size is used again for the close button below, so change it here and not in the PopUp
    // call.
    const Vec2 size{520, 380};
    Transform* card = PopUp(c.canvas, "coinBuyPanel", size, {0, 0}, &layer);
    g->coinBuyPanel = layer;
    // Clear of the close button at the card's top right: a longer title shrinks instead.
    g->labels.coinTitle = Caption(card, "coinTitle", Zh(45), theme::kFontTitle, {0, 136}, {350, 56}, theme::kCoin);
    OnClick(c, CloseAt(card, size), [] {
        if (GUiManager* m = GUiManager::instance()) m->OpenCoinPanel(false);
    });
    // The coins stand at x = -40, 0 and 40 and overlap, being 70 wide. The middle one is raised by
    // 16, to y = 56, which makes a small pile.
    for (int i = 0; i < 3; ++i) icons::Coin(card, {-40.0f + 40 * i, 40.0f + (i == 1 ? 16 : 0)}, 70);
    // The amount comes from kFreeCoins, as does the figure on the earned-coins pop-up, so the
    // promise and the result read the same.
    Caption(card, "Amount", fmt::format("+{}", MyAdsManager::kFreeCoins), theme::kFontTitle, {0, -36}, {300, 56},
            theme::kCoin);
    auto* free = VideoPill(card, "freeHit", "免费", {300, 80}, {0, -122}, {24, 0}, {190, 60}, -90, 40);
    g->labels.freeHitTxt = Kit::Caption(free);
    // The same free coins as the menu's button: it waits with it, and looks it.
    free->gameObject()->AddComponent<ui::CanvasGroup>();
    // The object goes to c.ads so that this pill can be dimmed through its canvas group, in step
    // with the menu's pill.
    c.ads->coinPanelFree = free->gameObject();
    OnClick(c, free, [] {
        MyAdsManager* m = MyAdsManager::instance();
        // The wait is tested at click time, since a dimmed pill could still receive a tap. While
        // totalTime is above 0, or without an ads manager, the click ends here and no video is
        // asked for.
        if (!m || m->totalTime > 0) return;
        if (adController* a = adController::current()) a->ShowIncentivizedAdForCoin();
    });
}

void BuildEndPopUps(Context& c) {
    GUiManager* g = c.gui;
    ArenaLabels& l = g->labels;

    // The revive offer.
    {
        // This pop-up and its refusal button go to c.widgets and not to the GUiManager, and both
        // answers are handled by the GameManager.
        GameObject* layer = nullptr;
        const Vec2 size{600, 400};
        Transform* card = PopUp(c.canvas, "resurgencePopUp", size, {0, 0}, &layer);
        c.widgets->resurgencePopUp = layer;
        l.resurgenceTitle = Caption(card, "resurgenceTitle", "\t\t" + Zh(14), theme::kFontTitle, {0, 140}, {540, 56}, theme::kDanger);
        l.dec_1 = Caption(card, "dec_1", "\t" + Zh(15), theme::kFontBody, {0, 70}, {540, 44});
        l.dec_2 = Caption(card, "dec_2", Zh(16), theme::kFontSmall, {0, 24}, {540, 40}, theme::kTextMuted);
        auto* yes = VideoPill(card, "ButtonResurgence", Zh(17), {360, 84}, {0, -62}, {24, 0}, {270, 64}, -130, 42);
        l.resurgrnceTxt = Kit::Caption(yes);
        // The card has no close button, so the two pills are its answers. Neither handler hides
        // the card here; that is left to the GameManager's methods.
        OnClick(c, yes, [] {
            if (GameManager* gm = GameManager::instance) gm->OnResurgenceDeal();
        });
        auto* no = Pill(card, "no_But", Zh(18), {260, 60}, {0, -152}, look::kCardRaised, theme::kFontSmall);
        l.cancelResurTxt = Kit::Caption(no);
        c.widgets->no_But = no->gameObject();
        OnClick(c, no, [] {
            if (GameManager* gm = GameManager::instance) gm->OnNoResurgenceDeal();
        });
    }

    // The figures of the match that ended, beside the XP earned and its offer, over one dim.
    {
        // The two cards that follow stand side by side and are built without a dim of their own,
        // as two shades on top of each other would darken the screen twice. This layer is made
        // first so that it lies under both, and it has to be shown and hidden separately from
        // them.
        ui::RectTransform* dim = Layer(c.canvas, "endPopUpsDim", true);
        dim->gameObject()->SetActive(false);
        g->endPopUpsDim = dim->gameObject();
    }
    {
        GameObject* layer = nullptr;
        // At 470 wide and centred on -260, this card spans -495 to -25. The XP offer mirrors it
        // from 25 to 495, which leaves 50 between them.
        const Vec2 size{470, 430};
        Transform* card = PopUp(c.canvas, "statisticsPopUp", size, {-260, 0}, &layer, false);
        g->statisticsPopUp = layer;
        l.dataAllTxt = Caption(card, "dataAllTxt", Zh(34), theme::kFontTitle, {-24, 160}, {340, 56}, theme::kCoin);
        OnClick(c, CloseAt(card, size), [] {
            if (GUiManager* m = GUiManager::instance()) m->CloseStatistics();
        });
        // Describes one line of the figures. The two pointers to members name the slots to fill,
        // the caption in ArenaLabels and the value in GUiManager, so a single loop can build and
        // wire the four lines.
        struct Row {
            const char* caption;
            int text;
            GUiManager::Label ArenaLabels::*label;
            const char* value;
            GUiManager::Label GUiManager::*field;
        };
        // The order here is the order on the card from top to bottom. A new figure takes one entry
        // plus a member in each class, and room on the card.
        const Row rows[] = {{"yourScoreTxt", 30, &ArenaLabels::yourScoreTxt, "yourScore", &GUiManager::yourScore},
                            {"eatWeightTxt", 31, &ArenaLabels::eatWeightTxt, "eatenMass", &GUiManager::eatenMass},
                            {"eatEnemyTxt", 32, &ArenaLabels::eatEnemyTxt, "eatenEnemy", &GUiManager::eatenEnemy},
                            {"lifeTimeTxt", 33, &ArenaLabels::lifeTimeTxt, "survivalTime", &GUiManager::survivalTime}};
        // Lines stand at y = 80, 10, -60 and -130. Each is 58 high, so a step of 70 leaves gaps of
        // 12, and the last one ends at -159 on a card that reaches -215.
        float y = 80;
        for (const Row& r : rows) {
            Kit::ShapeAt(card, "RowBack", {410, 58}, {0, y}, Color(0, 0, 0, 0.2f), ui::ShapeKind::RoundedRect)->cornerRadius = 14;
            ui::Text* caption = Kit::LabelAt(card, r.caption, Zh(r.text), theme::kFontSmall, {0.5f, 0.5f}, {-70, y},
                                             {250, 50}, theme::kTextMuted, ui::TextAnchor::MiddleLeft);
            caption->minFontSize = 14;
            // The member pointer is read from r first and then applied to l, as the dot binds
            // tighter than the pointer-to-member operator. The line for the value works the same
            // way on g.
            l.*r.label = caption;
            g->*r.field = Kit::LabelAt(card, r.value, "0", theme::kFontBody, {0.5f, 0.5f}, {120, y}, {150, 50}, theme::kText,
                                       ui::TextAnchor::MiddleRight);
            y -= 70;
        }
    }
    {
        GameObject* layer = nullptr;
        const Vec2 size{470, 430};
        Transform* card = PopUp(c.canvas, "doubleXpPopup", size, {260, 0}, &layer, false);
        g->doubleXpPopup = layer;
        l.resultTitle = Caption(card, "resultTitle", "\t\t" + Zh(20), theme::kFontTitle, {0, 160}, {420, 56}, theme::kCoin);
        l.youGetTxt = Caption(card, "youGetTxt", "\t" + Zh(21), theme::kFontBody, {0, 100}, {420, 44}, theme::kTextMuted);
        // Left empty because the XP earned is known only once a match has ended.
        g->earnedXPTxtOnDoublePopup = Caption(card, "earnedXPTxtOnDoublePopup", "", theme::kFontHuge - 12, {0, 32},
                                              {420, 84}, look::kXp);
        auto* yes = Pill(card, "doubleXP_But", Zh(23), {380, 86}, {0, -64}, look::kVideo, theme::kFontBody);
        ui::Text* yesCaption = Kit::Caption(yes);
        // Lifts the caption to the upper part of the pill, which makes room below it for the
        // doubled amount.
        Reframe(yesCaption, {-6, 14}, {230, 40});
        l.doubleXPTxt = yesCaption;
        g->yesDoubleXpTxt = Caption(yes->transform(), "yesDoubleXpTxt", "", theme::kFontSmall, {-6, -18}, {230, 30}, theme::kCoin);
        icons::Video(yes->transform(), {-150, 0}, 42);
        c.ads->doubleXP_But = yes->gameObject();
        // This choice only asks for the video. The XP is not worked out here, unlike the other
        // button, which calls CalculateXPlevel at once.
        OnClick(c, yes, [] {
            if (adController* a = adController::current()) a->ShowIncentivizedAdForDoubleXP();
        });
        auto* no = Pill(card, "ButtonSure", Zh(24), {300, 76}, {0, -164}, look::kCardRaised, theme::kFontBody);
        ui::Text* noCaption = Kit::Caption(no);
        Reframe(noCaption, {-40, 0}, {150, 56});
        l.sureTxt = noCaption;
        g->noDoubleXpTxt = Caption(no->transform(), "noDoubleXpTxt", "", theme::kFontSmall, {84, 0}, {110, 40}, look::kXp);
        // Passing false settles the XP without doubling. This is the way out for a player who
        // wants no video, as the card has no close button.
        OnClick(c, no, [] {
            if (XpManager* x = XpManager::instance()) x->CalculateXPlevel(false);
        });
    }

    // The flyer of the XP earned: it grows over the menu, then goes to the XP bar.
    {
        // Where the double-XP offer was, beside the figures; it flies down to the XP bar.
        ui::RectTransform* holder =
            Kit::At(c.canvas, "XpFlyer", {0.5f, 0.5f}, {10, 10}, {260, look::kPopUpLift}, {0.5f, 0.5f});
        // The flyer is a child of the holder, so its local zero is the place of the XP offer. The
        // holder's x of 260 repeats that card's offset, and the two must change together.
        ui::RectTransform* fly = Kit::At(holder, "earnedXpAnimGo", {0.5f, 0.5f}, {340, 80}, {0, 0}, {0.5f, 0.5f});
        Kit::Shape(fly->gameObject(), look::kCardRaised, ui::ShapeKind::Capsule, 0, true);
        g->earnedXpAnimText = Caption(fly, "earnedXpAnimText", "", theme::kFontTitle, {0, 0}, {320, 64}, look::kXp);
        // The text is a child of the capsule, so hiding or moving this one object takes both
        // along.
        fly->gameObject()->SetActive(false);
        g->earnedXpAnimGo = fly->gameObject();
    }

    // A new level: its number (or the veteran skin it unlocked), the reward, the next skin.
    {
        GameObject* layer = nullptr;
        // The star with its arrows and the new skin share the left half of this card, the reward
        // has the right half, and the strip for the next skin lies below.
        const Vec2 size{660, 580};
        Transform* card = PopUp(c.canvas, "popUpxpLevelReached", size, {0, 0}, &layer);
        g->popUpxpLevelReached = layer;
        l.getNewLevTxt = Caption(card, "getNewLevTxt", Zh(44), theme::kFontTitle, {0, 242}, {460, 56}, theme::kCoin);
        // The level reached on a badge at the corner, seen beside the star and beside a new skin.
        ui::Image* badge = icons::Star(card, {-276, 236}, 84);
        g->reachedXpLevelText = Caption(badge->transform(), "reachedXpLevelText", "", 28, {0, -3}, {56, 34}, look::kInk);
        ui::RectTransform* star = Kit::At(card, "xpLevelStarImage", {0.5f, 0.5f}, {180, 180}, {-160, 96}, {0.5f, 0.5f});
        ui::Image* starShape = icons::Star(star, {0, 0}, 180);
        // Two three-sided polygons, one above the other, make a double arrow. They belong to the
        // star's shape and therefore move and scale with it.
        for (float y : {-22.0f, 10.0f}) {
            ui::Image* arrow = Kit::ShapeAt(starShape->transform(), "Up", {56, 40}, {0, y}, look::kInk.WithAlpha(0.8f),
                                            ui::ShapeKind::Polygon);
            arrow->sides = 3;
        }
        g->xpLevelStarImage = star->gameObject();
        // Takes the same place as the star, so one of the two should show at a time. The star
        // starts visible and the skin hidden, and both are stored so that they can be swapped.
        ui::RectTransform* skin = Kit::At(card, "earnedSkin", {0.5f, 0.5f}, {320, 230}, {-160, 80}, {0.5f, 0.5f});
        // The glow is created before the head and is wider, 150 against 104, so it shows as a halo
        // around it.
        Kit::ShapeAt(skin, "Glow", {150, 150}, {0, 30}, theme::kCoin.WithAlpha(0.25f), ui::ShapeKind::Circle);
        l.rewardTxt_1 = Caption(skin, "rewardTxt_1", Zh(41), 20, {0, 122}, {200, 30}, theme::kTextMuted);
        g->earnedSkinImage = Kit::ShapeAt(skin, "earnedSkinImage", {104, 104}, {0, 30}, Color::White(), ui::ShapeKind::Circle);
        g->earnedSkinImage->shadow = true;
        // The number must equal the diameter of the head picture, or the face no longer fits it.
        // The eyes are children of the picture and are hidden with it.
        Eyes(g->earnedSkinImage->transform(), 104);
        l.unLockSkinTitle = Caption(skin, "unLockSkinTitle", "\t\t" + Zh(20), theme::kFontBody, {0, -44}, {300, 40}, theme::kCoin);
        l.unLockSkinDec = Caption(skin, "unLockSkinDec", Zh(40), 20, {0, -90}, {320, 56}, theme::kTextMuted);
        l.unLockSkinDec->minFontSize = 17;  // a long line wraps rather than shrinking away
        skin->gameObject()->SetActive(false);
        g->earnedSkinGo = skin->gameObject();

        ui::Image* reward = Kit::Place(Kit::Panel(card, "Reward", {250, 180}, look::kCardRaised), {170, 96});
        l.rewardTxt = Caption(reward->transform(), "rewardTxt", Zh(41), theme::kFontBody, {0, 52}, {220, 40}, theme::kTextMuted);
        icons::Coin(reward->transform(), {-50, -20}, 60);
        // The "50" is a starting text, and the pointer is kept so that the real reward can be
        // written for each level.
        g->rewordForNewXpLevelText = Caption(reward->transform(), "rewordForNewXpLevelText", "50", theme::kFontTitle,
                                             {36, -20}, {110, 56}, theme::kCoin);
        // Same offset as the coin icon above, so the burst starts at that coin.
        g->coinParticleNewXpLevel = Burst(reward->transform(), {-50, -20});

        ui::RectTransform* next = Kit::At(card, "nextSkinGos", {0.5f, 0.5f}, {580, 130}, {0, -128}, {0.5f, 0.5f});
        Kit::Shape(next->gameObject(), Color(0, 0, 0, 0.22f), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
        l.nextSkinTxt = Kit::LabelAt(next, "nextSkinTxt", Zh(42), theme::kFontSmall, {0.5f, 0.5f}, {-80, 34}, {380, 36},
                                     theme::kTextMuted, ui::TextAnchor::MiddleLeft);
        l.nextSkinTxt->minFontSize = 14;
        g->nextXPSkinText = Caption(next, "nextXPSkinText", "", theme::kFontTitle, {150, 34}, {100, 58}, theme::kCoin);
        g->newxtXpSkinImage = Kit::ShapeAt(next, "newxtXpSkinImage", {70, 70}, {236, 0}, Color::White(), ui::ShapeKind::Circle);
        g->newxtXpSkinImage->shadow = true;
        Eyes(g->newxtXpSkinImage->transform(), 70);
        // Five segments 70 wide, 82 apart, from x = -230 to 98. They are appended from left to
        // right, so the index follows the progress. Building the screen twice for one GUiManager
        // would append five more.
        for (int i = 0; i < 5; ++i)
            g->newSkinProgresImages.push_back(Kit::ShapeAt(next, "newSkinProgresImage", {70, 18}, {-230.0f + 82 * i, -30},
                                                           Color::White(), ui::ShapeKind::Capsule));
        // The strip is stored as one object, so its text, picture and segments can be hidden
        // together.
        g->nextSkinGos = next->gameObject();
        auto* close = Kit::RoundControl<ui::Button>(card, "closeBtnLevelReached", {0.5f, 0.5f}, {0, -240}, 72, look::kAccent);
        icons::Check(close->transform(), {0, 0}, 40);
        g->closeBtnLevelReached = close->gameObject();
        // Closing goes through CloseLevelReached instead of just hiding the layer, which leaves
        // the GUiManager in charge of what comes after.
        OnClick(c, close, [] {
            if (GUiManager* m = GUiManager::instance()) m->CloseLevelReached();
        });
    }
}

void BuildWalletPopUps(Context& c) {
    GUiManager* g = c.gui;
    ArenaLabels& l = g->labels;

    // The free-coin offer, also shown when a purchase finds too few coins.
    {
        GameObject* layer = nullptr;
        const Vec2 size{560, 360};
        Transform* card = PopUp(c.canvas, "moreVideoPop", size, {0, 0}, &layer);
        // Two owners hold the same layer, the GUiManager and c.ads, so either can show or hide it.
        // It is one object, and hiding it through one is seen by the other.
        g->moreVideoPopUp = layer;
        c.ads->moreVideoPop = layer;
        l.sureFreeGoidTxt = Caption(card, "sureFreeGoidTxt", "\t\t" + Zh(20), theme::kFontTitle, {0, 124}, {500, 56}, theme::kCoin);
        icons::Coin(card, {0, 50}, 76);
        l.sureDec = Caption(card, "sureDec", Zh(43), theme::kFontBody, {0, -22}, {500, 44});
        auto* sure = VideoPill(card, "ButtonSureFree", Zh(24), {240, 72}, {-130, -116}, {22, 0}, {150, 56}, -88, 34);
        l.sureFreeTxt = Kit::Caption(sure);
        // Asks for the video and leaves the pop-up open; hiding it is not done by this handler.
        OnClick(c, sure, [] {
            if (adController* a = adController::current()) a->ShowIncentivizedAdForCoin();
        });
        auto* cancel = Pill(card, "ButtonCancel", Zh(9), {220, 72}, {124, -116}, look::kCardRaised, theme::kFontBody);
        l.cancelTxt = Kit::Caption(cancel);
        OnClick(c, cancel, [] {
            // The layer is read from the manager at click time, so the handler keeps no pointer of
            // its own.
            if (GUiManager* m = GUiManager::instance()) m->ShowPanel(m->moreVideoPopUp, false);
        });
    }

    // The coins a video earned.
    {
        GameObject* layer = nullptr;
        const Vec2 size{420, 320};
        Transform* card = PopUp(c.canvas, "earndCoinPopUp", size, {0, 0}, &layer);
        g->earndCoinPopUp = layer;
        icons::Coin(card, {0, 50}, 110);
        // The burst has the same centre as the big coin, 50 units above the card's middle.
        g->coinParticleEarndVideo = Burst(card, {0, 50});
        Caption(card, "Amount", fmt::format("+{}", MyAdsManager::kFreeCoins), theme::kFontHuge - 12, {0, -40}, {300, 84},
                theme::kCoin);
        auto* ok = Kit::RoundControl<ui::Button>(card, "ButtonOk", {0.5f, 0.5f}, {0, -120}, 72, look::kAccent);
        icons::Check(ok->transform(), {0, 0}, 40);
        OnClick(c, ok, [] {
            if (GUiManager* m = GUiManager::instance()) m->CloseEarnedCoin();
        });
    }

    // The exit button's question: leave the app, or stay.
    {
        GameObject* layer = nullptr;
        const Vec2 size{480, 360};
        Transform* card = PopUp(c.canvas, "exitPopUp", size, {0, 0}, &layer);
        g->exitPopUp = layer;
        Kit::ShapeAt(card, "Disc", {100, 100}, {0, 100}, Color(0, 0, 0, 0.3f), ui::ShapeKind::Circle);
        icons::Power(card, {0, 100}, 70);
        // The question is a constant of ArenaLabels and not a numbered text row, unlike the two
        // answers below it.
        l.exitQuestionTxt = Caption(card, "exitQuestionTxt", ArenaLabels::kExitQuestionZh, theme::kFontTitle, {0, 10},
                                    {440, 60});
        auto* sure = Pill(card, "ButtonSureExit", Zh(24), {190, 72}, {-110, -100}, theme::kDanger, theme::kFontBody);
        l.exitSureTxt = Kit::Caption(sure);
        // Passes the player's yes on. The pop-up is not closed here, since the app is about to be
        // left.
        OnClick(c, sure, [] {
            if (MyAdsManager* m = MyAdsManager::instance()) m->SureExitGame(true);
        });
        auto* stay = Pill(card, "ButtonCancelExit", Zh(9), {190, 72}, {110, -100}, look::kCardRaised, theme::kFontBody);
        l.exitCancelTxt = Kit::Caption(stay);
        // Staying takes two steps: the no is reported to the ads manager, then the pop-up is
        // closed. The tests are separate, so the pop-up closes even when there is no ads manager.
        OnClick(c, stay, [] {
            if (MyAdsManager* m = MyAdsManager::instance()) m->SureExitGame(false);
            if (GUiManager* m = GUiManager::instance()) m->OpenExitPopUp(false);
        });
    }

    // The house advert: a picture that fills its box; nothing feeds it one.
    {
        // Built without PopUp, so there is no card and no pop on show, and the lift above the
        // banner has to be added by hand to the picture and to the close button.
        ui::RectTransform* layer = Layer(c.canvas, "AdvertisementPanel", true);
        ui::RectTransform* box = Kit::At(layer, "image", {0.5f, 0.5f}, {900, 520}, {0, look::kPopUpLift}, {0.5f, 0.5f});
        ui::Image* picture = Kit::Shape(box->gameObject(), Color::White(), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
        picture->raycastTarget = true;
        auto* tap = box->gameObject()->AddComponent<ui::Button>();
        tap->targetGraphic = picture;
        // Bound directly and not through OnClick, so neither a tap on the advert nor closing it
        // plays the click sound.
        c.subs->Bind(tap, tap->onClick, [] {
            if (AdvertisementManager* a = AdvertisementManager::instance()) a->OnAdTapped();
        });
        // Centred on the picture's top right corner: half of 900 is 450 and half of 520 is 260.
        // The button is a child of the layer and not of the picture, so the lift must be added
        // here too.
        auto* close = Kit::CloseButton(layer, "ButtonClose", {450, 260 + look::kPopUpLift}, 60);
        c.subs->Bind(close, close->onClick, [] {
            if (AdvertisementManager* a = AdvertisementManager::instance()) a->CloseAd();
        });
        // The advert manager gets the picture to fill and the layer to show. The layer is hidden
        // afterwards, so the panel stays out of sight until it is switched on.
        c.house->image = picture;
        c.house->parent = layer->gameObject();
        layer->gameObject()->SetActive(false);
    }
}

}  // namespace Brevan::Kesmiro::screens
