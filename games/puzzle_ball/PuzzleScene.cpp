// The pipe puzzle's object templates and its registration.
#include "games/puzzle_ball/PuzzleScene.h"

#include "core/kit/Kit.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Widgets.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/Dialog.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/PlaybackImageSequence.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/PuzzleUi.h"
#include "games/puzzle_ball/SceneBase.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/SelectLevelControler.h"
#include "games/puzzle_ball/Tile.h"
#include "games/puzzle_ball/Utils.h"

namespace MiniGames::PuzzleBall {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace ui_parts;
using engine::l10n::Translate;

// Makes a template root of 100 by 100 units with no parent, so whoever instantiates the template
// decides where it goes. With takesPointer false the image is left out of pointer hits, and a
// touch over it can reach what lies beneath.
ui::Image* Piece(const std::string& name, const engine::render::Sprite& sprite, bool takesPointer) {
    auto* rt = ui::CreateRect(name, nullptr, {100, 100});
    ui::Image* img = rt->gameObject()->AddComponent<ui::Image>();
    img->sprite = sprite;
    img->raycastTarget = takesPointer;
    return img;
}

// The sprite is left empty here and the Tile component is handed the image, through which a
// picture can be set later. This is the one play piece built with takesPointer true. The hint,
// ball and star pass false, so they don't cover a tile from the pointer.
GameObject* BuildTile() {
    ui::Image* img = Piece("Tile", {}, true);
    auto* t = img->gameObject()->AddComponent<Tile>();
    t->image = img;
    return img->gameObject();
}

// Built like a tile, with an empty sprite and the image handed to its component, but it ignores
// the pointer so that a hint laid over a tile doesn't block it.
GameObject* BuildHint() {
    ui::Image* img = Piece("TileHint", {}, false);
    auto* h = img->gameObject()->AddComponent<TileHint>();
    h->image = img;
    return img->gameObject();
}

GameObject* BuildBall() { return Piece("Ball", PuzzleArt::Get().ball, false)->gameObject(); }

// Shows the first twinkle frame until the sequence replaces it. front() needs at least one frame,
// so starFrames must be filled by the time PuzzleArt::Get() returns.
GameObject* BuildStar() {
    ui::Image* img = Piece("Star", PuzzleArt::Get().starFrames.front(), false);
    // Replaces the 100 by 100 box from Piece with the size of the frame, so this must come after
    // the sprite is set.
    img->SetNativeSize();
    auto* seq = img->gameObject()->AddComponent<PlaybackImageSequence>();
    seq->folderName = "Star";
    seq->fps = 12;
    // The sequence is given the same image that holds the first frame, so playback changes that
    // picture and needs no second one.
    seq->image = img;
    return img->gameObject();
}

// A dialog's root, filling the layer it is put on.
template <class D>
D* DialogRoot(const std::string& name, Vec2 cardSize, ui::Image** card) {
    // The root has no parent yet, so it starts at 720 by 1280; the stretch on the next line makes
    // it follow the layer it is later put on.
    auto* rt = ui::CreateRect(name, nullptr, {720, 1280});
    rt->StretchToParent();
    ui::Image* dim = nullptr;
    *card = DialogCard(rt, cardSize, &dim);
    // The dialog component sits on the root, not on the card, so the object a builder returns
    // carries the dialog together with its dim and card.
    D* d = rt->gameObject()->template AddComponent<D>();
    // Needs both the card and the dim, so it has to follow DialogCard, which fills in the two
    // pointers.
    Dialog::AddPopAnimator(d, (*card)->transform(), dim);
    return d;
}

// Connects a button to a dialog method without keeping a raw pointer. The lambda holds copies of
// the handle and of fn, so both outlive the builder that made them, and a click does nothing once
// the handle no longer leads to a dialog.
template <class D, class F>
void BindTo(ui::Button* b, D* d, F fn) {
    engine::Handle<D> h(d);
    b->onClick.AddListener([h, fn] {
        if (h) fn(h.get());
    });
}

// Fills the card from top to bottom with title, level name, stars and the next button. The level
// name and the filled stars are kept on the dialog, since they differ from one win to the next;
// the text "level 1" only holds the place.
GameObject* BuildWinDialog() {
    ui::Image* card = nullptr;
    auto* d = DialogRoot<WinDialog>("WinDialog", {600, 620}, &card);
    Transform* c = card->transform();
    Title(c, "TextTitle", Translate("Orlaven/过关啦"), theme::kFontHuge, {0, 220}, {540, 100});
    d->levelName = Kit::LabelAt(c, "TextLevel", "level 1", theme::kFontTitle, {0.5f, 0.5f}, {0, 130}, {400, 60}, theme::kTextMuted);
    const auto& art = PuzzleArt::Get();
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and sits higher than its neighbours: i = 0 gives (-150, -10),
        // i = 1 gives (0, 10) and i = 2 gives (150, -10).
        const Vec2 at{-150.0f + 150.0f * i, i == 1 ? 10.0f : -10.0f};
        Picture(c, "StarBack", art.starHollow, i == 1 ? 150.0f : 120.0f, at);
        // Only the filled star goes into the list, in order from left to right. The hollow one has
        // the same place and size and is made first, so it shows where a filled star is hidden.
        d->stars.emplace_back(Picture(c, "Star" + std::to_string(i + 1), art.star, i == 1 ? 150.0f : 120.0f, at)->gameObject());
    }
    ui::Button* next = Kit::PillAt(c, "ButtonNext", Translate("Orlaven/下一关"), {380, 110}, {0, -210}, theme::kSuccess, theme::kFontTitle);
    BindTo(next, d, [](WinDialog* w) { w->OnNextClick(); });
    return d->gameObject();
}

// There are two ways out: the video button goes through OnYes, while the corner button calls Close
// directly and so skips whatever OnYes does.
GameObject* BuildSkipDialog() {
    ui::Image* card = nullptr;
    auto* d = DialogRoot<SkipLevelDialog>("SkipLevelDialog", {600, 480}, &card);
    Transform* c = card->transform();
    Title(c, "TextTitle", Translate("Orlaven/跳过这一关"), theme::kFontTitle, {0, 160}, {520, 70});
    d->message = Kit::LabelAt(c, "TextMessage", Translate("Orlaven/看一段视频，直接进入下一关"), theme::kFontBody, {0.5f, 0.5f}, {0, 50},
                              {520, 110}, theme::kTextMuted);
    ui::Button* yes = VideoButton(c, "ButtonYes", Translate("Orlaven/看视频跳过"), {400, 110}, {0, -110}, theme::kPrimary);
    BindTo(yes, d, [](SkipLevelDialog* s) { s->OnYes(); });
    // On the 600 by 480 card this puts the button's centre 38 units in from the right and top
    // edges (300 - 262 and 240 - 202).
    ui::Button* close = Kit::CloseButton(c, "ButtonClose", {262, 202});
    BindTo(close, d, [](SkipLevelDialog* s) { s->Close(); });
    return d->gameObject();
}

// The message is built empty and kept on the dialog, so its text has to be set before the player
// sees it. The button only closes the dialog and unlocks nothing.
GameObject* BuildUnlockPackageDialog() {
    ui::Image* card = nullptr;
    auto* d = DialogRoot<UnlockPackageDialog>("UnlockPackageDialog", {580, 400}, &card);
    Transform* c = card->transform();
    Picture(c, "Lock", PuzzleArt::Get().lock, 96, {0, 110});
    Title(c, "TextTitle", Translate("Orlaven/这个世界还没有开启"), theme::kFontTitle, {0, 30}, {520, 70});
    d->message = Kit::LabelAt(c, "TextMessage", "", theme::kFontBody, {0.5f, 0.5f}, {0, -50}, {520, 90}, theme::kTextMuted);
    ui::Button* ok = Kit::PillAt(c, "ButtonOk", Translate("Orlaven/知道了"), {260, 90}, {0, -140}, theme::kPrimary);
    BindTo(ok, d, [](UnlockPackageDialog* u) { u->Close(); });
    return d->gameObject();
}

// A general question: title and message are both built empty and must be set by the code that
// opens it. Each answer has its own method, so the dialog can tell yes from no.
GameObject* BuildYesNoDialog() {
    ui::Image* card = nullptr;
    auto* d = DialogRoot<YesNoDialog>("YesNoDialog", {580, 400}, &card);
    Transform* c = card->transform();
    d->title = Title(c, "TextTitle", "", theme::kFontTitle, {0, 120}, {520, 70});
    d->message = Kit::LabelAt(c, "TextMessage", "", theme::kFontBody, {0.5f, 0.5f}, {0, 20}, {520, 110}, theme::kTextMuted);
    // Two buttons 220 wide, centred at -125 and 125, leave a gap of 30 units between them, from
    // -15 to 15.
    ui::Button* yes = Kit::PillAt(c, "ButtonYes", Translate("Orlaven/好的"), {220, 90}, {-125, -120}, theme::kSuccess);
    ui::Button* no = Kit::PillAt(c, "ButtonNo", Translate("Orlaven/取消"), {220, 90}, {125, -120}, theme::kSurfaceRaised);
    BindTo(yes, d, [](YesNoDialog* y) { y->OnYesClick(); });
    BindTo(no, d, [](YesNoDialog* y) { y->OnNoClick(); });
    return d->gameObject();
}

// Unlike the yes/no dialog, this one is built with default texts, which remain if the opener sets
// neither title nor message.
GameObject* BuildOkDialog() {
    ui::Image* card = nullptr;
    auto* d = DialogRoot<OkDialog>("OkDialog", {580, 400}, &card);
    Transform* c = card->transform();
    d->title = Title(c, "TextTitle", Translate("Orlaven/消息"), theme::kFontTitle, {0, 120}, {520, 70});
    d->message = Kit::LabelAt(c, "TextMessage", Translate("Orlaven/这是一个只有一个按钮的对话框"), theme::kFontBody, {0.5f, 0.5f},
                              {0, 20}, {520, 110}, theme::kTextMuted);
    ui::Button* ok = Kit::PillAt(c, "ButtonOk", Translate("Orlaven/知道了"), {260, 90}, {0, -120}, theme::kPrimary);
    BindTo(ok, d, [](OkDialog* o) { o->OnOkClick(); });
    return d->gameObject();
}

// A faint white cell with an outline. It takes no pointer, so touches go on to whatever handles
// them below.
GameObject* BuildBackCell() {
    auto* rt = ui::CreateRect("BackCell", nullptr, {100, 100});
    ui::Image* img = Kit::Shape(rt->gameObject(), Color(1, 1, 1, 0.06f), ui::ShapeKind::RoundedRect, 10);
    img->raycastTarget = false;
    img->outline = 2;
    return rt->gameObject();
}

// A thicker outline in the warning colour, also deaf to the pointer so that the marked cell stays
// reachable.
GameObject* BuildSelection() {
    auto* rt = ui::CreateRect("Selection", nullptr, {100, 100});
    ui::Image* img = Kit::Shape(rt->gameObject(), theme::kWarning, ui::ShapeKind::RoundedRect, 12);
    img->outline = 5;
    img->raycastTarget = false;
    return rt->gameObject();
}
}  // namespace

// Copies the pictures beside the look lists they were painted from. Entry i of tileSprites belongs
// to entry i of tilePs, and likewise for the hints, so the lists of a pair must be replaced
// together and never sorted or trimmed alone.
void MonoUtils::FillFromArt() {
    const PuzzleArt& art = PuzzleArt::Get();
    tileSprites = art.tileSprites;
    tilePs = TileLooks();
    hintSprites = art.hintSprites;
    hintPaths = HintLooks();
}

void PuzzleScene::BuildDialogLayer(Transform* canvas) {
    auto* layer = Kit::Fill(canvas, "Dialogs");
    auto* dc = layer->gameObject()->AddComponent<DialogController>();
    // Sizes the table before it is filled by dialog type. Indexing isn't checked, so each
    // DialogType used must be below 13; a type not assigned here keeps an empty name. The names
    // must match those given to Register letter for letter, as nothing checks this at compile
    // time.
    dc->baseDialogs.assign(13, "");
    dc->baseDialogs[static_cast<size_t>(DialogType::YesNo)] = "PuzzleBall/Dialog/YesNo";
    dc->baseDialogs[static_cast<size_t>(DialogType::Ok)] = "PuzzleBall/Dialog/Ok";
    dc->baseDialogs[static_cast<size_t>(DialogType::Win)] = "PuzzleBall/Dialog/Win";
    dc->baseDialogs[static_cast<size_t>(DialogType::UnlockPackage)] = "PuzzleBall/Dialog/UnlockPackage";
    dc->baseDialogs[static_cast<size_t>(DialogType::SkipLevel)] = "PuzzleBall/Dialog/SkipLevel";
}

// Hands over builder functions under the names by which scenes and templates are asked for.
// Renaming a dialog here means changing BuildDialogLayer as well.
void PuzzleScene::Register(engine::Registry& r) {
    r.Scene("PuzzleBall_SelectLevel", BuildSelectLevel);
    r.Scene("PuzzleBall_Main", BuildMain);
    r.Scene("PuzzleBall_LevelEditor", BuildLevelEditor);
    r.Scene("PuzzleBall_WidgetSamples", BuildWidgetSamples);
    r.Template("PuzzleBall/GameMaster", GameMaster::Build);
    r.Template("PuzzleBall/Tile", BuildTile);
    r.Template("PuzzleBall/TileHint", BuildHint);
    r.Template("PuzzleBall/Ball", BuildBall);
    r.Template("PuzzleBall/Star", BuildStar);
    r.Template("PuzzleBall/Dialog/Win", BuildWinDialog);
    r.Template("PuzzleBall/Dialog/SkipLevel", BuildSkipDialog);
    r.Template("PuzzleBall/Dialog/UnlockPackage", BuildUnlockPackageDialog);
    r.Template("PuzzleBall/Dialog/YesNo", BuildYesNoDialog);
    r.Template("PuzzleBall/Dialog/Ok", BuildOkDialog);
    r.Template("PuzzleBall/Editor/BackCell", BuildBackCell);
    r.Template("PuzzleBall/Editor/Selection", BuildSelection);
}

// These values are static and outlive any scene, so one test could otherwise affect the next. A
// new process-wide value of the game needs its reset added here.
void PuzzleScene::ResetStatics() {
    Utils::ResetForTests();
    CurrencyController::ResetForTests();
    ScrambledPrefs::SetScrambling(true);
    SelectLevelControler::requestedWorld = -1;
}

}  // namespace MiniGames::PuzzleBall
