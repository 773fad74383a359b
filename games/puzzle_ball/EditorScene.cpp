// The level editor's scene ("PuzzleBall_LevelEditor"): the inputs of mode, world, level, board
// size and target, the load and new buttons, the editing board, the tool buttons, the tile
// palette and the hint panel, and a status line with the editor's last message.
#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "engine/math/Units.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "games/puzzle_ball/BoardEditor.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "games/puzzle_ball/PuzzleUi.h"
#include "games/puzzle_ball/SceneBase.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace ui_parts;

// The listener keeps a handle instead of the raw pointer, so a click after the target is destroyed
// does nothing.
template <class T, class F>
void Bind(ui::Button* b, T* target, F fn) {
    engine::Handle<T> h(target);
    b->onClick.AddListener([h, fn] {
        if (h) fn(h.get());
    });
}

// Positions count from the parent's top left corner, so y is negative going down. At {70, -150}
// the caption lies 44 higher, at y = -106. Four characters keep the number at 9999 or below.
ui::InputField* Field(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos, float width) {
    Kit::LabelAt(parent, name + "Caption", caption, theme::kFontSmall, {0, 1}, {pos.x, pos.y + 44}, {width, 30}, theme::kTextMuted);
    ui::InputField* in = ui::CreateInputField(name, parent, "", {width, 64});
    RT(in)->setAnchors({0, 1}, {0, 1});
    RT(in)->setAnchoredPosition(pos);
    in->contentType = ui::InputField::ContentType::IntegerNumber;
    in->characterLimit = 4;
    return in;
}

// The pills are 160 wide and the row under the board sets them 170 apart (-255, -85, 85, 255),
// which leaves gaps of 10.
ui::Button* Tool(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos, Color colour = theme::kSurfaceRaised) {
    ui::Button* b = Kit::PillAt(parent, name, caption, {160, 72}, pos, colour, theme::kFontSmall);
    return b;
}
}  // namespace

// Makes the widgets and hands them to two components that do the work. LevelEditorController gets
// the inputs of the top row, the load button and the target field; BoardEditor gets the board's
// regions, the tools, the palette and the hint panel. A widget that either of them reads must be
// assigned here, since the names of the objects alone connect nothing in this method.
void PuzzleScene::BuildLevelEditor() {
    engine::Time::setTargetFrameRate(60);
    Kit::MainCamera(engine::units::CanvasToWorld(1280) / 2, look::kBackground);
    // Made only when none exists, so the editor can be opened directly as well as from a scene
    // that already has its GameMaster.
    if (!GameMaster::instance) engine::World::Get().Instantiate("PuzzleBall/GameMaster");

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    auto* cat = Kit::Rect(root, "MonoUtils", {10, 10})->gameObject()->AddComponent<MonoUtils>();
    // The palette further down takes its number of entries and its pictures from cat->tileSprites,
    // so the catalogue has to be filled before that loop.
    cat->FillFromArt();
    auto* ctl = Kit::Rect(root, "LevelEditorController", {10, 10})->gameObject()->AddComponent<LevelEditorController>();

    Title(root, "TextTitle", "Level editor", theme::kFontTitle, {0, -48}, {500, 60}, {0.5f, 1});
    // The three number inputs are 100 wide and 110 apart, which leaves 10 between them. A wider
    // field would have to move its neighbours too.
    ctl->worldInput = Field(root, "InputWorld", "world", {70, -150}, 100);
    ctl->levelInput = Field(root, "InputLevel", "level", {180, -150}, 100);
    ctl->boardsizeInput = Field(root, "InputBoardSize", "size", {290, -150}, 100);
    ui::Dropdown* mode = ui::CreateDropdown("DropdownMode", root, {"Classic", "Star"}, {200, 64});
    RT(mode)->setAnchors({0, 1}, {0, 1});
    RT(mode)->setAnchoredPosition({455, -150});
    ctl->modeDropdown = mode;
    ui::Button* load = Tool(root, "ButtonLoad", "add", {0, 0}, theme::kPrimary);
    // Tool places and sizes a pill for the row under the board. This one belongs in the top row,
    // so it is anchored to the top left like the inputs and cut to their height of 64.
    RT(load)->setAnchors({0, 1}, {0, 1});
    RT(load)->setAnchoredPosition({635, -150});
    RT(load)->setSizeDelta({110, 64});
    ctl->loadLevelText = Kit::Caption(load);
    Bind(load, ctl, [](LevelEditorController* c) { c->OnLoadClick(); });

    // The editing board.
    constexpr float kBoard = 600;
    ui::Image* frame = Kit::Panel(root, "BoardFrame", {kBoard + 24, kBoard + 24}, look::kBoard);
    frame->rectTransform()->setAnchoredPosition({0, 60});
    // The pivot is the lower left corner, so the position is that of the corner: {-300, 60 - 300}
    // = {-300, -240}. That puts the board's centre at {0, 60}, the same as the frame's, which
    // stands out 12 on every side. Changing kBoard keeps the two aligned.
    auto* boardRt = Kit::At(root, "BoardEditor", {0.5f, 0.5f}, {kBoard, kBoard}, {-kBoard / 2, 60 - kBoard / 2}, {0, 0});
    ui::Image* catcher = Kit::Shape(boardRt->gameObject(), look::kWell, ui::ShapeKind::RoundedRect, 14);
    catcher->raycastTarget = true;  // presses select cells
    auto* ed = boardRt->gameObject()->AddComponent<BoardEditor>();
    ed->rt = boardRt;
    auto region = [&](const char* name) {
        auto* r = Kit::Fill(boardRt, name);
        // The same corner pivot as the board's, so local positions in the three regions and on the
        // board share one origin.
        r->setPivot({0, 0});
        return r;
    };
    ed->backsRegion = region("BacksRegion");
    ed->tilesRegion = region("TilesRegion");
    ed->hintRegion = region("HintRegion");

    // Tools.
    ui::Button* newLevel = Tool(root, "ButtonNew", "new", {-255, -330}, theme::kPrimary);
    Bind(newLevel, ed, [](BoardEditor* e) { e->AddLevel(); });
    ui::Button* addTile = Tool(root, "ButtonAddTile", "add tile", {-85, -330});
    ed->addTileText = Kit::Caption(addTile);
    Bind(addTile, ed, [](BoardEditor* e) { e->OpenListTileScreen(); });
    ui::Button* addStar = Tool(root, "ButtonAddStar", "add star", {85, -330});
    ed->addStarText = Kit::Caption(addStar);
    ed->buttonAddStar = addStar->gameObject();
    Bind(addStar, ed, [](BoardEditor* e) { e->AddStar(); });
    ui::InputField* target = ui::CreateInputField("InputTargetMove", root, "target", {160, 72});
    target->contentType = ui::InputField::ContentType::IntegerNumber;
    target->characterLimit = 3;
    // The target input has the same place as the add star button, so the two would overlap if both
    // were active. The editor is given both objects, buttonAddStar and targetMoveInput, while the
    // controller gets the input itself for its value.
    Kit::Place(RT(target), {85, -330});
    ctl->targetMoveInput = target;
    ed->targetMoveInput = target->gameObject();
    ui::Button* hints = Tool(root, "ButtonHints", "hints", {255, -330});
    Bind(hints, ed, [](BoardEditor* e) { e->OpenListHintScreen(); });
    ui::Button* save = Tool(root, "ButtonSave", "save", {0, -430}, theme::kSuccess);
    Bind(save, ed, [](BoardEditor* e) { e->SaveLevel(); });
    ed->statusText = Kit::LabelAt(root, "TextStatus", "Load a level, or start a new one", theme::kFontSmall, {0.5f, 0}, {0, 90},
                                  {680, 90}, theme::kTextMuted);
    Kit::LabelAt(root, "TextKeys", "Space: vertical pipe   D: delete   H / R: add or remove a hint cell   right click: palette",
                 18, {0.5f, 0}, {0, 34}, {700, 40}, theme::kTextMuted);

    // The palette: the first entry deletes, the others are the catalogue's tile pictures.
    auto* palette = Kit::Fill(root, "ListTiles");
    // The dim fills the screen and takes the presses, so the board and tools behind an open
    // palette can't be pressed by accident.
    Kit::Shape(palette->gameObject(), theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    ui::Image* pcard = Kit::Panel(palette, "Card", {660, 660});
    auto* grid = Kit::Rect(pcard->transform(), "GridTiles", {620, 620});
    Kit::Place(grid, {0, -10});
    ed->gridTiles = grid;
    const auto& looks = cat->tileSprites;
    // The loop runs one past the pictures because entry 0 is the delete entry: 12 pictures make 13
    // entries, and entry 12 shows looks[11].
    for (size_t i = 0; i <= looks.size(); ++i) {
        // Five columns, 120 apart, counted from the grid's centre: entry 0 is at {-240, 250} and
        // entry 7, in column 2 of row 1, at {0, 130}. The fifth row is at y = -230 and a sixth, at
        // -350, would leave the 620-high grid, so it has room for 25 entries.
        const Vec2 at{(static_cast<float>(i % 5) - 2) * 120, 250 - static_cast<float>(i / 5) * 120};
        auto* cell = Kit::At(grid, "Entry" + std::to_string(i), {0.5f, 0.5f}, {110, 110}, at, {0.5f, 0.5f});
        ui::Image* bg = Kit::Shape(cell->gameObject(), Color(1, 1, 1, 0.08f), ui::ShapeKind::RoundedRect, 14);
        // The background is what a press on the entry hits, including the empty space around the
        // picture or text.
        bg->raycastTarget = true;
        ui::Button* b = cell->gameObject()->AddComponent<ui::Button>();
        if (i == 0) {
            Kit::LabelAt(cell, "Text", "delete", theme::kFontSmall, {0.5f, 0.5f}, {0, 0}, {104, 40});
        } else {
            Picture(cell, "Picture", looks[i - 1], 96, {0, 0});
        }
        // Copied into the handler, since the loop variable is gone by the time of a click. The
        // editor receives the entry number, not the picture's index: 0 deletes and n stands for
        // looks[n - 1].
        const int index = static_cast<int>(i);
        Bind(b, ed, [index](BoardEditor* e) { e->OnTileSelected(index); });
    }
    ui::Button* closePalette = Kit::CloseButton(pcard->transform(), "ButtonClose", {302, 302});
    Bind(closePalette, ed, [](BoardEditor* e) { e->CloseListTileScreen(); });
    // Hidden once it is complete; the editor reaches it again through listTilesScreen.
    palette->gameObject()->SetActive(false);
    ed->listTilesScreen = palette->gameObject();

    // The hint panel.
    auto* hintPanel = Kit::Fill(root, "ListHints");
    Kit::Shape(hintPanel->gameObject(), theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    ui::Image* hcard = Kit::Panel(hintPanel, "Card", {560, 460});
    Transform* hc = hcard->transform();
    Kit::LabelAt(hc, "TextHelp", "The hint path follows the joined pipe; H and R add or remove cells by hand.", theme::kFontSmall,
                 {0.5f, 0.5f}, {0, 150}, {500, 90}, theme::kTextMuted);
    // This button and the two after it act first and then close the panel, so the result on the
    // board comes into view.
    Bind(Kit::PillAt(hc, "ButtonGenerate", "generate", {360, 80}, {0, 40}, theme::kPrimary), ed, [](BoardEditor* e) {
        e->GenerateHintPath();
        e->CloseListHintScreen();
    });
    Bind(Kit::PillAt(hc, "ButtonShow", "show", {170, 80}, {-95, -70}, theme::kSurfaceRaised), ed, [](BoardEditor* e) {
        e->ShowHint();
        e->CloseListHintScreen();
    });
    Bind(Kit::PillAt(hc, "ButtonHide", "hide", {170, 80}, {95, -70}, theme::kSurfaceRaised), ed, [](BoardEditor* e) {
        e->HideHint();
        e->CloseListHintScreen();
    });
    // Half of this card is 280 by 230, so {252, 202} puts the button 28 inside the corner, as
    // {302, 302} does on the 660 palette card. Resizing a card means moving its button.
    Bind(Kit::CloseButton(hc, "ButtonClose", {252, 202}), ed, [](BoardEditor* e) { e->CloseListHintScreen(); });
    hintPanel->gameObject()->SetActive(false);
    ed->listHintsScreen = hintPanel->gameObject();
}

}  // namespace MiniGames::PuzzleBall
