// The star game's window packages, built in code: "Star/UI/UI_Main", "UI_Game", "UI_Setting",
// "UI_Reward", "UI_Fail", "UI_JiaYou", and the praise pictures "word_1" to "word_4" of the
// common package. Layout in the toolkit's coordinates (top-left origin, y down) on the 720 x
// 1280 screen; the board fills the width from y 410 to 1130.
#include <functional>
#include <string>

#include "engine/text/Text.h"
#include "engine/ui/Theme.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

namespace {
using engine::Color;
using engine::toolkit::PanePtr;
using engine::toolkit::NodePtr;
using engine::toolkit::Package;
using Shape = Graph::Shape;
using P = Transition::Prop;
using E = engine::tween::Ease;
using Align = engine::text::Align;
namespace theme = engine::ui::theme;

// The star game's palette.
constexpr Color kCard = Color::Rgb(0x2B2870);
constexpr Color kCardFoot = Color::Rgb(0x1E1B52);
constexpr Color kRaised = Color::Rgb(0x403C99);
constexpr Color kAccent = Color::Rgb(0xFF5A8A);
constexpr Color kGood = Color::Rgb(0x2FC27A);
constexpr Color kVideo = Color::Rgb(0xFF7A45);
// Taken from the shared theme, so a change of its coin colour also recolours the stars, scores and
// gold buttons here.
constexpr Color kGold = theme::kCoin;
constexpr Color kMuted = Color::Rgb(0xB9B4E8);

// Adds a drawn shape to a pane and returns it for further styling. Shapes start untouchable so
// that an icon does not take the press meant for its button; one that should stop touches must be
// switched back on, as BgMask is. Parts are added from back to front, so the order of calls
// matters.
std::shared_ptr<Graph> G(Pane* p, const std::string& name, float x, float y, float w, float h, Color c,
                          Shape shape, float radius = 0) {
    auto g = std::make_shared<Graph>();
    g->name = name;
    g->SetXY(x, y);
    g->SetSize(w, h);
    g->color = c;
    g->shape = shape;
    g->cornerRadius = radius;
    g->touchable = false;
    p->AddChild(g);
    return g;
}

// Adds a text field, untouchable for the same reason as the shapes. The name is how window code
// and transitions refer to the field, so renaming one here breaks its users.
std::shared_ptr<TextField> T(Pane* p, const std::string& name, float x, float y, float w, float h, int size,
                              Color c = theme::kText, Align align = Align::MiddleCenter, const std::string& text = {}) {
    auto t = std::make_shared<TextField>();
    t->name = name;
    t->SetXY(x, y);
    t->SetSize(w, h);
    t->style.size = size;
    t->style.color = c;
    t->style.align = align;
    t->style.shadow.enabled = true;
    t->touchable = false;
    t->SetText(text);
    p->AddChild(t);
    return t;
}

// A button with its caption in "title" over the box (from `titleX` when given).
std::shared_ptr<Button> B(Pane* p, const std::string& name, float x, float y, float w, float h, Color bg,
                           const std::string& title = {}, int titleSize = theme::kFontBody, float titleX = 0) {
    auto b = std::make_shared<Button>();
    b->name = name;
    b->SetXY(x, y);
    b->SetSize(w, h);
    b->background = bg;
    // Half the height rounds the ends fully: a 400 x 112 button becomes a pill, a 72 x 72 one a
    // circle.
    b->cornerRadius = h / 2;
    // The centre pivot makes scale animations grow the button around its middle; x and y still
    // give its top-left corner.
    b->SetPivot(0.5f, 0.5f);
    // titleX keeps room for an icon on the left. With a width of 200 and titleX 96, the caption is
    // centred between 96 and 200, not across the whole button.
    T(b.get(), "title", titleX, 0, w - titleX, h, titleSize, theme::kText, Align::MiddleCenter, title);
    p->AddChild(b);
    return b;
}

// The round close button with a drawn cross, centred at (cx, cy).
void Close(Pane* p, float cx, float cy) {
    auto b = B(p, "BtnClose", cx - 36, cy - 36, 72, 72, kRaised);
    for (float r : {45.0f, -45.0f}) {
        // The bar is 40 x 8 at (16, 32), so its centre is (36, 36), the middle of the 72-unit
        // button. Turning it 45 degrees each way around that point gives the cross.
        auto bar = G(b.get(), "Cross", 16, 32, 40, 8, theme::kText, Shape::Capsule);
        bar->SetPivot(0.5f, 0.5f);
        bar->rotation = r;
    }
}

void StarIcon(Pane* p, const std::string& name, float x, float y, float size) {
    auto s = G(p, name, x, y, size, size, kGold, Shape::Star);
    // The same ratio as the glyph of the stars on the board, so the icons have the same shape.
    s->innerRatio = 0.48f;
    s->color2 = Color::Rgb(0xF0A020);
}

// The star-coin counter: a dark pill, a gold star, "LabelStarNum".
void StarNum(Pane* p, float x, float y) {
    auto com = std::make_shared<Pane>();
    com->name = "ComStarNum";
    com->SetXY(x, y);
    com->SetSize(190, 64);
    G(com.get(), "Bg", 0, 0, 190, 64, Color(0, 0, 0, 0.35f), Shape::Capsule);
    // An icon of 52 at y 6 is centred in the 64-high pill, and the number starts at 62, just right
    // of it.
    StarIcon(com.get(), "Icon", 8, 6, 52);
    T(com.get(), "LabelStarNum", 62, 0, 116, 64, 34, theme::kText, Align::MiddleCenter, "0");
    p->AddChild(com);
}

// A popup card with a soft shadow and its title.
void Card(Pane* p, float x, float y, float w, float h, const std::string& title) {
    // Added first so that it lies behind the card, with 10 units showing below it.
    G(p, "CardShadow", x, y + 10, w, h, Color(0, 0, 0, 0.35f), Shape::RoundRect, 36);
    auto card = G(p, "Card", x, y, w, h, kCard, Shape::RoundRect, 36);
    card->color2 = kCardFoot;
    card->lineSize = 3;
    card->lineColor = Color(1, 1, 1, 0.12f);
    // The ribbon is 72 high and starts 36 above the card, so it straddles the top edge: a card at
    // y 400 has its ribbon from 364 to 436.
    auto ribbon = G(p, "TitleBg", x + 60, y - 36, w - 120, 72, kAccent, Shape::Capsule);
    ribbon->color2 = Color::Rgb(0xE0406E);
    T(p, "LabelTitle", x + 60, y - 36, w - 120, 72, 36, theme::kText, Align::MiddleCenter, title);
}

void HammerIcon(Pane* p, float x, float y, float size) {
    // The parts sit in a pane of their own so that one rotation tilts handle and head together.
    // Their measures are fractions of size, which lets the same icon serve a button and a gift
    // slot.
    auto icon = std::make_shared<Pane>();
    icon->name = "IconHammer";
    icon->SetXY(x, y);
    icon->SetSize(size, size);
    icon->SetPivot(0.5f, 0.5f);
    icon->rotation = 35;
    icon->touchable = false;
    G(icon.get(), "Handle", size * 0.42f, size * 0.3f, size * 0.16f, size * 0.66f, Color::Rgb(0xC98B4E), Shape::Capsule);
    // The head goes on after the handle and covers its upper end: it reaches down to 0.38 of the
    // size, while the handle starts at 0.3.
    G(icon.get(), "Head", size * 0.14f, size * 0.08f, size * 0.72f, size * 0.3f, Color::Rgb(0xD7DEEE), Shape::RoundRect,
      size * 0.06f);
    p->AddChild(icon);
}

void BrushIcon(Pane* p, float x, float y, float size) {
    G(p, "IconPalette", x, y, size, size, Color::Rgb(0xF3E6C8), Shape::Ellipse);
    const Color dots[] = {Color::Rgb(0xFF4F6D), Color::Rgb(0xFFC93C), Color::Rgb(0x3FA2FF), Color::Rgb(0x3DD68C)};
    // The corners of the dots as fractions of the palette, one for each colour above. At size 60
    // the first dot lies at (12, 13.2). The loop expects four entries in both arrays.
    const float at[][2] = {{0.2f, 0.22f}, {0.52f, 0.14f}, {0.68f, 0.44f}, {0.24f, 0.56f}};
    for (int i = 0; i < 4; ++i) G(p, "Dot", x + size * at[i][0], y + size * at[i][1], size * 0.22f, size * 0.22f, dots[i], Shape::Ellipse);
}

void ShuffleIcon(Pane* p, float x, float y, float size) {
    auto ring = G(p, "IconShuffle", x, y, size, size, theme::kText, Shape::Ring);
    ring->ringWidth = size * 0.14f;
    for (float r : {0.0f, 180.0f}) {
        // The two heads mirror each other through the ring's centre: the first ends at 0.62 + 0.34
        // = 0.96 of the width, and the second starts at 0.04. Comparing r with 0 is exact, as it
        // comes straight from the list.
        auto head = G(p, "Arrow", x + (r == 0 ? size * 0.62f : size * 0.04f), y + (r == 0 ? size * 0.02f : size * 0.64f),
                      size * 0.34f, size * 0.34f, theme::kText, Shape::Polygon);
        head->sides = 3;
        head->SetPivot(0.5f, 0.5f);
        head->rotation = r + 90;
    }
}

void PlayIcon(Pane* p, float x, float y, float size) {
    G(p, "IconVideo", x, y, size, size, Color(1, 1, 1, 0.25f), Shape::Ellipse);
    auto tri = G(p, "Play", x + size * 0.3f, y + size * 0.25f, size * 0.5f, size * 0.5f, theme::kText, Shape::Polygon);
    tri->sides = 3;
    tri->SetPivot(0.5f, 0.5f);
    // An unturned three-sided polygon has its tip at the top, as the roof in BuildMain shows, so a
    // quarter turn makes it point right.
    tri->rotation = 90;
}

// A round sound button: a speaker, and a red bar across it on the page "close" of its "c1".
std::shared_ptr<Button> SoundButton(Pane* p, float x, float y, float size) {
    auto b = B(p, "BtnSound", x, y, size, size, kRaised);
    G(b.get(), "Body", size * 0.22f, size * 0.4f, size * 0.14f, size * 0.2f, theme::kText, Shape::Rect);
    auto cone = G(b.get(), "Cone", size * 0.26f, size * 0.32f, size * 0.36f, size * 0.36f, theme::kText, Shape::Polygon);
    cone->sides = 3;
    cone->SetPivot(0.5f, 0.5f);
    cone->rotation = -90;  // the tip at the body, opening to the right
    // Two sound lines beside the cone.
    for (int i = 0; i < 2; ++i) {
        // Both lines are centred on half the height: 0.38 + 0.24 / 2 and 0.32 + 0.36 / 2 both give
        // 0.5. The outer one is the taller.
        auto line = G(b.get(), "Wave", size * (0.62f + 0.12f * i), size * (0.38f - 0.06f * i), size * 0.07f,
                      size * (0.24f + 0.12f * i), theme::kText, Shape::Capsule);
        (void)line;
    }
    // Added last so that it crosses over the speaker and its sound lines.
    auto bar = G(b.get(), "Muted", size * 0.15f, size * 0.46f, size * 0.7f, size * 0.09f, theme::kDanger, Shape::Capsule);
    bar->SetPivot(0.5f, 0.5f);
    bar->rotation = 45;
    Controller* c = b->AddController("c1", {"open", "close"});
    // The gear ties the bar to the page, so window code switches "c1" and does not have to show or
    // hide the bar itself.
    c->SetGearDisplay(bar, {"close"});
    return b;
}

// One beat: up to the given scale in half seconds and back to 1 in the next half. With 1.07 and
// 0.45 it takes 0.9 seconds. It ends at the scale it began with, so it can be repeated without a
// jump. An item reads as target, property, start, duration, from, to and ease.
void Pulse(Transition* t, const std::string& target, float to, float half) {
    t->items.push_back({target, P::Scale, 0, half, {1, 1}, {to, to}, E::InOutSine});
    t->items.push_back({target, P::Scale, half, half, {to, to}, {1, 1}, E::InOutSine});
}

// The builders share this 720 x 1280 pane, so the fixed positions in them are screen positions.
PanePtr NewPane() {
    auto pane = std::make_shared<Pane>();
    pane->SetSize(720, 1280);
    return pane;
}

// ---------------------------------------------------------------- main menu
PanePtr BuildMain() {
    auto pane = NewPane();
    Pane* p = pane.get();
    // An empty, clear shape draws nothing and only marks a place under a name. At 355 with a width
    // of 10, its centre is x 360, the middle of the screen.
    auto stars = G(p, "StarsParticles", 355, 240, 10, 10, Color::Clear(), Shape::Empty);
    auto points = G(p, "PointsParticles", 355, 760, 10, 10, Color::Clear(), Shape::Empty);
    const Color tiles[] = {Color::Rgb(0xFF4F6D), Color::Rgb(0xFFC93C), Color::Rgb(0x3FA2FF), Color::Rgb(0x3DD68C),
                           Color::Rgb(0xB46BFF)};
    for (int i = 0; i < 5; ++i) {
        // Tile centres are 100 apart around x 360: the first tile starts at 116 and the last ends
        // at 604. The second and fourth sit 18 lower.
        float x = 360 + (i - 2) * 100.0f - 44, y = 200 + ((i % 2) ? 18.0f : 0);
        G(p, "LogoShadow", x, y + 8, 88, 88, Color(0, 0, 0, 0.3f), Shape::RoundRect, 20);
        auto tile = G(p, "LogoTile", x, y, 88, 88, tiles[i], Shape::RoundRect, 20);
        tile->color2 = tiles[i].WithAlpha(0.75f);
        auto s = G(p, "LogoStar", x + 20, y + 18, 48, 48, Color(1, 1, 1, 0.92f), Shape::Star);
        s->innerRatio = 0.48f;
    }
    // Terms are looked up while the window is being built, so a window already built keeps the
    // language it was made in.
    T(p, "LabelTitle", 40, 330, 640, 120, 84, theme::kText, Align::MiddleCenter, Term("Drimbel/星星连消"));
    T(p, "LabelHighScore", 60, 460, 600, 56, 36, kGold);
    StarNum(p, 510, 40);
    auto cont = B(p, "BtnContinue", 160, 580, 400, 112, kGood, Term("Drimbel/继续游戏"), 40);
    auto start = B(p, "BtnStartFirst", 160, 730, 400, 112, kAccent, Term("Drimbel/新游戏"), 40);
    // The house: a roof over a square.
    auto home = B(p, "BtnHome", 70, 1000, 110, 110, kRaised);
    auto roof = G(home.get(), "Roof", 25, 20, 60, 40, theme::kText, Shape::Polygon);
    roof->sides = 3;
    G(home.get(), "Walls", 35, 52, 40, 36, theme::kText, Shape::Rect);
    G(home.get(), "Door", 49, 66, 12, 22, kRaised, Shape::Rect);
    SoundButton(p, 540, 1000, 110);
    Controller* c = p->AddController("c1", {"HasGame", "NewGame"});
    // "Continue" appears only on the page "HasGame"; the new-game button below has no gear and
    // stays in place on both pages.
    c->SetGearDisplay(cont, {"HasGame"});
    Transition* anim = p->AddTransition("AnimBtnStartGame");
    Pulse(anim, "BtnStartFirst", 1.07f, 0.45f);
    (void)start;
    (void)stars;
    (void)points;
    return pane;
}

// ---------------------------------------------------------------- HUD
std::shared_ptr<Button> Booster(Pane* p, const std::string& name, float x, const std::function<void(Pane*)>& icon) {
    // The caption starts at 96, leaving the left part to the icon callback. Three of these, 200
    // wide and 230 apart from x 30, leave equal gaps of 30, and their foot at y 392 stays above
    // the board.
    auto b = B(p, name, x, 300, 200, 92, kRaised, "0", 40, 96);
    icon(b.get());
    return b;
}

PanePtr BuildGame() {
    auto pane = NewPane();
    Pane* p = pane.get();
    // The second colour is nearly clear, so the bar fades out instead of ending in a hard edge.
    auto top = G(p, "TopBar", 0, 0, 720, 286, Color(0.08f, 0.07f, 0.25f, 0.7f), Shape::Rect);
    top->color2 = Color(0.08f, 0.07f, 0.25f, 0.01f);
    auto setting = B(p, "BtnSetting", 24, 24, 84, 84, kRaised);
    for (int i = 0; i < 3; ++i) G(setting.get(), "Line", 22, 26.0f + i * 13, 40, 7, theme::kText, Shape::Capsule);
    T(p, "LabelLevel", 126, 24, 340, 44, 32, theme::kText, Align::MiddleLeft);
    auto target = T(p, "LabelTarget", 126, 68, 340, 40, 28, kGold, Align::MiddleLeft);
    // The pivot is at the left edge, so the shine animation stretches the text to the right and
    // its start stays in line with the level label.
    target->SetPivot(0, 0.5f);
    StarNum(p, 510, 34);
    T(p, "LabelScore", 160, 106, 400, 88, 76, theme::kText, Align::MiddleCenter, "0");
    // Badge, stars and tick share one pane, so Anim_PassLevel can scale and fade them as a single
    // target.
    auto pass = std::make_shared<Pane>();
    pass->name = "PassLevelTip";
    pass->SetXY(574, 112);
    pass->SetSize(120, 76);
    pass->SetPivot(0.5f, 0.5f);
    auto badge = G(pass.get(), "Badge", 0, 0, 120, 76, kGood, Shape::RoundRect, 22);
    badge->color2 = Color::Rgb(0x1E9E5E);
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and higher: 40 at y 10, against 32 at y 20 for the other two.
        auto s = G(pass.get(), "Star", 8.0f + i * 36, i == 1 ? 10.0f : 20.0f, i == 1 ? 40.0f : 32.0f, i == 1 ? 40.0f : 32.0f,
                   kGold, Shape::Star);
        s->innerRatio = 0.48f;
    }
    G(pass.get(), "Tick", 38, 56, 44, 10, theme::kText, Shape::Capsule);
    p->AddChild(pass);
    T(p, "LabeMatchTip", 40, 196, 640, 46, 30, theme::kText);
    T(p, "LabelChangeColorTip", 40, 246, 640, 44, 26, kMuted, Align::MiddleCenter, Term("Drimbel/选择要变色的星星"));
    T(p, "LabeHammerTip", 40, 246, 640, 44, 26, kMuted, Align::MiddleCenter, Term("Drimbel/选择要消除的星星"));
    Booster(p, "BtnChangeColor", 30, [](Pane* b) { BrushIcon(b, 18, 16, 60); });
    Booster(p, "BtnShuffle", 260, [](Pane* b) { ShuffleIcon(b, 20, 18, 56); });
    Booster(p, "BtnHammer", 490, [](Pane* b) { HammerIcon(b, 16, 14, 64); });

    auto word = std::make_shared<Loader>();
    word->name = "Word";
    word->SetXY(110, 430);
    word->SetSize(500, 160);
    word->SetPivot(0.5f, 0.5f);
    // The picture lies over the upper rows of the board and must let touches through to whatever
    // is beneath.
    word->touchable = false;
    p->AddChild(word);
    // The level's bonus and the stars left are told on a banner of their own: the board's
    // remaining tiles can stand where they are written.
    auto bonusBack = G(p, "BonusTipBack", 40, 604, 640, 184, kCardFoot.WithAlpha(0.94f), Shape::RoundRect, 28);
    bonusBack->lineColor = kGold.WithAlpha(0.7f);
    bonusBack->lineSize = 3;
    // Centred so that Anim_BonusJump swells the number in place.
    T(p, "LabeBonusTip1", 60, 620, 600, 90, 60, kGold)->SetPivot(0.5f, 0.5f);
    T(p, "LabeBonusTip2", 60, 716, 600, 56, 34, theme::kText);
    T(p, "LabeLevelShow", 0, 600, 720, 96, 68, theme::kText);
    T(p, "LabeTargerScoreShow", 0, 700, 720, 64, 42, kGold);
    T(p, "LabeGameOver", 0, 650, 720, 120, 84, theme::kText, Align::MiddleCenter, Term("Drimbel/游戏结束"))
        ->SetPivot(0.5f, 0.5f);
    // Covers the whole screen above everything added before it. It is touchable again, unlike
    // other shapes, so that while visible it holds touches back from the HUD.
    G(p, "BgMask", 0, 0, 720, 1280, theme::kDim, Shape::Rect)->touchable = true;

    Pulse(p->AddTransition("AnimChangeColor"), "BtnChangeColor", 1.08f, 0.3f);
    Pulse(p->AddTransition("AnimHammer"), "BtnHammer", 1.08f, 0.3f);
    Transition* match = p->AddTransition("AnimMatchTip");
    // Fades in while rising 14 units, stays readable, then fades from 1.2 to 1.5 seconds. Alpha
    // uses just the first number of each pair. The end position repeats the one the label was
    // created with, so the two must be changed together.
    match->items.push_back({"LabeMatchTip", P::Alpha, 0, 0.15f, {0, 0}, {1, 0}, E::OutQuad});
    match->items.push_back({"LabeMatchTip", P::XY, 0, 0.2f, {40, 210}, {40, 196}, E::OutQuad});
    match->items.push_back({"LabeMatchTip", P::Alpha, 1.2f, 0.3f, {1, 0}, {0, 0}, E::OutQuad});
    Transition* w = p->AddTransition("Anim_Word");
    // The previous run left the picture at alpha 0. This item of no duration makes it visible
    // again before it grows.
    w->items.push_back({"Word", P::Alpha, 0, 0, {1, 0}, {1, 0}, E::Linear});
    // Grows past full size to 1.15, settles at 1 after 0.4 seconds, and is gone at 1.45.
    w->items.push_back({"Word", P::Scale, 0, 0.25f, {0.2f, 0.2f}, {1.15f, 1.15f}, E::OutBack});
    w->items.push_back({"Word", P::Scale, 0.25f, 0.15f, {1.15f, 1.15f}, {1, 1}, E::OutQuad});
    w->items.push_back({"Word", P::Alpha, 1.1f, 0.35f, {1, 0}, {0, 0}, E::OutQuad});
    Transition* passAnim = p->AddTransition("Anim_PassLevel");
    // Starts at more than twice its size and shrinks into place, like a stamp.
    passAnim->items.push_back({"PassLevelTip", P::Scale, 0, 0.35f, {2.2f, 2.2f}, {1, 1}, E::OutBack});
    passAnim->items.push_back({"PassLevelTip", P::Alpha, 0, 0.2f, {0, 0}, {1, 0}, E::OutQuad});
    Transition* jump = p->AddTransition("Anim_BonusJump");
    jump->items.push_back({"LabeBonusTip1", P::Scale, 0, 0.2f, {1.3f, 1.3f}, {1, 1}, E::OutBack});
    Transition* move = p->AddTransition("Anim_BonusMove");
    // Up to just below the score label, not onto it: the two count at once and must both be read.
    move->items.push_back({"LabeBonusTip1", P::XY, 0, 1, {60, 620}, {60, 196}, E::InOutSine});
    Transition* level = p->AddTransition("Anim_LevelShow");
    // The level comes in from the right and the target from the left, 0.1 seconds later. Both rest
    // in the middle, then each leaves on the side opposite to its entry. The last item ends at
    // 1.65 + 0.35 = 2 seconds, the least time a caller has to wait before play.
    level->items.push_back({"LabeLevelShow", P::XY, 0, 0.45f, {720, 600}, {0, 600}, E::OutBack});
    level->items.push_back({"LabeTargerScoreShow", P::XY, 0.1f, 0.45f, {-720, 700}, {0, 700}, E::OutBack});
    level->items.push_back({"LabeLevelShow", P::XY, 1.6f, 0.35f, {0, 600}, {-720, 600}, E::InOutSine});
    level->items.push_back({"LabeTargerScoreShow", P::XY, 1.65f, 0.35f, {0, 700}, {720, 700}, E::InOutSine});
    Transition* shine = p->AddTransition("Anim_TargetScoreShine");
    // Two beats in one second. They are written out because Pulse starts at time 0 and so cannot
    // add a second beat after the first.
    shine->items.push_back({"LabelTarget", P::Scale, 0, 0.25f, {1, 1}, {1.18f, 1.18f}, E::InOutSine});
    shine->items.push_back({"LabelTarget", P::Scale, 0.25f, 0.25f, {1.18f, 1.18f}, {1, 1}, E::InOutSine});
    shine->items.push_back({"LabelTarget", P::Scale, 0.5f, 0.25f, {1, 1}, {1.18f, 1.18f}, E::InOutSine});
    shine->items.push_back({"LabelTarget", P::Scale, 0.75f, 0.25f, {1.18f, 1.18f}, {1, 1}, E::InOutSine});
    Transition* over = p->AddTransition("Anim_GameOver");
    // The words spring up, stay until 2.2 seconds and are gone at 2.5.
    over->items.push_back({"LabeGameOver", P::Scale, 0, 0.45f, {0.2f, 0.2f}, {1, 1}, E::OutBack});
    over->items.push_back({"LabeGameOver", P::Alpha, 0, 0.3f, {0, 0}, {1, 0}, E::OutQuad});
    over->items.push_back({"LabeGameOver", P::Alpha, 2.2f, 0.3f, {1, 0}, {0, 0}, E::OutQuad});
    return pane;
}

// ---------------------------------------------------------------- settings
PanePtr BuildSetting() {
    auto pane = NewPane();
    Pane* p = pane.get();
    Card(p, 100, 400, 520, 520, Term("Drimbel/设置"));
    // The button's centre is 20 units inside the card's top-right corner, which is at (620, 400).
    // The other cards keep the same offset, so moving a card means moving its button too.
    Close(p, 600, 420);
    T(p, "LabelSound", 150, 480, 240, 110, 36, theme::kText, Align::MiddleLeft, Term("Drimbel/声音"));
    SoundButton(p, 460, 480, 110);
    auto one = B(p, "BtnClickModeOne", 140, 630, 210, 96, kRaised, Term("Drimbel/单击消除"), 30);
    auto two = B(p, "BtnClickModeTwo", 370, 630, 210, 96, kRaised, Term("Drimbel/双击消除"), 30);
    // The two are a choice of one click mode. Neither is selected here, so the window has to mark
    // the current one.
    one->mode = Button::Mode::Radio;
    two->mode = Button::Mode::Radio;
    // The caption is empty here, so the button shows no text until the window sets it.
    B(p, "BtnMainMenu", 160, 780, 400, 100, kAccent, "", 36);
    return pane;
}

// ---------------------------------------------------------------- fail
PanePtr BuildFail() {
    auto pane = NewPane();
    Pane* p = pane.get();
    G(p, "ParticleRain", 355, 330, 10, 10, Color::Clear(), Shape::Empty);
    StarNum(p, 510, 34);
    Card(p, 80, 360, 560, 620, Term("Drimbel/闯关失败"));
    Close(p, 620, 380);
    T(p, "LabelContinue", 100, 440, 520, 70, 44, theme::kText);
    T(p, "LabelTip", 100, 514, 520, 50, 28, kMuted);
    auto coins = B(p, "BtnStarRecovery", 140, 620, 440, 112, kGold, "", 34);
    if (auto* title = coins->GetTextField("title")) {
        // The caption is cut to the left 280 units, because the price pill takes 292 to 422 on the
        // same button.
        title->SetSize(280, 112);
        // Dark text without a shadow, since the usual light text would be hard to read on gold.
        title->style.color = Color::Rgb(0x4A2A00);
        title->style.shadow.enabled = false;
    }
    G(coins.get(), "NeedBg", 292, 24, 130, 64, Color(0, 0, 0, 0.18f), Shape::Capsule);
    StarIcon(coins.get(), "Icon", 300, 30, 52);
    T(coins.get(), "LabelNeedStar", 350, 24, 64, 64, 36, theme::kText, Align::MiddleCenter, "6");
    // The caption starts at 90, past the play icon, which takes 28 to 84.
    auto video = B(p, "BtnTVRecovery", 140, 770, 440, 112, kVideo, "", 34, 90);
    PlayIcon(video.get(), 28, 28, 56);
    return pane;
}

// ---------------------------------------------------------------- reward
PanePtr BuildReward() {
    auto pane = NewPane();
    Pane* p = pane.get();
    G(p, "Particle", 355, 560, 10, 10, Color::Clear(), Shape::Empty);
    Card(p, 80, 360, 560, 620, Term("Drimbel/本局得分"));
    Close(p, 620, 380);
    T(p, "LabelScore", 100, 420, 520, 130, 100, theme::kText, Align::MiddleCenter, "0");
    G(p, "RewardBg", 220, 560, 280, 84, Color(0, 0, 0, 0.25f), Shape::Capsule);
    StarIcon(p, "Icon", 240, 568, 68);
    T(p, "LabelX", 310, 560, 50, 84, 40, kMuted, Align::MiddleCenter, "x");
    // Left-aligned so that the number stays close to the "x" however many digits it has.
    T(p, "LabelRewardStarNum", 350, 560, 130, 84, 52, kGold, Align::MiddleLeft, "2");
    B(p, "BtnGetReward", 140, 680, 440, 110, kGood, Term("Drimbel/领取"), 38);
    auto video = B(p, "BtnWatchTV", 140, 820, 440, 110, kVideo, "", 34, 90);
    PlayIcon(video.get(), 28, 27, 56);
    return pane;
}

// ---------------------------------------------------------------- gift
PanePtr BuildJiaYou() {
    auto pane = NewPane();
    Pane* p = pane.get();
    Card(p, 80, 330, 560, 680, Term("Drimbel/过关礼包"));
    Close(p, 620, 350);
    // Pairs the name of a count label with the function that draws its icon, so one loop can lay
    // out all the slots.
    struct Row { const char* label; std::function<void(Pane*, float, float)> icon; };
    // The icons share a box of 72 units. The smaller ones are shifted to stay centred in it: 64 +
    // 2 x 4 and 60 + 2 x 6 both make 72.
    const Row rows[] = {
        {"LabelCntCoin", [](Pane* c, float x, float y) { StarIcon(c, "IconStar", x, y, 72); }},
        {"LabelCntHamer", [](Pane* c, float x, float y) { HammerIcon(c, x, y, 72); }},
        {"LabelCntColor", [](Pane* c, float x, float y) { BrushIcon(c, x + 4, y + 4, 64); }},
        {"LabelCntShuffle", [](Pane* c, float x, float y) { ShuffleIcon(c, x + 6, y + 6, 60); }},
    };
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows, filled from left to right. Index 3 gives x 120 + 250 = 370 and
        // y 420 + 130 = 550. Another reward needs a row in the table, a higher loop limit and
        // space above the buttons at y 720.
        float x = 120.0f + (i % 2) * 250, y = 420.0f + (i / 2) * 130;
        G(p, "SlotBg", x, y, 230, 110, kRaised, Shape::RoundRect, 26);
        // The 19 centres the icon box in the slot: (110 - 72) / 2.
        rows[i].icon(p, x + 22, y + 19);
        T(p, "LabelX", x + 104, y, 40, 110, 34, kMuted, Align::MiddleCenter, "x");
        T(p, rows[i].label, x + 140, y, 80, 110, 48, theme::kText, Align::MiddleLeft, "0");
    }
    auto take = B(p, "BtnGetStar", 140, 720, 440, 110, kGold, Term("Drimbel/领取2个星星"), 34);
    if (auto* title = take->GetTextField("title")) {
        title->style.color = Color::Rgb(0x4A2A00);
        title->style.shadow.enabled = false;
    }
    auto video = B(p, "BtnGetItem", 140, 860, 440, 110, kVideo, Term("Drimbel/看视频领取道具"), 28, 90);
    PlayIcon(video.get(), 28, 27, 56);
    return pane;
}

// A praise picture: the grade's word in gold with a soft shadow.
engine::render::ImagePtr Word(int grade) {
    engine::text::TextStyle s;
    // Better grades are larger: grade 1 is drawn at 102 and grade 4 at 120. Grades 3 and 4 also
    // get the deeper gold.
    s.size = 96 + grade * 6;
    s.color = grade >= 3 ? Color::Rgb(0xFFD34D) : Color::Rgb(0xFFF2B0);
    s.shadow.enabled = true;
    s.shadow.offset = {4, 5};
    s.shadow.blur = 4;
    s.shadow.color = Color(0.45f, 0.1f, 0.3f, 0.8f);
    // Without wrapping the word stays on one line, whatever its length in the current language.
    s.wrap = false;
    return engine::text::Render(Term("Drimbel/word_" + std::to_string(grade)), s);
}
}  // namespace

// Stores the builders under their package names; no window is built here. The names and the
// component "ComMain" are what a window is opened by, so they must match the window classes.
void RegisterStarPackages() {
    const std::string base = std::string(DefineGame::PackageResPath_Star) + "/";
    // Takes the builder by value and moves it into the definition, which keeps it after this
    // function returns. The base path is held by reference, which is enough because add is used
    // only inside this function.
    auto add = [&base](const char* name, std::function<PanePtr()> build) {
        Package::Definition def;
        def.components["ComMain"] = std::move(build);
        Package::Register(base + name, std::move(def));
    };
    add("UI_Main", BuildMain);
    add("UI_Game", BuildGame);
    add("UI_Setting", BuildSetting);
    add("UI_Fail", BuildFail);
    add("UI_Reward", BuildReward);
    add("UI_JiaYou", BuildJiaYou);
    // The common package carries the praise pictures, drawn in the current language: it is
    // added afresh so that they are drawn again.
    Package::Definition common;
    // The grade is captured by value, because the function is stored and may run after the loop
    // variable is gone.
    for (int g = 1; g <= 4; ++g) common.pictures["word_" + std::to_string(g)] = [g] { return Word(g); };
    Package::Register(base + "Res_Common", std::move(common));
    // The new definition is registered before the old package is dropped, so AddPackage loads from
    // the fresh one. Removal goes by the short name, adding by the full path.
    Package::RemovePackage("Res_Common");
    Package::AddPackage(base + "Res_Common");
}

}  // namespace MiniGamesStar
