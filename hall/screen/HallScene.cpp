/*
 * Builds the hall's whole object tree in code: BuildHallScene makes the camera and canvas, then
 * calls one builder for each area, all parented to the canvas transform. The small helpers at the
 * top (Label, GlyphIn and the button makers) create the parts the builders share. Object names
 * matter as much as positions, since controllers later find buttons and overlays by name or path.
 * Pointers that outlive a builder travel in TopBar, in return values or in UIHall's static
 * members, and the controllers are attached after everything they refer to exists. Creation order
 * is also sibling order, and so decides what lies over what.
 */
#include "hall/screen/HallScene.h"

#include <algorithm>

#include "core/kit/Kit.h"
#include "core/windows/TipUI.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinsEffect.h"
#include "hall/screen/HallArt.h"
#include "hall/screen/HallText.h"
#include "hall/panels/HallPanels.h"
#include "hall/screen/HallUIController.h"
#include "hall/screen/JumpAndJump.h"
#include "hall/screen/MainUI.h"
#include "hall/screen/UIHall.h"

namespace MiniGamesHall {

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::Vec2;
using ui::RectTransform;

// Size of the coin pool made in BuildCoinsEffect, whose children are named Coin0 to Coin9.
constexpr int kCoinCount = 10;


// The key is used twice: once for the first text, and once stored in HallLabel, which rewrites the
// text when the language changes. It may be a label key or a game's item name; an unknown key is
// shown literally. Lines overflow instead of wrapping, so a caller that needs a caption to stay
// within its width must set Wrap itself, as RoundButton does.
ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& key, int size,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter, Color colour = theme::kText) {
    auto* t = ui::CreateText(name, parent, HallText(key), size, align);
    t->setColor(colour);
    // Labels mostly sit on buttons, so they must not catch the pointer themselves.
    t->raycastTarget = false;
    t->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    t->gameObject()->AddComponent<HallLabel>()->key = key;
    return t;
}

using Kit::Shape;

// Adds a centred child called "Icon"; pos is measured from the parent's centre. It ignores the
// pointer, so a press on the symbol reaches the button beneath.
GlyphArt* GlyphIn(engine::Transform* parent, Glyph glyph, Vec2 size, Vec2 pos = {0, 0}, Color ink = Color::White()) {
    auto* rt = Kit::At(parent, "Icon", {0.5f, 0.5f}, size, pos);
    auto* g = rt->gameObject()->AddComponent<GlyphArt>();
    g->glyph = glyph;
    g->ink = ink;
    g->raycastTarget = false;
    return g;
}

// A round icon button with a caption under it.
ui::Button* RoundButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, float size, Glyph glyph,
                        Color ink, const char* captionKey) {
    // The pivot is the centre, so pos gives the middle of the circle, not a corner. The symbol
    // takes 56% of the diameter, and a null captionKey leaves the caption out.
    auto* rt = Kit::At(parent, name, anchor, {size, size}, pos, {0.5f, 0.5f});
    Shape(rt->gameObject(), theme::kSurfaceRaised, ui::ShapeKind::Circle, 0, true);
    auto* b = rt->gameObject()->AddComponent<ui::Button>();
    GlyphIn(rt, glyph, {size * 0.56f, size * 0.56f}, {0, 0}, ink);
    if (captionKey) {
        // As wide as the room between two buttons: a longer caption ("Điểm danh") shrinks to fit.
        auto* cap = Label("Text", rt, captionKey, 21, ui::TextAnchor::MiddleCenter, theme::kTextMuted);
        cap->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
        auto* crt = cap->rectTransform();
        crt->setAnchors({0.5f, 0}, {0.5f, 0});
        // A 76 button gets a 96 wide caption. The top bar places such buttons 98 apart, which
        // leaves 2 between neighbouring captions; a tighter spacing or wider caption would make
        // them overlap.
        crt->setSizeDelta({size + 20, 30});
        crt->setAnchoredPosition({0, -20});
    }
    return b;
}

// A pill button with a caption (and a symbol before it).
ui::Button* PillButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color colour,
                       const char* key, Glyph glyph, bool withGlyph) {
    // A corner radius of half the height makes both ends full half circles at any size. The glyph
    // argument is ignored unless withGlyph is set.
    auto* rt = Kit::At(parent, name, anchor, size, pos, {0.5f, 0.5f});
    Shape(rt->gameObject(), colour, ui::ShapeKind::RoundedRect, size.y * 0.5f, true);
    auto* b = rt->gameObject()->AddComponent<ui::Button>();
    auto* text = Label("Text", rt, key, theme::kFontBody);
    text->rectTransform()->StretchToParent();
    if (withGlyph) {
        // The caption centres in the room right of the symbol.
        text->rectTransform()->setOffsetMin({size.y * 0.9f, 0});
        text->rectTransform()->setOffsetMax({-size.y * 0.3f, 0});
        GlyphIn(rt, glyph, {size.y * 0.44f, size.y * 0.44f}, {-size.x * 0.5f + size.y * 0.62f, 0});
    }
    return b;
}

// A game card button: the game's drawing, its name below, and a lock overlay (hidden).
ui::Button* GameButton(const std::string& name, engine::Transform* parent, const std::string& item, Vec2 size) {
    // The caller places the card: only its size is set here, because the grid lays out its own
    // cells while the other panels position theirs. The children are added in the order
    // decoration, name, lock, so the lock overlay comes last.
    auto* rt = engine::GameObject::CreateWith<RectTransform>(name, parent);
    rt->setSizeDelta(size);
    auto* art = rt->gameObject()->AddComponent<GameCardArt>();
    art->item = item;
    auto* b = rt->gameObject()->AddComponent<ui::Button>();
    // The card has no plain image, so the button is told to use the drawing as its graphic.
    b->targetGraphic = art;

    // An item with no catalogue entry, such as the empty one from ItemAt, or an entry without a
    // decorate function simply gets no extra decoration. The offset and unit come from the art's
    // own placement for this size, so the decoration lines up with the drawing whatever the card's
    // dimensions.
    if (const GameEntry* e = GameCatalogue::Get().CardOf(item); e && e->card.decorate) {
        Vec2Side place = art->ArtPlace(size);
        e->card.decorate(rt, place.offset, place.unit);
    }

    auto* name_ = Label("Text", rt, item, size.x >= 180 ? 28 : 24);
    name_->minFontSize = 16;  // the longer titles (Vietnamese) shrink to fit the card
    auto* nrt = name_->rectTransform();
    // The name strip spans the card's width less 6 on each side. On a 222 high card it is about 58
    // high and starts about 7 above the bottom edge.
    nrt->setAnchors({0, 0}, {1, 0});
    nrt->setPivot({0.5f, 0});
    nrt->setSizeDelta({-12, size.y * 0.26f});
    nrt->setAnchoredPosition({0, size.y * 0.03f});

    // HallUIController::UnLockedGame looks for a direct child of the button with exactly this name
    // and switches it off; a renamed or deeper overlay would not be found.
    auto* lock = Kit::Fill(rt, "ImageLock");
    Shape(lock->gameObject(), Color(0.05f, 0.06f, 0.12f, 0.6f), ui::ShapeKind::RoundedRect, theme::kCornerRadius)->raycastTarget = false;
    GlyphIn(lock, Glyph::Lock, {size.x * 0.3f, size.x * 0.3f}, {0, size.y * 0.08f});
    lock->gameObject()->SetActive(false);
    return b;
}

// A row of a list: the game's drawing on the left, its name, a play symbol on the right.
ui::Button* GameRow(const std::string& name, engine::Transform* parent, const std::string& item, Vec2 size) {
    // Like GameButton, this leaves placement to the caller, and the row's own background takes the
    // press.
    auto* rt = engine::GameObject::CreateWith<RectTransform>(name, parent);
    rt->setSizeDelta(size);
    Shape(rt->gameObject(), theme::kSurfaceRaised, ui::ShapeKind::RoundedRect, theme::kCornerRadius, true);
    auto* b = rt->gameObject()->AddComponent<ui::Button>();
    // For a 130 high row the icon is 110 square and centred at x 65, which leaves a margin of 10
    // at the left, top and bottom. The name starts at 146, 26 past the icon's right edge at 120.
    float side = size.y - 20;
    auto* icon = Kit::At(rt, "Icon", {0, 0.5f}, {side, side}, {10 + side * 0.5f, 0}, {0.5f, 0.5f});
    auto* art = icon->gameObject()->AddComponent<GameCardArt>();
    art->item = item;
    // The name stands beside the icon here, so the drawing may use almost the full height, with 4%
    // left above and below.
    art->artTop = 0.04f;
    art->artHeight = 0.92f;
    art->raycastTarget = false;
    auto* text = Label("Text", rt, item, theme::kFontBody, ui::TextAnchor::MiddleLeft);
    text->rectTransform()->StretchToParent();
    text->rectTransform()->setOffsetMin({side + 36, 0});
    GlyphIn(rt, Glyph::Play, {36, 36}, {size.x * 0.5f - 44, 0}, AccentOf(item));
    return b;
}

// Called first, so every later child of the hall comes after it. Neither the fill nor the glows
// catch the pointer.
void BuildBackground(engine::Transform* hall) {
    auto* bg = Kit::Fill(hall, "Background");
    Shape(bg->gameObject(), theme::kBackground, ui::ShapeKind::Rect)->raycastTarget = false;
    // Two soft glows in the corners keep the dark hall from looking flat.
    auto* glowA = Kit::At(bg, "GlowTop", {1, 1}, {900, 900}, {-60, 40}, {0.5f, 0.5f});
    Shape(glowA->gameObject(), Color::Rgb(0x3D7BFF, 0.07f), ui::ShapeKind::Circle)->raycastTarget = false;
    auto* glowB = Kit::At(bg, "GlowBottom", {0, 0}, {820, 820}, {60, 120}, {0.5f, 0.5f});
    Shape(glowB->gameObject(), Color::Rgb(0x9B6BFF, 0.08f), ui::ShapeKind::Circle)->raycastTarget = false;
}

// "Image": the banner above the list (shown for the SecondUI edition) and the hall's title.
void BuildHeader(engine::Transform* hall) {
    // The banner stretches with the screen and keeps 24 free on each side. It runs from 150 to 350
    // below the top edge, ending above the list heading at 372.
    auto* banner = engine::GameObject::CreateWith<RectTransform>("Image", hall);
    banner->setAnchors({0, 1}, {1, 1});
    banner->setPivot({0.5f, 1});
    banner->setSizeDelta({-48, 200});
    banner->setAnchoredPosition({0, -150});
    banner->gameObject()->AddComponent<BannerArt>()->raycastTarget = false;
    auto* note = Label("TextBanner", banner, "banner", 26, ui::TextAnchor::MiddleLeft, Color(1, 1, 1, 0.92f));
    note->rectTransform()->setAnchors({0, 0}, {0, 0});
    note->rectTransform()->setPivot({0, 0});
    note->rectTransform()->setSizeDelta({400, 40});
    note->rectTransform()->setAnchoredPosition({32, 26});

    // A sibling of the banner, not its child, so hiding the banner leaves the title and subtitle
    // in place. It starts 20 below the banner's top and is created after it, so the words lie over
    // the picture.
    auto* header = Kit::At(hall, "Header", {0, 1}, {440, 120}, {56, -170}, {0, 1});
    auto* title = Label("Title", header, "title", 56, ui::TextAnchor::UpperLeft);
    title->rectTransform()->setAnchors({0, 1}, {0, 1});
    title->rectTransform()->setPivot({0, 1});
    title->rectTransform()->setSizeDelta({440, 70});
    title->rectTransform()->setAnchoredPosition({0, 0});
    auto* sub = Label("Subtitle", header, "subtitle", 26, ui::TextAnchor::UpperLeft, Color(1, 1, 1, 0.78f));
    sub->rectTransform()->setAnchors({0, 1}, {0, 1});
    sub->rectTransform()->setPivot({0, 1});
    sub->rectTransform()->setSizeDelta({440, 40});
    sub->rectTransform()->setAnchoredPosition({2, -76});
}

// The scroll view must stay a direct child of the hall under its present name: HallUIController
// finds each card through the path "Scroll View/Viewport/Content/" plus the button name.
void BuildGameList(engine::Transform* hall) {
    auto* section = Label("TextAllGames", hall, "all", 30, ui::TextAnchor::MiddleLeft, theme::kTextMuted);
    auto* srt = section->rectTransform();
    srt->setAnchors({0, 1}, {0, 1});
    srt->setPivot({0, 1});
    srt->setSizeDelta({400, 40});
    srt->setAnchoredPosition({34, -372});

    // The width must add up to the content width of 656 given below: three cells of 200, two gaps
    // of 16 and 12 of padding on each side. Change one of these and the others have to follow.
    const Vec2 cell{200, 222};
    ui::ScrollRect* scroll = ui::CreateScrollView("Scroll View", hall, {672, 700}, {656, 700});
    auto* rt = scroll->gameObject()->GetComponent<ui::Image>();
    // The scroll view's own image is made invisible, so the hall's background shows between the
    // cards.
    rt->setColor(Color::Clear());
    rt->shadow = false;
    auto* view = dynamic_cast<RectTransform*>(scroll->transform());
    // The size given at creation is replaced here by insets, so the list grows with the screen.
    // The top inset of 416 clears the heading, which ends at 412, and 130 stays free at the
    // bottom.
    view->StretchToParent();
    view->setOffsetMin({24, 130});
    view->setOffsetMax({-24, -416});
    scroll->horizontal = false;
    RectTransform* content = scroll->content.get();
    auto* grid = content->gameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {16, 16};
    grid->padding = {12, 12, 10, 10};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The content height follows the number of rows, which gives the view its scrolling distance.
    // Seven to nine cards make three rows: 3 * 222 + 2 * 16 + 20 = 718.
    auto* fit = content->gameObject()->AddComponent<ui::ContentSizeFitter>();
    fit->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    // The catalogue decides which cards appear and in what order. Each button is named after the
    // entry's gridButton, the same field HallUIController uses to look it up again.
    for (const GameEntry* g : GameCatalogue::Get().Grid())
        GameButton(g->card.gridButton, content, GameCatalogue::CardItem(*g), cell);
}

// Plain pointers to objects the scene owns, handed from BuildTopBar to BuildHallScene. The group
// goes to the coin flight, the coin image to UIHall and the text to HallUIController.
struct TopBar {
    engine::GameObject* coinGroup;
    engine::GameObject* imageCoin;
    ui::Text* textCoin;
};

TopBar BuildTopBar(engine::Transform* hall) {
    RoundButton("QuitBtn", hall, {0, 1}, {60, -64}, 72, Glyph::Power, Color::Rgb(0xFF8A8F), nullptr);

    // Pivoted at its left end: the arrival pulse grows it to the right, away from the quit button.
    auto* group = Kit::At(hall, "CoinGroup", {0, 1}, {200, 68}, {110, -64}, {0, 0.5f});
    // At 68 high, a radius of 34 rounds the ends fully. The group starts at x 110, 14 past the
    // quit button's right edge at 96.
    Shape(group->gameObject(), Color(0, 0, 0, 0.3f), ui::ShapeKind::RoundedRect, 34)->raycastTarget = false;
    auto* coin = Kit::At(group, "ImageCoin", {0, 0.5f}, {60, 60}, {34, 0}, {0.5f, 0.5f});
    auto* coinArt = coin->gameObject()->AddComponent<GlyphArt>();
    coinArt->glyph = Glyph::Coin;
    coinArt->raycastTarget = false;
    // Made with CreateText and not Label: a HallLabel would overwrite the number at each language
    // change. HallUIController::InitCoin replaces the starting "0" with the balance.
    auto* text = ui::CreateText("TextCoin", group, "0", 34, ui::TextAnchor::MiddleLeft);
    text->rectTransform()->StretchToParent();
    // The coin is 60 wide around x 34 and so ends at 64; the number starts 10 after it.
    text->rectTransform()->setOffsetMin({74, 0});
    text->rectTransform()->setOffsetMax({-12, 0});
    text->setColor(theme::kCoin);
    text->raycastTarget = false;

    RoundButton("ButtonClaim", hall, {1, 1}, {-256, -60}, 76, Glyph::Calendar, Color::White(), "sign");
    // HallUIController::Awake looks for "ButtonStore" directly under the hall and logs an error if
    // it is missing.
    RoundButton("ButtonStore", hall, {1, 1}, {-158, -60}, 76, Glyph::Bag, theme::kCoin, "store");
    RoundButton("ButtonSetting", hall, {1, 1}, {-60, -60}, 76, Glyph::Gear, Color::Rgb(0xD9DEEE), "settings");
    return {group->gameObject(), coin->gameObject(), text};
}

// The second list: a "more games" button at the bottom and the list it opens.
ui::Button* BuildSecondList(engine::Transform* hall) {
    // The component sits on a full-size parent that stays active, while only the MoreGame child is
    // switched off. The button that opens the list is therefore outside the part that gets hidden.
    auto* bar = Kit::Fill(hall, "JumpAndJump");
    auto* list = bar->gameObject()->AddComponent<JumpAndJump>();
    // The listeners below hold a handle instead of a raw pointer and test it before use, so a
    // click that comes after the component is destroyed does nothing.
    engine::Handle<JumpAndJump> self(list);

    // In the list's heading row, on the right.
    ui::Button* open = PillButton("ButtonMore", bar, {1, 1}, {-24 - 132, -392}, {264, 60}, theme::kPrimary, "more",
                                  Glyph::Grid, true);
    if (ui::Text* t = Kit::Caption(open)) t->fontSize = 25;
    open->onClick.AddListener([self] { if (self) self->OpenMore(); });

    auto* more = Kit::At(bar, "MoreGame", {0.5f, 0.5f}, {640, 400}, {0, 40});
    // Far larger than its 640 by 400 parent, so that a press outside the card lands here and
    // closes the list. It is created before the card; the other way round it would cover the rows.
    auto* blocker = Kit::At(more, "Blocker", {0.5f, 0.5f}, {2400, 4000}, {0, 0});
    Shape(blocker->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    auto* shut = blocker->gameObject()->AddComponent<ui::Button>();
    // A press should close the list without the whole dimmed area moving like a button.
    shut->pressMotion = false;
    shut->onClick.AddListener([self] { if (self) self->CloseMore(); });
    auto* card = Kit::Fill(more, "Panel");
    Shape(card->gameObject(), theme::kSurface, ui::ShapeKind::RoundedRect, theme::kCornerRadius, true);
    auto* title = Label("Title", card, "more", theme::kFontTitle);
    title->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    title->rectTransform()->setPivot({0.5f, 1});
    title->rectTransform()->setSizeDelta({500, 60});
    title->rectTransform()->setAnchoredPosition({0, -28});
    ui::Button* close = Kit::CloseButton(card, "ButtonClose", {-48, -48}, 60, theme::kTextMuted);
    dynamic_cast<RectTransform*>(close->transform())->setAnchors({1, 1}, {1, 1});
    close->onClick.AddListener([self] { if (self) self->CloseMore(); });
    // Rows step down by 145, a height of 130 plus a gap of 15, so they sit at -170, -315 and so
    // on. A third row would be at -460, beyond the card's height of 400, so a longer list needs a
    // taller card as well.
    float y = -170;
    for (const GameEntry* g : GameCatalogue::Get().List()) {
        std::string item = GameCatalogue::CardItem(*g);
        ui::Button* row = GameRow(g->card.listRow, card, item, {580, 130});
        auto* rrt = dynamic_cast<RectTransform*>(row->transform());
        rrt->setAnchors({0.5f, 1}, {0.5f, 1});
        rrt->setAnchoredPosition({0, y});
        y -= 145;
        // The item is captured by value because the loop's string is gone long before the click.
        row->onClick.AddListener([self, item] { if (self) self->OnItemClick(item); });
    }
    more->gameObject()->SetActive(false);
    return open;
}

// The item of the game that fills an edition group; empty (a blank card that opens nothing) when
// no game in the catalogue claims it.
std::string ItemAt(const char* spotName) {
    const GameEntry* e = GameCatalogue::Get().AtSpot(spotName);
    return e ? GameCatalogue::CardItem(*e) : std::string();
}

// A full-screen layer below the top bar for the single-game editions: one big card and its button.
void BuildSingleGame(engine::Transform* hall, const char* groupName, const char* buttonName, const std::string& item,
                     Color colour) {
    // The 140 inset keeps the layer clear of the top bar, whose buttons end about 100 below the
    // edge with their captions hanging under them. The group's name is passed in, since the same
    // spot constant also selects the game.
    auto* group = Kit::Fill(hall, groupName, {0, 0}, {0, 140});
    Shape(group->gameObject(), theme::kBackground, ui::ShapeKind::Rect);
    // The card's lower edge is at 110 - 270 = -160 and the button's upper edge at -280 + 55 =
    // -225, which leaves 65 between them.
    auto* card = Kit::At(group, "Card", {0.5f, 0.5f}, {480, 540}, {0, 110});
    auto* art = card->gameObject()->AddComponent<GameCardArt>();
    art->item = item;
    art->raycastTarget = false;
    auto* name = Label("Text", card, item, theme::kFontTitle);
    name->rectTransform()->setAnchors({0, 0}, {1, 0});
    name->rectTransform()->setPivot({0.5f, 0});
    name->rectTransform()->setSizeDelta({0, 120});
    name->rectTransform()->setAnchoredPosition({0, 16});
    PillButton(buttonName, group, {0.5f, 0.5f}, {0, -280}, {440, 110}, colour, "play", Glyph::Play, true);
    // Starts hidden, like the other edition groups, so the plain hall is what a fresh scene shows.
    group->gameObject()->SetActive(false);
}

// "Vorrigan": today's pick, four games and a way to the whole hall.
void BuildVorrigan(engine::Transform* hall) {
    auto* group = Kit::Fill(hall, "Vorrigan");
    // The group holds a "MainUI" panel, which holds both the background card and, as its siblings,
    // the game buttons. The same 140 inset as in BuildSingleGame keeps the top bar free.
    auto* panel = Kit::Fill(group, "MainUI", {0, 0}, {0, 140});
    Shape(panel->gameObject(), Color(0.05f, 0.06f, 0.12f, 0.88f), ui::ShapeKind::Rect);
    auto* card = Kit::At(panel, "Panel", {0.5f, 0.5f}, {620, 760}, {0, 20});
    Shape(card->gameObject(), theme::kSurface, ui::ShapeKind::RoundedRect, theme::kCornerRadius, true);
    auto* title = Label("Title", card, "featured", theme::kFontTitle);
    title->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    title->rectTransform()->setPivot({0.5f, 1});
    title->rectTransform()->setSizeDelta({560, 60});
    title->rectTransform()->setAnchoredPosition({0, -30});
    struct Pick { const char* spot; Vec2 at; };
    // A two by two block around the panel's centre. Cards of 250 at x -140 and 140 leave 30
    // between them; the rows, 270 apart, leave 20.
    for (Pick p : {Pick{spot::kPickJump, {-140, 130}}, Pick{spot::kPickSnake, {140, 130}},
                   Pick{spot::kPickGame2048, {-140, -140}}, Pick{spot::kPickTower, {140, -140}}}) {
        // Direct children of the panel, where MainUI looks for them, placed over the card.
        std::string name = std::string(p.spot).substr(std::string(p.spot).find('/') + 1);
        // The button takes the part of the spot after its first slash, while ItemAt needs the
        // whole spot: "A/B" would give a button "B". Without a slash, find returns npos, adding 1
        // wraps to 0, and the full string is kept.
        ui::Button* b = GameButton(name, panel, ItemAt(p.spot), {250, 250});
        dynamic_cast<RectTransform*>(b->transform())->setAnchoredPosition(p.at + Vec2(0, 40));
    }
    PillButton("ButtonMore", panel, {0.5f, 0.5f}, {0, -330}, {400, 96}, theme::kPrimary, "all", Glyph::Grid, true);
    // Added after the buttons, so the children it looks for already exist.
    panel->gameObject()->AddComponent<MainUI>();
    group->gameObject()->SetActive(false);
}

// "FirstPanel": a welcome card with the hop game and a way on to the hall.
void BuildFirstPanel(engine::Transform* hall) {
    // Unlike the edition groups this has no top inset and is built after the top bar, so it covers
    // the bar too.
    auto* panel = Kit::Fill(hall, "FirstPanel");
    Shape(panel->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    auto* card = Kit::At(panel, "Panel", {0.5f, 0.5f}, {600, 720}, {0, 0});
    Shape(card->gameObject(), theme::kSurface, ui::ShapeKind::RoundedRect, theme::kCornerRadius, true);
    auto* title = Label("Title", card, "welcome", 38);
    title->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    title->rectTransform()->setPivot({0.5f, 1});
    title->rectTransform()->setSizeDelta({560, 60});
    title->rectTransform()->setAnchoredPosition({0, -36});
    auto* art = Kit::At(card, "Art", {0.5f, 0.5f}, {300, 300}, {0, 60});
    auto* a = art->gameObject()->AddComponent<GameCardArt>();
    // If no game claims the welcome spot the item is empty, yet the panel and both its buttons are
    // still built.
    a->item = ItemAt(spot::kWelcome);
    a->artTop = 0.06f;
    a->artHeight = 0.88f;
    a->raycastTarget = false;
    // The two buttons span -140 to -240 and -256 to -344, which leaves 16 between them and 16
    // above the card's lower edge at -360.
    PillButton("JumpBtn", panel, {0.5f, 0.5f}, {0, -190}, {420, 100}, theme::kPrimary, "play", Glyph::Play, true);
    PillButton("MoreBtn", panel, {0.5f, 0.5f}, {0, -300}, {420, 88}, theme::kSurfaceRaised, "more", Glyph::Grid, true);
    panel->gameObject()->SetActive(false);
}

// The animated coin effect: three prepared animations with a coin text, all at rest.
void BuildCoinEffect(engine::Transform* hall) {
    auto* root = Kit::Fill(hall, "CoinEffect");
    auto* effect = root->gameObject()->AddComponent<CoinEffect>();
    // Pointers to the component's three handle members, so that one loop can build each effect and
    // store it in the matching member.
    engine::Handle<engine::GameObject>* slots[3] = {&effect->coinEffect01, &effect->coinEffect02, &effect->coinEffect03};
    for (int i = 0; i < 3; ++i) {
        // The effects are stacked at y 120, 0 and -120 and named CoinEffect01 to CoinEffect03.
        auto* e = Kit::At(root, "CoinEffect0" + std::to_string(i + 1), {0.5f, 0.5f}, {220, 120}, {0, 120.0f * (1 - i)});
        auto* coin = Kit::At(e, "ImageCoin", {0, 0.5f}, {88, 88}, {50, 0}, {0.5f, 0.5f});
        auto* art = coin->gameObject()->AddComponent<GlyphArt>();
        art->glyph = Glyph::Coin;
        art->raycastTarget = false;
        auto* text = ui::CreateText("TextCoin", e, "", 40, ui::TextAnchor::MiddleLeft);
        text->rectTransform()->StretchToParent();
        text->rectTransform()->setOffsetMin({104, 0});
        text->setColor(theme::kCoin);
        text->raycastTarget = false;
        auto* anim = e->gameObject()->AddComponent<engine::Animator>();
        // The animation callback is kept by the animator, so it holds a handle and leaves early if
        // the object has gone.
        engine::Handle<RectTransform> rt(e);
        anim->AddState("Idle", 1, true);
        anim->AddState("Play", 1.2f, false, [rt](float t) {
            if (!rt) return;
            // The scale grows evenly from 0 to 1.15 by t = 0.25, then settles back to 1 by t =
            // 0.45. At t = 0.125 it is 0.575 and at t = 0.35 it is 1.075; std::min holds it at 1
            // from there on, where it would otherwise keep shrinking.
            float pop = t < 0.25f ? t / 0.25f * 1.15f : 1.15f - 0.15f * std::min(1.0f, (t - 0.25f) / 0.2f);
            rt->setLocalScale({pop, pop, 1});
        });
        // The transition starts from any state, so whoever fires the trigger need not know which
        // one is current.
        anim->AddAnyStateTransition("Play").OnTrigger("Play");
        e->gameObject()->SetActive(false);
        *slots[i] = e->gameObject();
    }
}

// The coin flight: a fixed set of coins, parked off screen between flights.
void BuildCoinsEffect(engine::Transform* hall, ui::Canvas* canvas, engine::GameObject* coinGroup) {
    // The coins are created before CoinsEffect is added to their parent, so the full set is there
    // when the component first looks at its children.
    auto* root = Kit::Fill(hall, "CoinsEffect");
    for (int i = 0; i < kCoinCount; ++i) {
        auto* coin = Kit::At(root, "Coin" + std::to_string(i), {0.5f, 0.5f}, {52, 52}, {0, 0});
        auto* art = coin->gameObject()->AddComponent<GlyphArt>();
        art->glyph = Glyph::Coin;
        art->raycastTarget = false;
    }
    auto* effect = root->gameObject()->AddComponent<CoinsEffect>();
    effect->canvas = canvas;
    effect->coinGroup = coinGroup;
    // A static member, so each time the scene is built it is pointed at the new scene's object.
    UIHall::coinEffect = root->gameObject();
}

}  // namespace

void BuildHallScene() {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::render::Camera>();
    cam->transform()->setLocalPosition({0, 0, -10});
    cam->backgroundColor = theme::kBackground;

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    // The canvas object is the hall itself: areas are its children and the controllers its
    // components, so their name lookups start from here.
    engine::Transform* hall = canvas->transform();

    // The order of these calls is the layering. The single-game groups and Vorrigan come before
    // the top bar, which therefore stays in front of them; the welcome panel, the dialogs, the
    // coin effects and finally the tips follow it. Moving a call changes what covers what.
    BuildBackground(hall);
    BuildHeader(hall);
    BuildGameList(hall);
    ui::Button* more = BuildSecondList(hall);
    BuildSingleGame(hall, spot::kSingleJumpHall, "ButtonJump", ItemAt(spot::kSingleJumpHall), theme::kPrimary);
    BuildSingleGame(hall, spot::kSingleVintrel, "ButtonCutter", ItemAt(spot::kSingleVintrel),
                    AccentOf(ItemAt(spot::kSingleVintrel)));
    BuildVorrigan(hall);
    TopBar top = BuildTopBar(hall);
    BuildFirstPanel(hall);

    engine::GameObject* sign = BuildSignPanel(hall);
    engine::GameObject* setting = BuildSettingPanel(hall);
    engine::GameObject* shop = BuildShopPanel(hall);
    engine::GameObject* store = BuildStorePanel(hall);
    // The static members are filled before UIHall is added, so they are ready as soon as it runs.
    UIHall::signUI = sign;
    UIHall::imageCoin = top.imageCoin;

    BuildCoinEffect(hall);
    BuildCoinsEffect(hall, canvas, top.coinGroup);
    UIHall::tipUI = TipUI::Build(hall);

    // The controllers come last, so the panels above are created before the hall arranges them.
    auto* uiHall = canvas->gameObject()->AddComponent<UIHall>();
    // These are assigned after AddComponent has returned, so code that runs inside that call
    // cannot rely on them.
    uiHall->shopUI = shop;
    uiHall->storeUI = store;
    uiHall->settingUI = setting;
    uiHall->btn_More = more;
    // The label also arrives after the component is created; InitCoin tests it and writes nothing
    // while it is unset.
    canvas->gameObject()->AddComponent<HallUIController>()->textCoin = top.textCoin;
}

// Passes the builder function itself, so registering does not create any hall objects.
void RegisterHall(engine::Registry& r) { r.Scene("Hall", BuildHallScene); }

}  // namespace MiniGamesHall
