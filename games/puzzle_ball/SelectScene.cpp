// The pipe puzzle's level select: the title bar, the gems and their gift, the world buttons, the
// scrolling list of the 240 level buttons, the gate dialog, the message box and the toast.
#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
#include "core/windows/Toast.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Units.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "games/puzzle_ball/PuzzleUi.h"
#include "games/puzzle_ball/SelectLevelControler.h"
#include "games/puzzle_ball/levels/Level.h"

namespace MiniGames::PuzzleBall {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::l10n::Translate;
using namespace ui_parts;

// Integer division: NUMLEVEL has to be a multiple of kColumns, or the last, partly filled row goes
// uncounted and runs into the next world's title.
constexpr int kColumns = 5;
// kPitch runs from centre to centre, so 112 wide buttons stand 16 apart; kWorldGap is the band
// above a world's first row that holds its title.
constexpr float kButton = 112, kPitch = 128, kWorldGap = 84;
constexpr int kRowsPerWorld = Const::NUMLEVEL / kColumns;
// The full height one world takes in the list. With 60 levels to a world it is 84 + 12 * 128 =
// 1620, and the scroll content is this times the number of worlds.
constexpr float kWorldHeight = kWorldGap + kRowsPerWorld * kPitch;

// Builds one button of the list from its running index over all worlds, then hands its parts to
// the LevelButton on the same object. Positions hang from the content's top centre, so y grows
// more negative further down.
void BuildLevelButton(Transform* content, int index, const PuzzleArt& art) {
    const int world = index / Const::NUMLEVEL, i = index % Const::NUMLEVEL;
    // Index 7 is column 2 of row 1 in the first world: x = (2 - 2) * 128 = 0 and y = -(0 + 84 +
    // 128 + 64) = -276. The last 64 goes from the row's top edge to the button's centre.
    const Vec2 at{(i % kColumns - (kColumns - 1) / 2.0f) * kPitch,
                  -(world * kWorldHeight + kWorldGap + (i / kColumns) * kPitch + kPitch / 2)};
    // Names and captions count from 1 over all worlds, while the index counts from 0.
    auto* rt = Kit::At(content, "ButtonLevel" + std::to_string(index + 1), {0.5f, 1}, {kButton, kButton}, at, {0.5f, 0.5f});
    ui::Image* bg = Kit::Shape(rt->gameObject(), look::kAccent, ui::ShapeKind::RoundedRect, 24, true);
    bg->raycastTarget = true;
    auto* lb = rt->gameObject()->AddComponent<LevelButton>();
    lb->background = bg;
    lb->button = rt->gameObject()->AddComponent<ui::Button>();
    lb->levelName = Kit::LabelAt(rt, "TextLevel", std::to_string(index + 1), theme::kFontTitle, {0.5f, 0.5f}, {0, 10}, {104, 56});
    lb->levelName->shadow = true;
    // The empty stars as one picture; the earned ones over them.
    ui::Image* back = Picture(rt, "StarsBack", art.hollowRow, 96, {0, -32});
    // The same centre as the hollow row, so that each earned star covers its empty one.
    auto* stars = Kit::Rect(rt, "Stars", {96, 30});
    Kit::Place(stars, {0, -32});
    // The stars are 30 wide and centred at -30, 0 and 30, so they touch edge to edge and fill 90
    // of the row's 96.
    for (int k = 0; k < 3; ++k) {
        ui::Image* s = Picture(stars, "Star" + std::to_string(k + 1), art.star, 30, {-30.0f + 30 * k, 0});
        (k == 0 ? lb->star1 : k == 1 ? lb->star2 : lb->star3) = s->gameObject();
    }
    lb->starsBack = back->gameObject();
    lb->stars = stars->gameObject();
    lb->lockIcon = Picture(rt, "Lock", art.lock, 64, {0, 0})->gameObject();
    // Only a world's first level carries the title. It is a child of that button and scrolls with
    // it, so its place counts from the button: 256 to the right undoes the first column's x of
    // -256, and 64 + 42 - 4 = 102 up lands in the gap above the row.
    if (i == 0) {
        // The world's title above its first row.
        ui::Text* t = Kit::LabelAt(rt, "TextWorld", engine::text::Format(Translate("Orlaven/World {0}"), world + 1), theme::kFontTitle,
                                   {0.5f, 0.5f}, {kPitch * (kColumns - 1) / 2.0f, kPitch / 2 + kWorldGap / 2 - 4}, {400, 60});
        t->shadow = true;
    }
}

void BuildWorldItem(Transform* row, int world, const PuzzleArt& art) {
    // The 1.5 centres exactly four items, at -246, -82, 82 and 246; another number of worlds needs
    // another middle. A pitch of 164 leaves 14 between the 150 wide items.
    auto* rt = Kit::At(row, "World" + std::to_string(world + 1), {0.5f, 0.5f}, {150, 112}, {(world - 1.5f) * 164, 0}, {0.5f, 0.5f});
    ui::Image* bg = Kit::Shape(rt->gameObject(), theme::kSurfaceRaised, ui::ShapeKind::RoundedRect, 20, true);
    bg->raycastTarget = true;
    rt->gameObject()->AddComponent<ui::Button>();
    auto* w = rt->gameObject()->AddComponent<WorldItem>();
    Kit::LabelAt(rt, "TextName", engine::text::Format(Translate("Orlaven/World {0}"), world + 1), theme::kFontSmall, {0.5f, 0.5f},
                 {0, 24}, {144, 36})
        ->minFontSize = 16;
    // The count and the lock below take nearly the same spot in the item, so they are meant for
    // different states of it.
    w->progress = Kit::LabelAt(rt, "TextProgress", "0/60", theme::kFontBody, {0.5f, 0.5f}, {0, -20}, {144, 44}, look::kStar);
    w->lockedImage = Picture(rt, "Locked", art.lock, 52, {0, -18})->gameObject();
}

// The gate dialog, with its parts where UnlockLevelUI finds them.
Transform* BuildGate(Transform* canvas) {
    auto* layer = Kit::Fill(canvas, "UnlockLevelUI");
    ui::Image* dim = Kit::Shape(layer->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    // The dim sheet takes the pointer, so that the buttons under the dialog get no presses while
    // it is open.
    dim->raycastTarget = true;
    ui::Image* panel = Kit::Panel(layer, "Panel", {620, 800});
    Kit::PopOnShow::Add(layer, panel, true);
    Transform* p = panel->transform();
    Picture(p, "Lock", PuzzleArt::Get().lock, 90, {0, 322});
    ui::Text* content = Kit::LabelAt(p, "TextContent", "", theme::kFontBody, {0.5f, 0.5f}, {0, 215}, {540, 130});
    content->minFontSize = 22;
    Kit::CloseButton(p, "ButtonClose", {272, 362});
    // The two offers sit on the card as its siblings (found by their own paths).
    auto box = [&](const char* name, float y, float height) {
        // The parent is the layer, not the panel: y counts from the layer's centre, and being made
        // after the panel puts the box in front of it. The coin box spans 140 to -100 and the
        // video box -145 to -365, both within a centred panel's 400 either way.
        ui::Image* b = Kit::ShapeAt(layer, name, {540, height}, {0, y}, Color(0, 0, 0, 0.25f), ui::ShapeKind::RoundedRect);
        b->cornerRadius = theme::kCornerRadius;
        b->raycastTarget = true;
        return b->transform();
    };
    Transform* coinBox = box("ImageCoinBg", 20, 240);
    auto* gate = layer->gameObject()->AddComponent<UnlockLevelUI>();
    gate->textCoinContent = Kit::LabelAt(coinBox, "TextCoinContent", "", theme::kFontSmall, {0.5f, 0.5f}, {0, 84}, {500, 70},
                                         theme::kTextMuted);
    Kit::ShapeAt(coinBox, "Coin", {36, 36}, {-36, 22}, theme::kCoin, ui::ShapeKind::Circle);
    gate->textCoins = Kit::LabelAt(coinBox, "TextCoins", "0", theme::kFontBody, {0.5f, 0.5f}, {54, 22}, {120, 44}, theme::kCoin);
    // Left alignment keeps the first digit beside the coin however long the number is: the coin
    // ends at x = -18 and the label starts at 54 - 60 = -6.
    gate->textCoins->alignment = ui::TextAnchor::MiddleLeft;
    Kit::PillAt(coinBox, "ButtonCoinUnlock", Translate("Orlaven/用金币开启"), {420, 86}, {0, -62}, theme::kWarning);
    Transform* videoBox = box("ImageVideoBg", -255, 220);
    gate->textVideoContent = Kit::LabelAt(videoBox, "TextVideoContent", Translate("Orlaven/或者看一段视频免费开启"), theme::kFontSmall,
                                          {0.5f, 0.5f}, {0, 56}, {500, 60}, theme::kTextMuted);
    VideoButton(videoBox, "ButtonVideoUnlock", Translate("Orlaven/看视频开启"), {420, 86}, {0, -40}, theme::kPrimary);
    // Hidden only once all parts are in place; the caller gives the layer to the controller as its
    // unlockLevelUI.
    layer->gameObject()->SetActive(false);
    return layer;
}
}  // namespace

// Builds the whole scene under one canvas. The controller comes first so that the later pieces can
// be hung on it, and what must lie on top comes last, since later siblings are drawn over earlier
// ones.
void PuzzleScene::BuildSelectLevel() {
    engine::Time::setTargetFrameRate(60);
    Kit::MainCamera(engine::units::CanvasToWorld(1280) / 2, look::kBackground);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    auto* sc = Kit::Rect(root, "SelectLevelControler", {10, 10})->gameObject()->AddComponent<SelectLevelControler>();
    sc->sceneName = "PuzzleBall_SelectLevel";
    const PuzzleArt& art = PuzzleArt::Get();

    ui::Button* back = HomeButton(root, "ButtonBack", {0, 1}, {70, -70});
    // The listener holds a handle rather than the raw pointer, so a click after the controller is
    // gone does nothing.
    engine::Handle<SelectLevelControler> h(sc);
    back->onClick.AddListener([h] {
        if (h) h->OnBackBtnClick();
    });
    // The size is multiplied before it is divided; 5 / 6 by itself would be 0 in integers.
    Title(root, "TextTitle", Translate("Orlaven/管道滚球"), theme::kFontHuge * 5 / 6, {0, -72}, {420, 90}, {0.5f, 1});
    SoundSwitch(root);

    // Gems and the gift.
    auto* gems = Kit::At(root, "Gems", {0, 1}, {200, 70}, {150, -176}, {0.5f, 0.5f});
    Kit::Shape(gems->gameObject(), Color(0, 0, 0, 0.3f), ui::ShapeKind::RoundedRect, 35);
    Picture(gems, "Gem", art.gem, 60, {-62, 0});
    ui::Text* balance = Kit::LabelAt(gems, "TextGems", "10", theme::kFontTitle, {0.5f, 0.5f}, {26, 0}, {120, 60}, look::kGem);
    balance->shadow = true;
    balance->gameObject()->AddComponent<CurrencyBallance>();
    ui::Button* gift = Kit::PillAt(root, "ButtonGift", "", {260, 80}, {0, 0}, theme::kSuccess);
    RT(gift)->setAnchors({1, 1}, {1, 1});
    // Set after the anchors, because the position counts from them: the pill's centre lies 170 in
    // from the right edge, which leaves 40 beside its 260 width.
    RT(gift)->setAnchoredPosition({-170, -176});
    Picture(gift->transform(), "Gem", art.gem, 48, {-96, 0});
    if (ui::Text* t = Kit::Caption(gift)) {
        // Keeps the caption clear of the gem. The gem spans -120 to -72 in the pill, and a caption
        // stretched over it now starts at -130 + 64 = -66.
        t->rectTransform()->setOffsetMin({64, 0});
        t->minFontSize = 20;
        sc->giftText = t;
    }
    sc->giftButton = gift;

    // The worlds.
    auto* worlds = Kit::At(root, "Worlds", {0.5f, 1}, {680, 120}, {0, -290}, {0.5f, 0.5f});
    for (int w = 0; w < Const::NUMWORLD; ++w) BuildWorldItem(worlds, w, art);

    // The levels.
    // Down to just above the banner at the screen's foot.
    const float viewH = 790;
    ui::ScrollRect* scroll = ui::CreateScrollView("LevelList", root, {700, viewH}, {700, Const::NUMWORLD * kWorldHeight});
    RT(scroll)->setAnchors({0.5f, 0}, {0.5f, 0});
    // The list hangs from the screen's foot: its centre at 130 + 395 = 525 puts its lower edge 130
    // up and its upper edge at 920.
    RT(scroll)->setAnchoredPosition({0, 130 + viewH / 2});
    scroll->horizontal = false;
    if (auto* img = scroll->GetComponent<ui::Image>()) img->setColor(Color(0, 0, 0, 0.18f));
    ui::RectTransform* content = scroll->content.get();
    for (int i = 0; i < Const::NUMWORLD * Const::NUMLEVEL; ++i) BuildLevelButton(content, i, art);
    sc->scrollContent = content;
    // Despite the field's name this is the viewport's rectangle, not the ScrollRect component.
    sc->scrollRect = scroll->viewport.get();
    auto* window = scroll->gameObject()->AddComponent<LevelListWindow>();
    window->content = content;
    window->viewport = scroll->viewport;

    sc->unlockLevelUI = BuildGate(root);
    GameObject* tip = TipUI::Build(root);
    sc->tipUI = tip;
    // A toast that already exists is kept, so there is no second one.
    if (!Toast::instance()) Toast::Build(root);
    BuildDialogLayer(root);
}

}  // namespace MiniGames::PuzzleBall
