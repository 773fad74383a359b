#pragma once
// The pipe puzzle's level editor ("PuzzleBall_LevelEditor", a scene of its own that neither of
// the game's scenes opens): pick a mode, world and level, load the record or start a new one,
// place tiles from a palette, toggle stars, lay the tiles out solved, generate the hint path
// along the pipe, scramble by sliding and save. A save fills the record, checks it as the build
// checks the shipped levels and writes it only when it passes, and only to the data folder's
// "levels" folder under the record's mode and the chosen numbers (the packed levels stay as
// they are); the game then plays the saved one in their place.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "games/puzzle_ball/Tile.h"
#include "games/puzzle_ball/levels/Level.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Dropdown;
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace MiniGames::PuzzleBall {

class BoardEditor : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static inline engine::Handle<BoardEditor> instance;

    std::map<Cell, engine::Handle<Tile>> tiles;
    std::map<Cell, engine::Handle<TileHint>> hints;
    int size = 4;
    float tileWidth = 0;
    engine::Handle<engine::Transform> backsRegion, tilesRegion, hintRegion;
    std::string backCellTemplate = "PuzzleBall/Editor/BackCell";
    std::string selectionTemplate = "PuzzleBall/Editor/Selection";
    std::string tileTemplate = "PuzzleBall/Tile";
    engine::Handle<engine::GameObject> listTilesScreen, listHintsScreen;
    engine::Handle<engine::ui::Text> addTileText, addStarText;
    engine::Handle<engine::GameObject> targetMoveInput;  // carries the target's input field
    engine::Handle<engine::GameObject> buttonAddStar;
    engine::Handle<engine::Transform> gridTiles;         // the palette's entries
    engine::Handle<engine::ui::RectTransform> rt;
    engine::Handle<engine::GameObject> selectedTile;     // the marker
    Cell selectedPosition;
    std::vector<engine::Handle<Tile>> pathTiles;
    engine::Handle<Tile> startTile, goalTile;
    int numStarLoaded = 0;
    bool addLevel = false, loadLevel = false, hintGenerated = false, hintShowing = false;
    std::shared_ptr<Level> level;
    engine::Handle<engine::ui::Text> statusText;  // the last message, for the author

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void AddLevel();
    void LoadLevel(std::shared_ptr<Level> record);
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void SelectCell(Cell cell);
    void OpenListTileScreen();
    void CloseListTileScreen();
    void OpenListHintScreen();
    void CloseListHintScreen();
    void OnTileSelected(int index);
    void AddStar();
    void GenerateHintPath();
    void AddHint();
    void RemoveHint();
    void ShowHint();
    void HideHint();
    // True when the record was written to the data folder.
    bool SaveLevel();
    void OnMoveTileComplete(Tile* tile, Cell cell);
    bool CanMove(const Tile* tile, Cell direction) const;
    // Holds a cell for a slide that has committed, until it ends.
    void Reserve(Cell cell) { reserved_.insert(cell); }
    void ChangeTilePosition(Tile* tile, Cell cell);
    bool CheckConnected();
    Tile* GetTile(Cell cell) const;
    static Cell GetPathVector(TilePath path) { return PathStep(path); }
    int GetNumStarAdded() const;
    bool CheckAddorLoadLevel();

    // Every message the editor gives, also on its status line.
    void Report(int level, const std::string& text);

private:
    void ResetVariables();
    void LoadBaseBoard();
    void UpdateCaptions();
    Tile* MakeTile(std::shared_ptr<TileP> record, Cell cell);
    void MakeHint(Cell cell, std::vector<Cell> dirs, const std::string& templ);
    void PlaceStar(Tile* tile);
    std::set<Cell> reserved_;
};

// The editor's stored choices ("level_editor_world_index", "level_editor_level_index",
// "level_editor_board_size", "level_editor_level_mode"), each within its range: a world and a
// level of the game, a size a level file may have, a mode; anything else reads as its
// first-start value, logged.
struct LevelEditorSettings {
    int world = 0, level = 0, boardSize = 4;
    LevelMode mode = LevelMode::Classic;
};
LevelEditorSettings ReadLevelEditorSettings();

class LevelEditorController : public engine::Component {
public:
    static inline engine::Handle<LevelEditorController> instance;

    int boardSize = 4;
    engine::Handle<engine::ui::InputField> worldInput, levelInput, boardsizeInput, targetMoveInput;
    engine::Handle<engine::ui::Dropdown> modeDropdown;
    engine::Handle<engine::ui::Text> loadLevelText;
    int worldIndex = 0, levelIndex = 0, targetMove = 0;
    LevelMode levelmode = LevelMode::Classic;
    std::shared_ptr<Level> level;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnInputValueChanged();
    void OnModeValueChanged();
    void OnLoadClick();
    void UpdateLoadLevelText();

private:
    Subscriptions subs_;
};

}  // namespace MiniGames::PuzzleBall
