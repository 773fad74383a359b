// The pipe puzzle's main scene: the header (world and level, the three star slots, moves,
// target and best), the board, the undo, redo, hint and skip buttons, the hint panel and the
// dialog layer.
#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Units.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "games/puzzle_ball/Board.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "games/puzzle_ball/PuzzleUi.h"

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

// The listener keeps a weak handle instead of the raw pointer, so a click that arrives after the
// target is destroyed does nothing. T is deduced from both the target and the method, so the
// method has to be declared in the target's own class; an inherited one would not compile.
template <class T>
void Bind(ui::Button* b, T* target, void (T::*fn)()) {
    engine::Handle<T> h(target);
    b->onClick.AddListener([h, fn] {
        if (h) (h.get()->*fn)();
    });
}

// A small card with a caption above its number.
ui::Text* Stat(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos) {
    ui::Image* card = Kit::ShapeAt(parent, name, {200, 92}, pos, Color(0, 0, 0, 0.22f), ui::ShapeKind::RoundedRect);
    card->cornerRadius = theme::kSmallCornerRadius;
    ui::Text* cap = Kit::LabelAt(card->transform(), "Caption", caption, theme::kFontSmall, {0.5f, 0.5f}, {0, 24}, {190, 34},
                                 theme::kTextMuted);
    cap->minFontSize = 16;
    // The dash stands until a number is written. Only this text is returned, since the card and
    // caption need no further changes.
    ui::Text* value = Kit::LabelAt(card->transform(), "Value", "-", theme::kFontTitle, {0.5f, 0.5f}, {0, -16}, {190, 64});
    value->shadow = true;
    return value;
}

// The panel that offers the hint for a video.
GameObject* HintPanel(Transform* canvas) {
    auto* layer = Kit::Fill(canvas, "GetHintUI");
    ui::Image* dim = Kit::Shape(layer->gameObject(), Color(0, 0, 0, 0.12f), ui::ShapeKind::Rect);
    // The dim sheet takes pointer hits, so a tap beside the card stops here and does not press the
    // buttons drawn beneath the panel.
    dim->raycastTarget = true;
    auto* card = Kit::Panel(layer, "Card", {660, 210});
    // Anchoring to the bottom centre makes the 218 units below a distance from the canvas's foot,
    // whatever its height.
    card->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});
    card->rectTransform()->setAnchoredPosition({0, 218});
    Transform* c = card->transform();
    ui::Text* text = Kit::LabelAt(c, "TextContent", "", theme::kFontBody, {0.5f, 0.5f}, {-20, 52}, {540, 70});
    text->minFontSize = 22;
    ui::Button* watch = VideoButton(c, "ButtonGetHint", Translate("Orlaven/看视频看提示"), {400, 90}, {0, -42}, theme::kPrimary);
    // The fields are filled after AddComponent returns, so nothing that runs inside that call may
    // count on them.
    auto* hint = watch->gameObject()->AddComponent<PuzzleBall_ButtonGetHint>();
    hint->buttonGetHint = watch;
    hint->textContent = text;
    ui::Image* spin = Kit::ShapeAt(watch->transform(), "ImageLoading", {56, 56}, {160, 0}, Color::White(), ui::ShapeKind::Ring);
    spin->outline = 7;
    spin->type = ui::ImageType::Filled;
    spin->fillMethod = ui::FillMethod::Radial360;
    // A quarter of the ring stays open; a full ring would look the same at every angle and its
    // turning could not be seen.
    spin->setFillAmount(0.75f);
    hint->imageLoading = spin;
    ui::Button* close = Kit::CloseButton(c, "ButtonClose", {292, 67});
    // Closing only hides the panel, so the same object can be shown again. The handle guards the
    // click in case the panel is gone by then.
    engine::Handle<GameObject> panel(layer->gameObject());
    close->onClick.AddListener([panel] {
        if (panel) panel->SetActive(false);
    });
    layer->gameObject()->SetActive(false);
    return layer->gameObject();
}
}  // namespace

// Builds the whole scene in code, from back to front: among siblings the later one is drawn over
// the earlier, so the order of the calls is also the order of the layers.
void PuzzleScene::BuildMain() {
    engine::Time::setTargetFrameRate(60);
    // 100 canvas units to a world unit over the 1280-unit screen.
    Kit::MainCamera(engine::units::CanvasToWorld(1280) / 2, look::kBackground);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    // The controller first: its start loads the level before the board's start fills the header.
    auto* mc = Kit::Rect(root, "MainController", {10, 10})->gameObject()->AddComponent<MainController>();
    mc->sceneName = "PuzzleBall_Main";
    auto* cat = Kit::Rect(root, "MonoUtils", {10, 10})->gameObject()->AddComponent<MonoUtils>();
    // MonoUtils::Awake only publishes the instance, so without this call the tile and hint lists
    // would stay empty.
    cat->FillFromArt();
    const PuzzleArt& art = PuzzleArt::Get();

    // Header.
    ui::Button* home = HomeButton(root, "ButtonHome", {0, 1}, {70, -70});
    Bind(home, mc, &MainController::OnBackHome);
    ui::Button* list = ListButton(root, "ButtonLevels", {0, 1}, {170, -70});
    Bind(list, mc, &MainController::OnBackMain);
    SoundSwitch(root);
    ui::Text* worldName = Kit::LabelAt(root, "TextWorld", "", theme::kFontSmall, {0.5f, 1}, {0, -46}, {300, 36}, theme::kTextMuted);
    ui::Text* levelName = Title(root, "TextLevel", "", theme::kFontTitle, {0, -100}, {340, 60}, {0.5f, 1});
    std::vector<engine::Handle<Transform>> slots;
    for (int i = 0; i < 3; ++i) {
        // The slots sit at x = -96, 0 and 96; with pictures 84 wide that leaves 12 units between
        // neighbours.
        const Vec2 at{-96.0f + 96.0f * i, -200};
        auto top = [&](const std::string& name, const engine::render::Sprite& sprite) {
            ui::Image* img = Picture(root, name, sprite, 84, {0, 0});
            // The anchor moves to the top centre before the position is set, because the position
            // is measured from the anchor.
            img->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
            img->rectTransform()->setAnchoredPosition(at);
            return img;
        };
        // The hollow star is made first so that the bright one covers it exactly once shown.
        top("HeaderStarBack", art.starHollow);
        ui::Image* star = top("HeaderStar" + std::to_string(i + 1), art.star);
        star->gameObject()->SetActive(false);  // shown as the ball brings the stars
        slots.emplace_back(star->transform());
    }
    // The cards are 200 wide and 220 apart, leaving gaps of 20. They reach down to y = 304, just
    // above the board frame's top edge at 284.
    ui::Text* moves = Stat(root, "StatMoves", Translate("Orlaven/步数"), {-220, 350});
    ui::Text* target = Stat(root, "StatTarget", Translate("Orlaven/目标"), {0, 350});
    ui::Text* best = Stat(root, "StatBest", Translate("Orlaven/最佳"), {220, 350});

    // The board: a card, the empty wells, then the board area whose origin is its lower-left
    // corner (tiles, hint cells and the ball are placed from it).
    constexpr float kBoard = 580, kBoardY = -20;
    // The frame is 28 larger than the board, which gives a border of 14 on each side.
    ui::Image* frame = Kit::Panel(root, "BoardFrame", {kBoard + 28, kBoard + 28}, look::kBoard);
    frame->rectTransform()->setAnchoredPosition({0, kBoardY});
    // With its pivot at the lower-left corner, the board is placed at (-290, -310) and spans
    // -290..290 by -310..270, so its middle falls on the frame's (0, -20). Change the size or
    // height through the constants, or the two drift apart.
    auto* boardRt = Kit::At(root, "Board", {0.5f, 0.5f}, {kBoard, kBoard}, {-kBoard / 2, kBoardY - kBoard / 2}, {0, 0});
    auto* board = boardRt->gameObject()->AddComponent<Board>();
    board->rt = boardRt;
    auto* wells = Kit::Fill(boardRt, "Wells");
    ui::Image* well = Kit::Shape(wells->gameObject(), look::kWell, ui::ShapeKind::RoundedRect, 16);
    well->raycastTarget = false;
    auto region = [&](const char* name) {
        auto* r = Kit::Fill(boardRt, name);
        // Each region covers the board and takes the same lower-left origin, so one set of cell
        // coordinates serves the board and both regions.
        r->setPivot({0, 0});
        return r;
    };
    // The hint region comes before the ball region so that the ball is drawn over the hint cells.
    board->hintRegion = region("HintRegion");
    board->ballRegion = region("BallRegion");
    board->currentMoveText = moves;
    board->targetMoveText = target;
    board->bestMoveText = best;
    board->worldNameText = worldName;
    board->levelNameText = levelName;
    board->headerStarTransforms = slots;

    // Below the board, clear of the banner at the screen's foot: undo, redo and the hint, the
    // skip under the hint.
    ui::Button* undo = Kit::PillAt(root, "ButtonUndo", Translate("Orlaven/撤销"), {150, 88}, {-255, -378}, theme::kSurfaceRaised);
    ui::Button* redo = Kit::PillAt(root, "ButtonRedo", Translate("Orlaven/重做"), {150, 88}, {-90, -378}, theme::kSurfaceRaised);
    ui::Button* hint = Kit::PillAt(root, "ButtonHint", Translate("Orlaven/提示"), {190, 88}, {200, -378}, theme::kWarning);
    ui::Button* skip = VideoButton(root, "ButtonSkip", Translate("Orlaven/跳过"), {190, 80}, {200, -480}, look::kAccent);
    board->undoButton = undo;
    board->redoButton = redo;
    Bind(undo, board, &Board::UndoMove);
    Bind(redo, board, &Board::RedoMove);
    Bind(hint, board, &Board::ShowHint);
    Bind(skip, mc, &MainController::SkipLevel);
    mc->skipLevelTr = skip->transform();
    mc->hintTr = hint->transform();

    // These three come last for their layering: the hint panel covers the board and buttons, the
    // flying stars pass over the panel, and the dialogs lie above everything.
    board->GetHintUI = HintPanel(root);
    board->starFlyingRegion = Kit::Fill(root, "StarFlyingRegion");
    BuildDialogLayer(root);
}

}  // namespace MiniGames::PuzzleBall
