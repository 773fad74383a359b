/*
 * Runs the level editor in two halves. The controller turns its fields and dropdown into a world,
 * level, size and mode, and OnLoadClick gives the board either a cloned record to load or the
 * order to start an empty one. The board keeps its live state in two maps keyed by cell, tiles and
 * hints, with the matching objects under their own regions. Placing tiles needs an added or loaded
 * level. SaveLevel gathers both maps back into the record, checks it and writes it under the
 * controller's world and level.
 */
#include "games/puzzle_ball/BoardEditor.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "core/timers/Timer.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/Utils.h"
#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

using engine::GameObject;

namespace {
enum { kInfo = 0, kWarning = 1, kError = 2 };

// Compares texture and rectangle by value. Two sprites without a texture never match, so an empty
// picture finds no tile.
bool SameSprite(const engine::ui::Sprite& a, const engine::ui::Sprite& b) {
    return a.texture && a.texture == b.texture && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Both a lost object and a missing component give null, so callers need a single test.
engine::ui::InputField* TargetInput(const engine::Handle<GameObject>& h) {
    return h ? h->GetComponent<engine::ui::InputField>() : nullptr;
}
}  // namespace

void BoardEditor::Awake() { instance = this; }

void BoardEditor::OnDestroy() {
    // Clears the shared handle only while it still points here, so destroying an old editor leaves
    // a newer one registered.
    if (instance.get() == this) instance.reset();
}

void BoardEditor::Report(int lvl, const std::string& text) {
    if (lvl == kError)
        engine::LogError(text);
    else if (lvl == kWarning)
        engine::LogWarning(text);
    else
        engine::LogInfo(text);
    engine::trace::Event("puzzle_editor", {{"message", text}});
    if (statusText) {
        statusText->setText(text);
        statusText->setColor(lvl == kError ? engine::Color::Rgb(0xFF7A7A) : lvl == kWarning ? engine::Color::Rgb(0xFFD34D)
                                                                                             : engine::Color::Rgb(0x9BE7A9));
    }
}

void BoardEditor::Update() {
    using engine::Input;
    using engine::KeyCode;
    // The chain lets one key act per frame. Space and D go in as palette entries 18 and 0, and so
    // pass the level, range and uniqueness checks of OnTileSelected.
    if (Input::GetKeyDown(KeyCode::Space))
        OnTileSelected(18);
    else if (Input::GetKeyDown(KeyCode::D))
        OnTileSelected(0);
    else if (Input::GetKeyDown(KeyCode::H))
        AddHint();
    else if (Input::GetKeyDown(KeyCode::R))
        RemoveHint();
    if (Input::GetMouseButtonDown(1)) {
        // The screen opens after a delay, by which time the editor may be gone, so the callback
        // tests a handle instead of holding a raw pointer.
        engine::Handle<BoardEditor> self(this);
        Timer::Schedule(this, 0.1f, [self] {
            if (self) self->OpenListTileScreen();
        });
    }
}

// AddLevel and LoadLevel each set one flag and clear the other, so either flag means a board
// exists. The error is reported here, and callers need only return on false.
bool BoardEditor::CheckAddorLoadLevel() {
    if (addLevel || loadLevel) return true;
    Report(kError, "You need to add or load level first");
    return false;
}

// Empties the board before AddLevel or LoadLevel fills it again. It leaves level and size alone,
// so callers may set them before or after it.
void BoardEditor::ResetVariables() {
    if (selectedTile) engine::Destroy(selectedTile.get());
    selectedTile.reset();
    // Children are taken from last to first, so the indexes still to come stay valid even if a
    // child leaves the list at once.
    for (engine::Transform* region : {tilesRegion.get(), hintRegion.get(), backsRegion.get()})
        if (region)
            for (int i = region->childCount() - 1; i >= 0; --i) engine::Destroy(region->GetChild(i)->gameObject());
    pathTiles.clear();
    numStarLoaded = 0;
    startTile.reset();
    goalTile.reset();
    // Reservations belong to slides on the old board; one left behind would make CanMove refuse a
    // free cell on the new one.
    reserved_.clear();
    if (addTileText) addTileText->setText("add tile");
    if (addStarText) addStarText->setText("add star");
    if (auto* in = TargetInput(targetMoveInput)) in->setText("0");
    tiles.clear();
    hints.clear();
}

// Callers must set level and size first. The size divides the width, so a board 400 wide of size 4
// gets cells 100 wide, and the level decides which controls show. Without rt the width is 0, and
// OnPointerDown then ignores presses.
void BoardEditor::LoadBaseBoard() {
    const float width = rt ? rt->rect().width : 0;
    tileWidth = width / static_cast<float>(size);
    engine::World& world = engine::World::Get();
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            GameObject* go = world.Instantiate(backCellTemplate, backsRegion.get());
            if (!go) continue;
            go->transform()->setLocalScale({1, 1, 1});
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(go->transform())) rect->setSizeDelta({tileWidth, tileWidth});
            go->transform()->setLocalPosition(CellCentre({c, r}, tileWidth));
        }
    GameObject* marker = world.Instantiate(selectionTemplate, transform());
    if (marker) {
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(marker->transform())) rect->setSizeDelta({tileWidth, tileWidth});
        marker->transform()->setLocalPosition(CellCentre({0, 0}, tileWidth));
        selectedTile = marker;
    }
    selectedPosition = {0, 0};
    // Exactly one of the two controls is meant to show: the target field for Classic, the star
    // button otherwise. With no level the board counts as Classic.
    const bool classic = !level || level->mode == LevelMode::Classic;
    if (buttonAddStar) buttonAddStar->SetActive(!classic);
    if (targetMoveInput) targetMoveInput->SetActive(classic);
}

void BoardEditor::AddLevel() {
    // A fresh record of the chosen mode and size: editing never touches the record loaded before.
    auto fresh = std::make_shared<Level>();
    if (LevelEditorController* c = LevelEditorController::instance.get()) {
        fresh->mode = c->levelmode;
        // The controller keeps the typed size as it stands, so it is clamped here before it sizes
        // the record.
        fresh->size = std::clamp(c->boardSize, LevelLimits::kMinSize, LevelLimits::kMaxSize);
    }
    // One blank record per cell, 16 for a size of 4, each its own object so that cells do not
    // share one.
    for (int i = 0; i < fresh->size * fresh->size; ++i) fresh->maps.push_back(std::make_shared<TileP>());
    level = fresh;
    size = fresh->size;
    // Has to run before LoadBaseBoard, because it empties the regions that LoadBaseBoard fills.
    ResetVariables();
    LoadBaseBoard();
    addLevel = true;
    loadLevel = false;
    UpdateCaptions();
    Report(kInfo, std::string("new ") + ModeName(fresh->mode) + " level of " + std::to_string(size) + " x " + std::to_string(size));
}

// Creates a tile and registers it in tiles. Null means the template gave no object or no Tile
// component, and nothing was registered. The record is shared, not copied, so edits to it reach
// its other holders.
Tile* BoardEditor::MakeTile(std::shared_ptr<TileP> record, Cell cell) {
    GameObject* go = engine::World::Get().Instantiate(tileTemplate, tilesRegion.get());
    Tile* t = go ? go->GetComponent<Tile>() : nullptr;
    if (!t) return nullptr;
    go->transform()->setLocalScale({1, 1, 1});
    t->p = std::move(record);
    t->position = cell;
    t->width = tileWidth;
    engine::Handle<BoardEditor> self(this);
    // The tile calls this when a slide ends; the handle keeps a late call from reaching a
    // destroyed editor.
    t->onTileMoveComplete = [self](Tile* tile, Cell c) {
        if (self) self->OnMoveTileComplete(tile, c);
    };
    go->transform()->setLocalPosition(t->localPosition());
    tiles[cell] = t;
    return t;
}

void BoardEditor::PlaceStar(Tile* t) {
    MonoUtils* cat = MonoUtils::instance.get();
    GameObject* s = cat ? engine::World::Get().Instantiate(cat->starTemplate, t->transform()) : nullptr;
    if (!s) return;
    s->transform()->setLocalScale({1, 1, 1});
    t->star = s;
    const auto& paths = t->p->paths;
    // The two steps of a straight pipe cancel out, so its star sits in the centre, as it does with
    // fewer than two paths. On a bend, steps (1, 0) and (0, 1) add up to (1, 1), which at a width
    // of 100 moves the star by 13 along both axes, toward the inside of the curve.
    if (paths.size() < 2 || (PathStep(paths[0]) + PathStep(paths[1])).IsZero()) {
        s->transform()->setLocalPosition({0, 0, 0});
    } else {
        const Cell d = PathStep(paths[0]) + PathStep(paths[1]);
        s->transform()->setLocalPosition(engine::Vec3(static_cast<float>(d.x), static_cast<float>(d.y), 0) * (0.13f * t->width));
    }
}

// Makes generated and hand-placed hints alike. Writing hints[cell] replaces only the map entry, so
// callers must remove an older hint object for that cell first.
void BoardEditor::MakeHint(Cell cell, std::vector<Cell> dirs, const std::string& templ) {
    GameObject* go = engine::World::Get().Instantiate(templ, hintRegion.get());
    TileHint* h = go ? go->GetComponent<TileHint>() : nullptr;
    if (!h) return;
    go->transform()->setLocalScale({1, 1, 1});
    h->width = tileWidth;
    h->position = cell;
    h->paths = std::move(dirs);
    go->transform()->setLocalPosition(h->localPosition());
    h->UpdateUI();
    hints[cell] = h;
}

// Takes over the record and lays it out on a fresh board. The tiles share the entries of
// level->maps, so editing a star, for instance, changes the record that was passed in.
void BoardEditor::LoadLevel(std::shared_ptr<Level> record) {
    if (!record) return;
    level = std::move(record);
    ResetVariables();
    size = level->size;
    // Has to follow ResetVariables, which writes 0 into the same field.
    if (auto* in = TargetInput(targetMoveInput)) in->setText(std::to_string(level->targetMove));
    LoadBaseBoard();
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            // Entries run row by row: on a board of size 4, column 1 of row 2 is entry 9. A short
            // list, a null entry or type None leaves the cell empty.
            const size_t i = static_cast<size_t>(r * size + c);
            if (i >= level->maps.size() || !level->maps[i] || level->maps[i]->type == TileType::None) continue;
            Tile* t = MakeTile(level->maps[i], {c, r});
            if (!t) continue;
            if (t->p->type == TileType::Start) startTile = t;
            if (t->p->type == TileType::Goal) goalTile = t;
            // Three stars are the limit. A further starred tile stays on the board but loses the
            // mark in its record, so the next save does not carry it.
            if (t->p->hasStar && numStarLoaded >= 3) {
                t->p->hasStar = false;
            } else if (t->p->hasStar) {
                PlaceStar(t);
                ++numStarLoaded;
            }
        }
    const auto dirs = HintDirections(level->hintPath);
    MonoUtils* cat = MonoUtils::instance.get();
    // The same index reads hintPath and dirs, so HintDirections has to give one entry per cell.
    for (size_t i = 0; i < level->hintPath.size() && cat; ++i) MakeHint(level->hintPath[i], dirs[i], cat->hintTemplate);
    ShowHint();
    UpdateCaptions();
    loadLevel = true;
    addLevel = false;
}

void BoardEditor::OnPointerDown(engine::ui::PointerEventData& e) {
    if (!rt || tileWidth <= 0) return;
    // Measures from the minimum corner of the board. With cells 100 wide, a press at (250, 120)
    // falls in column 2, row 1. The cast cuts toward zero, so an offset of -30 would also give
    // cell 0, which is why the test below looks at local as well as cell.
    const engine::Vec2 local = rt->ScreenToLocal(e.position) - rt->rect().min();
    const Cell cell{static_cast<int>(local.x / tileWidth), static_cast<int>(local.y / tileWidth)};
    // A press beside the grid selects nothing.
    if (local.x < 0 || local.y < 0 || cell.x >= size || cell.y >= size) return;
    SelectCell(cell);
}

void BoardEditor::SelectCell(Cell cell) {
    selectedPosition = cell;
    if (selectedTile) selectedTile->transform()->setLocalPosition(CellCentre(cell, tileWidth));
    UpdateCaptions();
}

void BoardEditor::UpdateCaptions() {
    Tile* t = GetTile(selectedPosition);
    if (addTileText) addTileText->setText(t ? "edit tile" : "add tile");
    if (addStarText) addStarText->setText(t && t->p && t->p->hasStar ? "del star" : "add star");
}

void BoardEditor::OpenListTileScreen() {
    if (!CheckAddorLoadLevel()) return;
    if (listTilesScreen) listTilesScreen->SetActive(true);
}
void BoardEditor::CloseListTileScreen() {
    if (listTilesScreen) listTilesScreen->SetActive(false);
}
void BoardEditor::OpenListHintScreen() {
    if (!CheckAddorLoadLevel()) return;
    if (listHintsScreen) listHintsScreen->SetActive(true);
}
void BoardEditor::CloseListHintScreen() {
    if (listHintsScreen) listHintsScreen->SetActive(false);
}

// Applies a palette entry to the selected cell: without a picture it deletes the tile, with one it
// places a tile or changes the one there. The picture is the link to the catalogue, as its index
// in tileSprites picks the type and paths from tilePs.
void BoardEditor::OnTileSelected(int index) {
    if (!CheckAddorLoadLevel()) return;
    CloseListTileScreen();
    if (!gridTiles || index < 0 || index >= gridTiles->childCount()) return;
    // The entry's picture (its child "Picture"); an entry without one deletes.
    engine::Transform* shown = gridTiles->GetChild(index)->Find("Picture");
    auto* entry = shown ? shown->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    engine::ui::Sprite picture = entry ? entry->sprite : engine::ui::Sprite{};
    Tile* here = GetTile(selectedPosition);
    if (!picture) {
        if (here) {
            tiles.erase(selectedPosition);
            if (startTile.get() == here) startTile.reset();
            if (goalTile.get() == here) goalTile.reset();
            engine::Destroy(here->gameObject());
        }
        if (addTileText) addTileText->setText("add tile");
        return;
    }
    MonoUtils* cat = MonoUtils::instance.get();
    if (!cat) return;
    int found = -1;
    // The first match wins. The bounds test after the loop covers a sprite list longer than
    // tilePs.
    for (size_t i = 0; i < cat->tileSprites.size() && found < 0; ++i)
        if (SameSprite(cat->tileSprites[i], picture)) found = static_cast<int>(i);
    if (found < 0 || static_cast<size_t>(found) >= cat->tilePs.size()) return;
    // Type and paths are copied into a new record, so a star set on this tile does not mark the
    // catalogue's own entry.
    auto record = std::make_shared<TileP>();
    record->type = cat->tilePs[static_cast<size_t>(found)].type;
    record->paths = cat->tilePs[static_cast<size_t>(found)].paths;
    // A board has one start and one goal. Picking Start is refused while another cell holds it,
    // but allowed on the start tile itself.
    if (record->type == TileType::Start && startTile && startTile.get() != here) {
        Report(kError, "Start tile already exists");
        return;
    }
    if (record->type == TileType::Goal && goalTile && goalTile.get() != here) {
        Report(kError, "Goal tile already exists");
        return;
    }
    Tile* t = here;
    if (!t) {
        t = MakeTile(record, selectedPosition);
        if (!t) return;
    } else {
        // The tile object stays and only its record changes. A start or goal role is released
        // first and given back below only if the new type calls for it. The star mark carries over
        // to the new record.
        if (startTile.get() == t) startTile.reset();
        if (goalTile.get() == t) goalTile.reset();
        record->hasStar = t->p && t->p->hasStar;
        t->p = record;
        t->UpdateUI();
    }
    if (record->type == TileType::Start) startTile = t;
    if (record->type == TileType::Goal) goalTile = t;
    if (addTileText) addTileText->setText("edit tile");
}

int BoardEditor::GetNumStarAdded() const {
    int n = 0;
    // The test adds 0 or 1 per tile, and a handle whose tile is gone adds nothing.
    for (auto& [cell, t] : tiles) n += t && t->p && t->p->hasStar;
    return n;
}

// Toggles the star of the selected tile. Adding needs a tile with paths and fewer than three stars
// on the board; removing has no such conditions.
void BoardEditor::AddStar() {
    if (!CheckAddorLoadLevel()) return;
    HideHint();
    Tile* t = GetTile(selectedPosition);
    if (t && t->p) {
        if (!t->p->hasStar && !t->p->paths.empty()) {
            if (GetNumStarAdded() >= 3) {
                Report(kError, "The maximum number of star is 3");
            } else {
                t->p->hasStar = true;
                PlaceStar(t);
            }
        } else if (t->p->hasStar) {
            t->p->hasStar = false;
            if (t->star) engine::Destroy(t->star.get());
            t->star.reset();
        }
    }
    UpdateCaptions();
}

// The route ends up in pathTiles, where GenerateHintPath reads it after a true result.
bool BoardEditor::CheckConnected() {
    return TracePipe(tiles, startTile.get(), goalTile.get(), pathTiles);
}

void BoardEditor::GenerateHintPath() {
    if (!CheckAddorLoadLevel()) return;
    pathTiles.clear();
    // The pipe is checked before any old hint is removed, so a broken pipe leaves the present
    // hints as they were.
    if (!CheckConnected()) {
        if (!startTile)
            Report(kError, "Can not generate hint path because there is no start tile");
        else if (!goalTile)
            Report(kError, "Can not generate hint path because there is no goal tile");
        else
            Report(kError, "Can not generate hint path because tiles are not connected");
        return;
    }
    if (hintRegion)
        for (int i = hintRegion->childCount() - 1; i >= 0; --i) {
            GameObject* go = hintRegion->GetChild(i)->gameObject();
            // Old entries have to leave the map before MakeHint adds new ones. Hand-placed hints
            // live in the same region and go too.
            if (auto* h = go->GetComponent<TileHint>()) hints.erase(h->position);
            engine::Destroy(go);
        }
    std::vector<Cell> points;
    for (auto& t : pathTiles)
        if (t) points.push_back(t->position);
    const auto dirs = HintDirections(points);
    MonoUtils* cat = MonoUtils::instance.get();
    for (size_t i = 0; i < points.size() && cat; ++i) MakeHint(points[i], dirs[i], cat->hintTemplate);
    ShowHint();
    // From here on a finished slide also writes a new move target, as OnMoveTileComplete tests
    // this flag.
    hintGenerated = true;
    Report(kInfo, "hint path of " + std::to_string(points.size()) + " cells");
}

// A hand-placed hint has no directions and uses the second template. A cell that already has a
// hint is left alone, so its object does not lose its map entry.
void BoardEditor::AddHint() {
    if (hints.count(selectedPosition)) return;
    if (MonoUtils* cat = MonoUtils::instance.get()) MakeHint(selectedPosition, {}, cat->hintTemplate2);
    ShowHint();
}

void BoardEditor::RemoveHint() {
    auto it = hints.find(selectedPosition);
    if (it == hints.end()) return;
    // The entry goes even if its object is already gone, which frees the cell for another hint.
    if (it->second) engine::Destroy(it->second->gameObject());
    hints.erase(it);
}

void BoardEditor::ShowHint() {
    if (hintRegion) hintRegion->gameObject()->SetActive(true);
    hintShowing = true;
}

void BoardEditor::HideHint() {
    if (hintRegion) hintRegion->gameObject()->SetActive(false);
    hintShowing = false;
}

// Only Normal tiles slide, and the target must be on the board, empty and not reserved. The map
// learns of a move only when it ends, so without the reservation two tiles could both find the
// same cell free.
bool BoardEditor::CanMove(const Tile* tile, Cell direction) const {
    if (!tile || !tile->p || tile->p->type != TileType::Normal) return false;
    const Cell to = tile->position + direction;
    if (to.x < 0 || to.y < 0 || to.x >= size || to.y >= size) return false;
    return !GetTile(to) && !reserved_.count(to);
}

void BoardEditor::ChangeTilePosition(Tile* tile, Cell cell) {
    auto it = tiles.find(tile->position);
    // Erases the old entry only if it still names this tile, so another tile registered there is
    // kept.
    if (it != tiles.end() && it->second.get() == tile) tiles.erase(it);
    tile->position = cell;
    tiles[cell] = tile;
}

void BoardEditor::OnMoveTileComplete(Tile* tile, Cell cell) {
    // Released before the null test, so the cell comes free even when no tile is passed.
    reserved_.erase(cell);
    if (!tile) return;
    ChangeTilePosition(tile, cell);
    UpdateCaptions();
    if (!hintGenerated) return;
    LevelEditorController* c = LevelEditorController::instance.get();
    // Once hints are generated, slides count toward the target: with targetMove at 5, the field is
    // set to 6.
    if (auto* in = TargetInput(targetMoveInput); in && c) in->setText(std::to_string(c->targetMove + 1));
}

Tile* BoardEditor::GetTile(Cell cell) const {
    auto it = tiles.find(cell);
    return it == tiles.end() ? nullptr : it->second.get();
}

// Fills the record from the board, then checks and writes it. The record changes before the later
// checks, so a refused save can leave it holding the new hints and tiles. True comes only after
// the file is written.
bool BoardEditor::SaveLevel() {
    if (!CheckAddorLoadLevel() || !level) return false;
    level->size = size;
    std::vector<Cell> points;
    if (hintRegion)
        for (int i = 0; i < hintRegion->childCount(); ++i) {
            GameObject* go = hintRegion->GetChild(i)->gameObject();
            if (auto* h = go->GetComponent<TileHint>(); h && hints.count(h->position) && hints[h->position].get() == h)
                points.push_back(h->position);
        }
    if (points.empty()) {
        Report(kError, "You need to generate hints");
        return false;
    }
    if (points.size() == 1) {
        Report(kError, "Something wrong with hint path");
        return false;
    }
    LevelEditorController* c = LevelEditorController::instance.get();
    if (level->mode == LevelMode::Classic) {
        const int target = c ? c->targetMove : 0;
        // A target of 0 only warns and is stored all the same. A Star level keeps the target it
        // had.
        if (target == 0) Report(kWarning, "You need to input the target move");
        level->targetMove = target;
    }
    level->hintPath = points;
    level->maps.clear();
    for (int r = 0; r < size; ++r)
        for (int col = 0; col < size; ++col) {
            Tile* t = GetTile({col, r});
            // Uses the row-by-row order that LoadLevel reads; a blank record fills an empty cell
            // so that later entries keep their index.
            level->maps.push_back(t && t->p ? t->p : std::make_shared<TileP>());
        }
    if (c) c->UpdateLoadLevelText();
    const int n = GetNumStarAdded();
    if (level->mode == LevelMode::Classic && n > 0) {
        Report(kError, "No need star in Classic mode");
        return false;
    }
    if (level->mode == LevelMode::Star && n != 3) {
        Report(kError, "We need 3 stars in Star mode");
        return false;
    }
    // Only a level that can be played goes to disk.
    CheckOptions options;
    options.requireTarget = false;
    options.hintAtBest = false;  // the author's hint may show any solution
    const CheckReport rep = CheckLevel(*level, options);
    if (!rep.ok()) {
        Report(kError, "Not saved: " + rep.Text());
        return false;
    }
    // Without a controller both numbers are -1, below the 0 at which the stored indexes start.
    const int world = c ? c->worldIndex : -1, index = c ? c->levelIndex : -1;
    if (!ValidWorld(world) || !ValidLevelIndex(index)) {
        Report(kError, "Not saved: world " + std::to_string(world) + ", level " + std::to_string(index) + " is no place of the game");
        return false;
    }
    // The path is made from the mode and the two numbers alone, inside the data folder.
    const std::string file = Utils::SavedLevelFile(level->mode, world, index);
    std::error_code ec;
    // The error_code form does not throw when the folder cannot be made; the write below reports
    // its own failure.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::string error;
    if (!engine::files::WriteAtomic(file, WriteLevel(*level), &error)) {
        Report(kError, "Not saved: " + error);
        return false;
    }
    // Comes after the write, so a failed one leaves the copy in memory as it was. The clone is
    // needed because level goes on sharing its records with the tiles being edited.
    Utils::PutLevel(level->mode, world, index, std::make_shared<Level>(level->Clone()));
    Report(kInfo, "SAVED");
    if (c) c->UpdateLoadLevelText();
    return true;
}

// ---------------------------------------------------------------- the inputs

namespace {
// The text must be a number from end to end: "12" and "+12" give 12, while "12a", "+", an empty
// string and a value too large for int give nothing. The plus is skipped by hand because
// from_chars does not accept one.
std::optional<int> Whole(const std::string& s) {
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || b == e) return std::nullopt;
    return v;
}
constexpr const char* kWorldKey = "level_editor_world_index";
constexpr const char* kLevelKey = "level_editor_level_index";
constexpr const char* kSizeKey = "level_editor_board_size";
constexpr const char* kModeKey = "level_editor_level_mode";
}  // namespace

LevelEditorSettings ReadLevelEditorSettings() {
    using engine::Prefs;
    LevelEditorSettings out;
    // Both ends of the range are allowed. A bad value is replaced only in the result, not in the
    // store. A stored mode of 7 reads as 0, so the cast to LevelMode sees only 0 or 1.
    auto read = [](const char* key, int def, int lo, int hi) {
        const int v = Prefs::GetInt(key, def);
        if (v >= lo && v <= hi) return v;
        engine::LogWarning("puzzle ball: stored \"" + std::string(key) + "\" " + std::to_string(v) + " is out of range, reading " +
                           std::to_string(def));
        return def;
    };
    out.world = read(kWorldKey, 0, 0, Const::NUMWORLD - 1);
    out.level = read(kLevelKey, 0, 0, Const::NUMLEVEL - 1);
    out.boardSize = read(kSizeKey, 4, LevelLimits::kMinSize, LevelLimits::kMaxSize);
    out.mode = static_cast<LevelMode>(read(kModeKey, 0, 0, 1));
    return out;
}

void LevelEditorController::Awake() { instance = this; }

void LevelEditorController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void LevelEditorController::Start() {
    const LevelEditorSettings stored = ReadLevelEditorSettings();
    worldIndex = stored.world;
    levelIndex = stored.level;
    boardSize = stored.boardSize;
    levelmode = stored.mode;
    const int mode = static_cast<int>(levelmode);
    // Fields are filled silently and before the handlers are bound, so showing the stored values
    // does not set off OnInputValueChanged.
    if (worldInput) worldInput->SetTextWithoutNotify(std::to_string(worldIndex));
    if (levelInput) levelInput->SetTextWithoutNotify(std::to_string(levelIndex));
    if (boardsizeInput) boardsizeInput->SetTextWithoutNotify(std::to_string(boardSize));
    if (targetMoveInput) targetMoveInput->SetTextWithoutNotify(std::to_string(targetMove));
    if (modeDropdown) modeDropdown->SetValueWithoutNotify(mode);
    engine::Handle<LevelEditorController> self(this);
    auto changed = [self](const std::string&) {
        if (self) self->OnInputValueChanged();
    };
    for (engine::ui::InputField* in : {worldInput.get(), levelInput.get(), boardsizeInput.get(), targetMoveInput.get()})
        if (in) subs_.Bind(in, in->onValueChanged, changed);
    if (modeDropdown)
        subs_.Bind(modeDropdown.get(), modeDropdown->onValueChanged, [self](int) {
            if (self) self->OnModeValueChanged();
        });
    UpdateLoadLevelText();
}

void LevelEditorController::OnInputValueChanged() {
    // A lone minus is wiped as it is typed; the silent setter keeps this handler from calling
    // itself.
    for (engine::ui::InputField* in : {worldInput.get(), levelInput.get(), targetMoveInput.get()})
        if (in && in->text() == "-") in->SetTextWithoutNotify("");
    if (boardsizeInput && (boardsizeInput->text() == "-" || boardsizeInput->text() == "0")) boardsizeInput->SetTextWithoutNotify("");
    // Empty or unreadable text keeps the last number, so clearing the world field while worldIndex
    // is 3 leaves it at 3. Ranges are not checked here.
    auto parse = [](engine::ui::InputField* in, int& field) {
        if (!in || in->text().empty()) return;
        if (std::optional<int> v = Whole(in->text())) field = *v;
    };
    parse(worldInput.get(), worldIndex);
    parse(levelInput.get(), levelIndex);
    parse(boardsizeInput.get(), boardSize);
    parse(targetMoveInput.get(), targetMove);
    UpdateLoadLevelText();
}

void LevelEditorController::OnModeValueChanged() {
    if (modeDropdown) levelmode = modeDropdown->value() == 1 ? LevelMode::Star : LevelMode::Classic;
    // The mode is stored at once, whereas the world, level and size wait for OnLoadClick.
    engine::Prefs::SetInt(kModeKey, static_cast<int>(levelmode));
    UpdateLoadLevelText();
}

void LevelEditorController::UpdateLoadLevelText() {
    // A null level shows "add" and makes OnLoadClick start a new one. A place outside the game
    // counts as having no record. This has to run again whenever the mode, world or level changes.
    level = ValidWorld(worldIndex) && ValidLevelIndex(levelIndex) ? Utils::GetLevel(levelmode, worldIndex, levelIndex) : nullptr;
    if (loadLevelText) loadLevelText->setText(level ? "load" : "add");
}

void LevelEditorController::OnLoadClick() {
    BoardEditor* board = BoardEditor::instance.get();
    if (board) {
        if (level)
            board->LoadLevel(std::make_shared<Level>(level->Clone()));  // edits stay apart until saved
        else
            board->AddLevel();
    }
    // Stored even without a board and as typed; ReadLevelEditorSettings checks the ranges when it
    // reads them back.
    engine::Prefs::SetInt(kWorldKey, worldIndex);
    engine::Prefs::SetInt(kLevelKey, levelIndex);
    engine::Prefs::SetInt(kSizeKey, boardSize);
}

}  // namespace MiniGames::PuzzleBall
