// The opening screen, the main menu and the in-game panel, and the pieces every arena screen shares.
#include <algorithm>
#include <cmath>

#include "core/kit/Kit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextBackend.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaIcons.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaScene.h"
#include "games/arena_snake/ArenaScreens.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/MoveJoystick.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/Seams.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/SoundManager.h"
#include "sdk/ADManager.h"

namespace Brevan::Kesmiro::screens {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

// Picks entry 0 of a text row, which the builders use as a caption's first wording. They keep the
// Text pointers in the labels so that the wording can be replaced afterwards. The row number is
// not checked here.
const std::string& Zh(int row) { return ArenaText::lan(row)[0]; }

// With dim set, the layer carries a shade that also takes touches, so they do not reach what lies
// under it. Without dim it has no picture at all, and a caller that must stop touches adds its own
// shape, as the main menu and the opening do.
ui::RectTransform* Layer(Transform* parent, const std::string& name, bool dim) {
    ui::RectTransform* layer = Kit::Fill(parent, name);
    if (dim) Kit::Shape(layer->gameObject(), look::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    return layer;
}

// Creates a text anchored at its parent's centre. It is not Kit::Caption, which fetches the text a
// button already has.
ui::Text* Caption(Transform* parent, const std::string& name, const std::string& text, int size, Vec2 pos, Vec2 box,
                  Color colour) {
    ui::Text* t = Kit::LabelAt(parent, name, text, size, {0.5f, 0.5f}, pos, box, colour);
    // Multiplying before dividing matters in integer arithmetic: size 22 gives 66 / 5 = 13, while
    // 3 / 5 taken first would give 0. kSmallestFitSize is the lower bound when three fifths of a
    // small size falls below it.
    t->minFontSize = std::max(ui::kSmallestFitSize, size * 3 / 5);
    return t;
}

ui::Button* Pill(Transform* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos, Color colour,
                 int fontSize) {
    ui::Button* b = Kit::PillAt(parent, name, text, size, pos, colour, fontSize);
    // The button's own text gets the same shrinking limit as Caption gives, so pill texts and free
    // captions behave alike in longer languages.
    if (ui::Text* t = Kit::Caption(b)) t->minFontSize = std::max(ui::kSmallestFitSize, fontSize * 3 / 5);
    return b;
}

// Moves a text that already exists, mostly a pill's caption that has to make room for an icon.
// Both anchors go to the centre first, so that size is the box's own width and height and pos
// counts from the parent's middle. The pointer is used unchecked, so the button must have a
// caption.
ui::Text* Reframe(ui::Text* t, Vec2 pos, Vec2 size) {
    ui::RectTransform* rt = t->rectTransform();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return t;
}

// Works in the card's centred coordinates, 34 units in from the top right corner: a card of 820 by
// 500 puts the button at 376, 216. The size passed must be the one the card was built with, or the
// button leaves the corner.
ui::Button* CloseAt(Transform* card, Vec2 cardSize) {
    return Kit::CloseButton(card, "ButtonClose", {cardSize.x / 2 - 34, cardSize.y / 2 - 34}, 60);
}

// The click sound comes before the action, so it is heard even when the action finds nothing to
// do. The sound manager is looked up at click time and may be absent. Controls bound straight
// through c.subs make no such sound.
void OnClick(Context& c, ui::Button* b, std::function<void()> fn) {
    c.subs->Bind(b, b->onClick, [fn = std::move(fn)] {
        if (SoundManager* s = SoundManager::instance()) s->PlayButSound();
        fn();
    });
}

namespace {

// The drawn snake of the skin preview: tail, body parts and head from left to right.
void SkinPreview(Transform* parent, GUiManager* gui, Vec2 at) {
    const int parts = 6;
    // The pieces are created from the tail to the head, so that each overlaps the one before it.
    // The pointers go to the GUiManager, while the white given here is just a starting colour.
    gui->kuyrukUI = Kit::ShapeAt(parent, "kuyrukUI", {34, 34}, at + Vec2{-120, -10}, Color::White(), ui::ShapeKind::Circle);
    // Runs from i = 5 at the tail end down to i = 0 beside the head. The circles grow on the way:
    // i = 5 sits at x = -86 with a diameter of 42, i = 0 at x = 64 with a diameter of 52.
    for (int i = parts - 1; i >= 0; --i) {
        const float x = -86 + static_cast<float>(parts - 1 - i) * 30;
        const float y = 8 * std::sin(static_cast<float>(i) * 0.9f) - 6;
        const float d = 40 + static_cast<float>(parts - i) * 2;
        ui::Image* part = Kit::ShapeAt(parent, "govdeUI", {d, d}, at + Vec2{x, y}, Color::White(), ui::ShapeKind::Circle);
        part->shadow = true;
        // Inserting at the front turns the creation order round: govdeUI[0] is the part next to
        // the head and govdeUI[5] the one next to the tail.
        gui->govdeUI.insert(gui->govdeUI.begin(), part);
    }
    const Vec2 head = at + Vec2{100, 4};
    // The horns are made before the head and sit about 33 units from its centre. The head's radius
    // is 32, so it covers their inner halves.
    gui->boynuz1UI = Kit::ShapeAt(parent, "boynuz1UI", {18, 18}, head + Vec2{-14, 30}, Color::White(), ui::ShapeKind::Circle);
    gui->boynuz2UI = Kit::ShapeAt(parent, "boynuz2UI", {18, 18}, head + Vec2{-14, -30}, Color::White(), ui::ShapeKind::Circle);
    gui->kafaUI = Kit::ShapeAt(parent, "kafaUI", {64, 64}, head, Color::White(), ui::ShapeKind::Circle);
    gui->kafaUI->shadow = true;
    // Each pupil lies 4 units right of its eye's centre, which makes the snake look ahead. The
    // eyes are not stored, as they keep their colours whatever the skin.
    for (float y : {12.0f, -12.0f}) {
        Kit::ShapeAt(parent, "Eye", {18, 18}, head + Vec2{12, y}, Color::White(), ui::ShapeKind::Circle);
        Kit::ShapeAt(parent, "Pupil", {9, 9}, head + Vec2{16, y}, look::kInk, ui::ShapeKind::Circle);
    }
}

// A logo holder: child 0 the title in the language's picture, child 1 an emblem of its own.
GameObject* Logo(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, GUiManager::Label& title) {
    // The anchor is a parameter because the opening centres its logo while the menu hangs it from
    // the top edge. The title goes out through the last argument, and the returned holder is what
    // the caller stores in Logos.
    ui::RectTransform* holder = Kit::At(parent, name, anchor, {640, 120}, pos, {0.5f, 0.5f});
    ui::RectTransform* first = Kit::Fill(holder, "Logo0");
    ui::Text* t = Caption(first, "logo", Zh(37), theme::kFontHuge - 8, {0, 0}, {640, 110}, Color::White());
    t->shadow = true;
    title = t;
    ui::RectTransform* second = Kit::Fill(holder, "Logo1");
    // Seven beads grow from 44 to 68 units while x runs from -150 to 150, with the sine lifting
    // and lowering them by up to 10.
    for (int i = 0; i < 7; ++i)
        Kit::ShapeAt(second, "Bead", {44.0f + i * 4, 44.0f + i * 4}, {-150.0f + i * 50, 10 * std::sin(i * 1.1f)},
                     i % 2 ? look::kAccent : Color::Rgb(0xA5F27A), ui::ShapeKind::Circle);
    // The emblem starts hidden, so the title is what shows until the two children are switched.
    second->gameObject()->SetActive(false);
    return holder->gameObject();
}

GameObject* BuildSticks(Transform* parent) {
    auto* layer = Kit::Fill(parent, "Sticks");
    // Steering: a wide touch area at the lower left with a base ring and a knob.
    auto* area = Kit::At(layer, "MoveJoystick", {0, 0}, {360, 360}, {200, 250}, {0.5f, 0.5f});
    // Almost transparent, yet it is the part that takes the touch. At 360 units it reaches 65
    // units beyond the 230 unit ring on each side, so a thumb need not hit the drawn ring.
    Kit::Shape(area->gameObject(), Color(0, 0, 0, 0.001f), ui::ShapeKind::Circle)->raycastTarget = true;
    auto* base = Kit::Shape(area, "Back", {230, 230}, Color(1, 1, 1, 0.12f), ui::ShapeKind::Circle);
    // The rim is a child of the base, so it follows when the joystick moves the base.
    auto* rim = Kit::Shape(base->transform(), "Rim", {230, 230}, Color(1, 1, 1, 0.35f), ui::ShapeKind::Ring);
    rim->outline = 6;
    auto* knob = Kit::Shape(area, "Knob", {104, 104}, Color(1, 1, 1, 0.85f), ui::ShapeKind::Circle);
    knob->shadow = true;
    auto* move = area->gameObject()->AddComponent<MoveJoystick>();
    move->movementRange = 90;
    // The component moves the drawn parts through these pointers, so they have to be set before
    // the stick is used.
    move->buttonBack = base->rectTransform();
    move->buttonKnob = knob->rectTransform();

    // Boost: a round button at the lower right with two drawn arrows, "faster".
    auto* boost = Kit::At(layer, "FireJoystick", {1, 0}, {170, 170}, {-170, 240}, {0.5f, 0.5f});
    auto* disc = Kit::Shape(boost->gameObject(), look::kAccent.WithAlpha(0.9f), ui::ShapeKind::Circle, 0, true);
    disc->raycastTarget = true;
    auto* ring = Kit::Shape(boost, "Rim", {170, 170}, Color(1, 1, 1, 0.5f), ui::ShapeKind::Ring);
    ring->outline = 5;
    icons::Boost(boost, {0, 0}, 90);
    // The boost is driven by this component on the touched disc itself, not by a button, so it has
    // no OnClick handler and no click sound. Its buttonBack is the whole round control, icon and
    // rim included.
    auto* fire = boost->gameObject()->AddComponent<FireJoystick>();
    fire->isJusrPress = true;
    fire->buttonBack = boost;
    return layer->gameObject();
}

// One in-game booster button: its picture, the radial timer, its caption and its count.
ui::Button* BoosterButton(Context& c, Transform* parent, const char* name, Vec2 pos, bool ghost) {
    // Both boosters share this layout, and the ghost flag picks the icon, the names, the text row,
    // the colours and the GUiManager slots. The position counts from the lower right corner of the
    // parent.
    GUiManager* g = c.gui;
    auto* b = Kit::RoundControl<ui::Button>(parent, name, {1, 0}, pos, 104, Color(0, 0, 0, 0.38f));
    Transform* t = b->transform();
    if (ghost) icons::Ghost(t, {0, 4}, 58);
    else icons::Grow(t, {0, 4}, 58);
    ui::Image* timer = Kit::ShapeAt(t, ghost ? "ghostBoosterTimeImage" : "growBoosterTimeImage", {104, 104}, {0, 0},
                                    ghost ? Color(1, 1, 1, 0.9f) : Color::Rgb(0x8CF07A), ui::ShapeKind::Ring);
    timer->outline = 7;
    // The ring has the button's own size and acts as a clock hand: its fill amount is the visible
    // part of the circle. It starts at 0, so no ring shows while no booster runs.
    timer->type = ui::ImageType::Filled;
    timer->fillMethod = ui::FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->setFillAmount(0);
    ui::Text* caption = Caption(t, ghost ? "ghostGameTxt" : "growGameTxt", Zh(ghost ? 4 : 5), 22, {0, -70}, {150, 30});
    caption->shadow = true;
    ui::Text* count = Kit::CountBadge(t, "Badge", ghost ? "ghostBoosterCountTxtInGame" : "growBoosterCountTxtInGame",
                                      {38, 38}, 40, theme::kDanger, 22);
    // Each branch stores the pieces in its own slots and binds its own action. The handlers look
    // the manager up at click time instead of keeping g, so a click without a manager does
    // nothing.
    if (ghost) {
        g->ghostBoosterTimeImage = timer;
        g->ghostBoosterCountTxtInGame = count;
        g->labels.ghostGameTxt = caption;
        OnClick(c, b, [] {
            if (GUiManager* m = GUiManager::instance()) m->UseGhostBooster();
        });
    } else {
        g->growBoosterTimeImage = timer;
        g->growBoosterCountTxtInGame = count;
        g->labels.growGameTxt = caption;
        OnClick(c, b, [] {
            if (GUiManager* m = GUiManager::instance()) m->UseDoubleGrowBooster();
        });
    }
    return b;
}

}  // namespace

void BuildMainMenu(Context& c) {
    GUiManager* g = c.gui;
    ui::RectTransform* menu = Layer(c.canvas, "mainMenuPanel", false);
    // A lighter shade than the one Layer would add, so the arena stays visible behind the menu. It
    // still takes touches that miss the buttons.
    Kit::Shape(menu->gameObject(), Color(0.02f, 0.06f, 0.08f, 0.38f), ui::ShapeKind::Rect)->raycastTarget = true;
    g->mainMenuPanel = menu->gameObject();

    // Top row: home, the arena coins, the game-centre gift; the sound switch at the right.
    auto* home = Kit::RoundControl<ui::Button>(menu, "ButtonHome", {0, 1}, {58, -54}, 80, Color(0, 0, 0, 0.35f));
    // Offsets in this row count from the anchored corner: {58, -54} with anchor {0, 1} is 58 units
    // right of and 54 below the top left corner. On the right side x is negative instead.
    icons::House(home->transform(), {0, 2}, 44);
    OnClick(c, home, [] {
        if (MyAdsManager* m = MyAdsManager::instance()) m->openVivoUi();
    });
    ui::RectTransform* coins = Kit::At(menu, "coinInterface", {0, 1}, {250, 64}, {250, -54}, {0.5f, 0.5f});
    Kit::Shape(coins->gameObject(), Color(0, 0, 0, 0.38f), ui::ShapeKind::Capsule);
    icons::Coin(coins, {-94, 0}, 44);
    // Between the coin and the + button, clear of both: a ten-digit count shrinks to fit.
    g->coinCountTxt = Caption(coins, "coinCountTxt", "0", theme::kFontBody, {-2, 0}, {128, 50}, theme::kCoin);
    auto* plus = Kit::RoundControl<ui::Button>(coins, "ButtonCoinPanel", {1, 0.5f}, {-32, 0}, 48, look::kAccent);
    icons::Plus(plus->transform(), {0, 0}, 22);
    // Analytics is captured as a handle, which is tested before use in case the object has gone by
    // the time of the click. The two calls are independent, so the panel opens even without
    // analytics.
    OnClick(c, plus, [a = engine::Handle<AnalyticLogManager>(c.analytics)] {
        if (GUiManager* m = GUiManager::instance()) m->OpenCoinPanel(true);
        if (a) a->ShowCoinPanel();
    });
    g->coinInterface = coins->gameObject();
    // At the right, clear of the logo in every language: the gift, the arena's page, leaving.
    auto* gift = Kit::RoundControl<ui::Button>(menu, "vivobtn", {1, 1}, {-334, -54}, 76, Color(0, 0, 0, 0.35f));
    // The four controls at the right stand 92 units apart, at -334, -242, -150 and -58. With
    // buttons 76 wide that leaves gaps of 16, so a wider button means moving its neighbours too.
    icons::Gift(gift->transform(), {0, 0}, 46);
    ui::Image* dot = Kit::ShapeAt(gift->transform(), "vivoUI", {20, 20}, {26, 26}, theme::kDanger, ui::ShapeKind::Circle);
    c.ads->vivobtn = gift->gameObject();
    c.ads->vivoUI = dot->gameObject();
    OnClick(c, gift, [] {
        if (MyAdsManager* m = MyAdsManager::instance()) m->vivoGameCenter();
    });
    auto* face = Kit::RoundControl<ui::Button>(menu, "ButtonFace", {1, 1}, {-242, -54}, 76, Color(0, 0, 0, 0.35f));
    icons::Share(face->transform(), {0, 0}, 44);
    OnClick(c, face, [] {
        if (GUiManager* m = GUiManager::instance()) m->OpenFace();
    });
    auto* exit = Kit::RoundControl<ui::Button>(menu, "ButtonExit", {1, 1}, {-150, -54}, 76, Color(0, 0, 0, 0.35f));
    icons::Power(exit->transform(), {0, 0}, 44);
    // Pressing this does not leave the app by itself. It calls ExitAds and then opens the question
    // pop-up, whose own buttons give the answer.
    OnClick(c, exit, [] {
        if (MyAdsManager* m = MyAdsManager::instance()) m->ExitAds();
        if (GUiManager* m = GUiManager::instance()) m->OpenExitPopUp(true);
    });
    ui::Toggle* sound = Kit::SpeakerToggle(menu, {1, 1}, {-58, -54}, Color(0, 0, 0, 0.35f));
    c.sound->soungBut = sound;
    // The new value is ignored because OnSound takes no argument. Binding directly also keeps the
    // usual click sound away from the switch that controls sound.
    c.subs->Bind(sound, sound->onValueChanged, [](bool) {
        if (SoundManager* s = SoundManager::instance()) s->OnSound();
    });

    // Slot 1 belongs to the menu and slot 0 to the opening, each with a title text of its own.
    g->Logos[1] = Logo(menu, "Logos", {0.5f, 1}, {0, -84}, g->logo_2);

    // Left: the selected skin and the way to the shop.
    ui::Image* skinCard = Kit::Place(Kit::Panel(menu, "SkinCard", {330, 280}, look::kCard), {-450, 30});
    Transform* sc = skinCard->transform();
    SkinPreview(sc, g, {0, 40});
    auto* skinBtn = Pill(sc, "ButtonSkin", Zh(7), {230, 68}, {0, -86}, look::kCardRaised, theme::kFontBody);
    g->labels.skinTxt = Kit::Caption(skinBtn);
    OnClick(c, skinBtn, [s = engine::Handle<SkinManager>(c.skins), a = engine::Handle<AnalyticLogManager>(c.analytics)] {
        if (s) s->OnOpenSkinSelectPanel();
        if (a) a->ShowSkinsPanel();
    });

    // Centre: the best score, the name, play and the bigger start.
    g->labels.bestScoreTxt = Caption(menu, "bestScoreTxt", Zh(1), theme::kFontSmall, {0, 210}, {400, 34}, theme::kTextMuted);
    g->higheScoreEndGameTxt = Caption(menu, "higheScoreEndGameTxt", "0", theme::kFontTitle, {0, 172}, {400, 52}, theme::kCoin);
    // The name a player who types none plays under.
    ui::InputField* field = ui::CreateInputField("nameText", menu, lan_36(), {420, 72});
    // The field goes to the root because OnStart receives no name. The limit of 16 applies to what
    // the player types.
    Kit::Place(static_cast<ui::RectTransform*>(field->transform()), {0, 96});
    field->characterLimit = 16;
    c.root->nameField = field;
    auto* play = Pill(menu, "ButtonStart", Zh(2), {360, 100}, {0, -12}, look::kAccent, theme::kFontTitle);
    g->labels.playTxt = Kit::Caption(play);
    OnClick(c, play, [] {
        if (ArenaRoot* r = ArenaRoot::Instance()) r->OnStart();
    });
    // Room for the English offer's three lines at its smallest size in the smallest window.
    auto* bigger = Pill(menu, "certainStart_But", Zh(3), {460, 84}, {0, -118}, look::kVideo, 22);
    // The caption moves right to clear the film icon: it spans -158 to 214 inside a pill reaching
    // from -230 to 230, while the icon ends at -170.
    ui::Text* biggerText = Reframe(Kit::Caption(bigger), {28, 0}, {372, 78});
    g->labels.moreLargeTxt = biggerText;
    icons::Video(bigger->transform(), {-190, 0}, 40);
    c.ads->certainStart_But = bigger->gameObject();
    OnClick(c, bigger, [] {
        if (adController* a = adController::current()) a->ShowIncentivizedAdForDoubleMass();
    });

    // Bottom, above the banner's strip: the XP level and its bar.
    ui::RectTransform* xp = Kit::At(menu, "XpBar", {0.5f, 0}, {560, 70}, {0, look::kFootClear + 45}, {0.5f, 0.5f});
    // Track and fill share one box, so the filled part covers the track exactly from the left. The
    // bar starts at x = -209, right where the star badge ends.
    Kit::ShapeAt(xp, "BarBack", {470, 22}, {26, -6}, Color(0, 0, 0, 0.45f), ui::ShapeKind::Capsule);
    ui::Image* fill = Kit::ShapeAt(xp, "currentInterXpProgresImage", {470, 22}, {26, -6}, look::kXp, ui::ShapeKind::Capsule);
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->setFillAmount(0);
    g->currentInterXpProgresImage = fill;
    ui::Image* badge = icons::Star(xp, {-250, 0}, 84);
    g->currentXpLevelText = Caption(badge->transform(), "currentXpLevelText", "1", 26, {0, -2}, {60, 34}, look::kInk);
    // The two numbers lean on the slash: this one is right-aligned and ends at x = 14, the slash
    // takes 14 to 38, and the next level's number starts at 38. Moving one box opens a gap or
    // makes them overlap.
    g->currentInterXpText = Kit::LabelAt(xp, "currentInterXpText", "0", theme::kFontSmall, {0.5f, 0.5f}, {-86, 22}, {200, 30},
                                         theme::kText, ui::TextAnchor::MiddleRight);
    Caption(xp, "Slash", "/", theme::kFontSmall, {26, 22}, {24, 30});
    g->nextXpLevelText = Kit::LabelAt(xp, "nextXpLevelText", "0", theme::kFontSmall, {0.5f, 0.5f}, {138, 22}, {200, 30},
                                      theme::kTextMuted, ui::TextAnchor::MiddleLeft);

    // Right: the boosters held (a tap opens their pop-up) and the free coins.
    ui::Image* boosters = Kit::Place(Kit::Panel(menu, "Boosters", {320, 214}, look::kCard), {450, 70});
    Transform* bt = boosters->transform();
    // The card is a picture, so it must accept touches and get a Button component before a tap on
    // it can open the pop-up.
    boosters->raycastTarget = true;
    auto* openBoosters = boosters->gameObject()->AddComponent<ui::Button>();
    openBoosters->targetGraphic = boosters;
    OnClick(c, openBoosters, [] {
        if (GUiManager* m = GUiManager::instance()) m->OpenBoosterPopUp(true);
    });
    g->labels.boosterTxt = Caption(bt, "boosterTxt", Zh(6), theme::kFontBody, {0, 74}, {280, 40}, theme::kCoin);
    // The row with k = 0 is the ghost at y = 16, the other is the growth booster at y = -54. In
    // each row the disc ends at x = -77, the name spans -75 to 21 and the count 24 to 152.
    for (int k = 0; k < 2; ++k) {
        const bool ghost = k == 0;
        const float y = ghost ? 16 : -54;
        Kit::ShapeAt(bt, "Disc", {58, 58}, {-106, y}, Color(0, 0, 0, 0.3f), ui::ShapeKind::Circle);
        if (ghost) icons::Ghost(bt, {-106, y + 2}, 38);
        else icons::Grow(bt, {-106, y + 2}, 38);
        // The count from the card's right edge leftwards, room for ten digits at its smallest size.
        ui::Text* name = Kit::LabelAt(bt, ghost ? "ghostTxt" : "twiceTxt", Zh(ghost ? 4 : 5), theme::kFontBody, {0.5f, 0.5f},
                                      {-27, y}, {96, 44}, theme::kText, ui::TextAnchor::MiddleLeft);
        name->minFontSize = 18;
        ui::Text* count = Caption(bt, ghost ? "ghostBoosterCountTxtInMain" : "growBoosterCountTxtInMain", "0",
                                  theme::kFontBody, {88, y}, {128, 44}, theme::kCoin);
        count->alignment = ui::TextAnchor::MiddleRight;
        (ghost ? g->labels.ghostTxt : g->labels.twiceTxt) = name;
        (ghost ? g->ghostBoosterCountTxtInMain : g->growBoosterCountTxtInMain) = count;
    }
    auto* free = Pill(menu, "freeCoin_But", Zh(0), {320, 76}, {450, -110}, look::kVideo, theme::kFontBody);
    // A canvas group acts on the whole pill, so caption and both icons can be dimmed together with
    // it while the offer waits.
    free->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Text* freeText = Reframe(Kit::Caption(free), {6, 0}, {170, 60});
    g->labels.freeGoldTxt = freeText;
    icons::Coin(free->transform(), {-106, 0}, 40);
    icons::Video(free->transform(), {110, 0}, 36);
    c.ads->freeCoin_But = free->gameObject();
    OnClick(c, free, [] {
        if (adController* a = adController::current()) a->ShowIncentivizedAdForCoin();
    });
    ui::Text* wait = Caption(menu, "freeCashTime_Text", "", theme::kFontSmall, {450, -182}, {300, 60}, theme::kTextMuted);
    // The waiting time sits just under the free-coin pill and stays hidden until there is a wait
    // to show.
    wait->gameObject()->SetActive(false);
    c.ads->freeCashTime_Text = wait;

    // The phone maker's more-games and privacy links, under the skin card: shown only in the CN
    // region.
    const float linkY = look::kFootClear + 45 - 360;
    // These pills are placed from the screen's centre, whereas the XP bar is placed from the
    // bottom. Taking off 360 puts them level with the bar when the canvas is 720 units high. Their
    // captions are fixed here and not kept as labels.
    auto* more = Pill(menu, "moreGameBtn", "更多游戏", {140, 56}, {-540, linkY}, look::kCardRaised, theme::kFontSmall);
    more->gameObject()->AddComponent<MoreScript>();
    c.ads->moreGameBtn = more->gameObject();
    OnClick(c, more, [] {
        if (MyAdsManager* m = MyAdsManager::instance()) m->MoreGames();
    });
    auto* privacy = Pill(menu, "privacyBtn", "隐私政策", {140, 56}, {-390, linkY}, look::kCardRaised, theme::kFontSmall);
    privacy->gameObject()->AddComponent<YszcScripte>();
    OnClick(c, privacy, [] {
        if (MyAdsManager* m = MyAdsManager::instance()) m->privacy();
    });
}

void BuildInGame(Context& c) {
    GUiManager* g = c.gui;
    // A plain fill without a picture, so touches between the controls are not caught by the panel.
    ui::RectTransform* inGame = Kit::Fill(c.canvas, "InGameMenuPanel");
    g->InGameMenuPanel = inGame->gameObject();

    // Top left: the length now and the best to beat.
    ui::RectTransform* scores = Kit::At(inGame, "Scores", {0, 1}, {300, 138}, {170, -89}, {0.5f, 0.5f});
    // The box is placed by its centre: 170 minus half of 300 leaves a margin of 20 at the left,
    // and 89 minus half of 138 leaves 20 at the top. The leaderboard keeps the same margins in the
    // opposite corner.
    Kit::Shape(scores->gameObject(), Color(0, 0, 0, 0.34f), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
    g->labels.scoreTxt = Caption(scores, "scoreTxt", Zh(30), theme::kFontSmall, {0, 44}, {270, 32}, theme::kTextMuted);
    g->labels.lengthTxt = Kit::LabelAt(scores, "lengthTxt", Zh(13), theme::kFontSmall, {0.5f, 0.5f}, {-58, 4}, {160, 36},
                                       theme::kText, ui::TextAnchor::MiddleLeft);
    g->labels.lengthTxt->minFontSize = 14;
    g->scoreInGameTxt = Kit::LabelAt(scores, "scoreInGameTxt", "0", theme::kFontBody, {0.5f, 0.5f}, {76, 4}, {110, 40},
                                     theme::kText, ui::TextAnchor::MiddleRight);
    g->labels.bestInGameTxt = Kit::LabelAt(scores, "bestInGameTxt", Zh(1), theme::kFontSmall, {0.5f, 0.5f}, {-58, -38},
                                           {160, 36}, theme::kTextMuted, ui::TextAnchor::MiddleLeft);
    g->labels.bestInGameTxt->minFontSize = 14;
    g->maxScoreInGameTxt = Kit::LabelAt(scores, "maxScoreInGameTxt", "0", theme::kFontBody, {0.5f, 0.5f}, {76, -38},
                                        {110, 40}, theme::kCoin, ui::TextAnchor::MiddleRight);

    // Top right: the five longest snakes.
    ui::RectTransform* board = Kit::At(inGame, "Leaderboard", {1, 1}, {300, 250}, {-170, -145}, {0.5f, 0.5f});
    Kit::Shape(board->gameObject(), Color(0, 0, 0, 0.34f), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
    icons::Crown(board, {0, 96}, 40);
    ui::Text* list = Kit::LabelAt(board, "leaderList", "", theme::kFontSmall, {0.5f, 0.5f}, {0, -20}, {260, 186},
                                  theme::kText, ui::TextAnchor::UpperLeft);
    // The whole list is one text block, and rich text lets single lines carry their own markup.
    list->richText = true;
    c.root->boardText = list;

    BuildSticks(inGame);
    BoosterButton(c, inGame, "ButtonGhost", {-400, look::kFootClear + 95}, true);
    BoosterButton(c, inGame, "ButtonGrow", {-360, 400}, false);
    // Hidden last, once the sticks and boosters are in place, so the menu is the screen that shows
    // first.
    inGame->gameObject()->SetActive(false);
}

void BuildOpening(Context& c) {
    GUiManager* g = c.gui;
    ui::RectTransform* opening = Layer(c.canvas, "loadingPanel", false);
    Kit::Shape(opening->gameObject(), look::kWorld, ui::ShapeKind::Rect)->raycastTarget = true;
    g->loadingPanel = opening->gameObject();
    g->Logos[0] = Logo(opening, "Logos", {0.5f, 0.5f}, {0, 70}, g->logo_1);
    g->labels.logoTxt = Caption(opening, "logoTxt", Zh(25), theme::kFontBody, {0, -40}, {700, 44}, theme::kTextMuted);
    Kit::ShapeAt(opening, "ProgressBack", {420, 14}, {0, -100}, Color(1, 1, 1, 0.12f), ui::ShapeKind::Capsule);
    ui::Image* progress = Kit::ShapeAt(opening, "Progress", {420, 14}, {0, -100}, look::kAccent, ui::ShapeKind::Capsule);
    // The bar follows time and not real loading progress: it goes from 0.05 to 1 in 4.8 seconds,
    // and the easing puts it at 0.525 halfway through.
    progress->type = ui::ImageType::Filled;
    progress->fillMethod = ui::FillMethod::Horizontal;
    progress->setFillAmount(0.05f);
    engine::Handle<ui::Image> bar(progress);
    // The tween holds a handle because the picture may be destroyed while it runs. The getter then
    // reports the end value 1 and the setter does nothing, and the link ties the tween's life to
    // the picture as well.
    engine::tween::To([bar] { return bar ? bar->fillAmount() : 1.0f; },
                      [bar](float v) {
                          if (bar) bar->setFillAmount(v);
                      },
                      1.0f, 4.8f)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetLink(progress);

    // The first two seconds: the arena's emblem alone.
    ui::RectTransform* splash = Layer(opening, "healthHit", false);
    // The splash is a child of the opening, so hiding the opening hides it too. Being created
    // last, it lies over the logo and the bar.
    Kit::Shape(splash->gameObject(), look::kWorld, ui::ShapeKind::Rect)->raycastTarget = true;
    // With t running from 0 to 1 over nine beads, x goes from -230 to 230 and the diameter from 54
    // to 94. The ninth bead, the largest, serves as the head.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float d = 54 + 40 * t;
        Kit::ShapeAt(splash, "Bead", {d, d}, {-230 + 460 * t, 40 * std::sin(t * 6.0f)}, i % 2 ? look::kAccent : Color::Rgb(0xA5F27A),
                     ui::ShapeKind::Circle)
            ->shadow = true;
    }
    // Repeats the last bead's centre, t = 1 in the loop above, which is about 11 units below the
    // middle. A change to the wave there has to be made here as well, or the eyes leave the head.
    const Vec2 head{230, 40 * std::sin(6.0f)};
    for (float y : {20.0f, -20.0f}) {
        Kit::ShapeAt(splash, "Eye", {30, 30}, head + Vec2{18, y}, Color::White(), ui::ShapeKind::Circle);
        Kit::ShapeAt(splash, "Pupil", {15, 15}, head + Vec2{24, y}, look::kInk, ui::ShapeKind::Circle);
    }
    splash->gameObject()->AddComponent<loadingEnable>();
    g->healthHit = splash->gameObject();
}

}  // namespace Brevan::Kesmiro::screens
