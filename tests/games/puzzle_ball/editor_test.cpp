// The level editor: its refusals, stars, the hint path, the inputs, and saves that reach the
// data folder only for a level that passes the checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "PuzzleFixture.h"
#include "engine/data/Files.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/BoardEditor.h"
#include "games/puzzle_ball/levels/LevelFile.h"

namespace {

using namespace puzzle_test;
namespace fs = std::filesystem;

// Palette entries: 0 deletes; then the catalogue's looks in order.
constexpr int kStartRight = 4, kGoalLeft = 7, kFixedBlank = 9, kNormalBlank = 16, kNormalLR = 17, kNormalUD = 18;

class PuzzleEditor : public PuzzleTest {
protected:
    void Open() {
        ASSERT_TRUE(world().LoadScene("PuzzleBall_LevelEditor"));
        Frames(2);
        ed = BoardEditor::instance.get();
        ctl = LevelEditorController::instance.get();
        ASSERT_TRUE(ed && ctl);
    }
    void Put(Cell c, int entry) {
        ed->SelectCell(c);
        ed->OnTileSelected(entry);
    }
    bool Said(const std::string& text) const { return Logged(engine::LogLevel::Error, text); }
    // A fresh Classic 3 x 3 level, laid out solved: start, a straight and the goal along the
    // bottom row, a spare straight above the goal.
    void LaySolved() {
        ctl->levelmode = LevelMode::Classic;
        ctl->boardSize = 3;
        ed->AddLevel();
        Put({0, 0}, kStartRight);
        Put({1, 0}, kNormalLR);
        Put({2, 0}, kGoalLeft);
        Put({2, 1}, kNormalUD);
    }
    void SlideUp(Cell c) {
        Tile* t = ed->GetTile(c);
        ASSERT_NE(t, nullptr);
        engine::ui::PointerEventData e;
        e.position = engine::Vec2(t->transform()->position());
        t->OnBeginDrag(e);
        Frames(1);
        e.position.y += t->width * 0.4f;
        t->OnDrag(e);
        t->OnEndDrag(e);
        Frames(4);
    }
    std::string SavedFile(int world, int level, LevelMode mode = LevelMode::Classic) const {
        return Utils::SavedLevelFile(mode, world, level);
    }
    BoardEditor* ed = nullptr;
    LevelEditorController* ctl = nullptr;
};

TEST_F(PuzzleEditor, NothingWorksBeforeALevelIsLoadedOrAdded) {
    Open();
    EXPECT_EQ(ctl->loadLevelText->text(), "load");  // the packed level 0 of world 0
    ed->AddStar();
    ed->OpenListTileScreen();
    EXPECT_FALSE(ed->listTilesScreen->activeSelf());
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("You need to add or load level first"));
    ctl->OnLoadClick();
    EXPECT_TRUE(ed->loadLevel);
    EXPECT_EQ(ed->size, Utils::GetLevel(LevelMode::Classic, 0, 0)->size);
    EXPECT_GE(ed->hints.size(), 2u);
    // What is loaded is a copy: editing it leaves the record the game plays alone.
    ed->SelectCell(ed->startTile->position);
    ed->OnTileSelected(0);
    EXPECT_EQ(ed->startTile, nullptr);
    EXPECT_EQ(Utils::GetLevel(LevelMode::Classic, 0, 0)->At({0, 0}) != nullptr, true);
}

TEST_F(PuzzleEditor, ANewLevelIsAFreshRecordOfTheChosenModeAndSize) {
    Open();
    ctl->OnLoadClick();
    std::shared_ptr<Level> loaded = ed->level;
    ctl->levelmode = LevelMode::Star;
    ctl->boardSize = 5;
    ed->AddLevel();
    EXPECT_NE(ed->level, loaded);
    EXPECT_EQ(ed->level->mode, LevelMode::Star);
    EXPECT_EQ(ed->level->size, 5);
    EXPECT_EQ(ed->size, 5);
    EXPECT_TRUE(ed->tiles.empty());
    Frames(1);
    EXPECT_EQ(ed->backsRegion->childCount(), 25);
    EXPECT_TRUE(ed->buttonAddStar->activeSelf());
    EXPECT_FALSE(ed->targetMoveInput->activeSelf());
}

TEST_F(PuzzleEditor, OneStartAndOneGoalOnlyAndReplacingKeepsTheStar) {
    Open();
    ctl->levelmode = LevelMode::Star;
    ctl->boardSize = 4;
    ed->AddLevel();
    Put({0, 0}, kStartRight);
    Put({3, 3}, kStartRight);
    EXPECT_TRUE(Said("Start tile already exists"));
    EXPECT_EQ(ed->GetTile({3, 3}), nullptr);
    Put({0, 0}, kStartRight);  // again on its own cell: replaced
    EXPECT_EQ(ed->startTile->position, (Cell{0, 0}));
    Put({3, 0}, kGoalLeft);
    Put({2, 3}, kGoalLeft);
    EXPECT_TRUE(Said("Goal tile already exists"));
    // A star moves with the tile's replacement; a delete forgets a start.
    Put({1, 0}, kNormalLR);
    ed->AddStar();
    EXPECT_EQ(ed->addStarText->text(), "del star");
    Put({1, 0}, kNormalUD);
    EXPECT_TRUE(ed->GetTile({1, 0})->p->hasStar);
    Put({0, 0}, 0);
    EXPECT_EQ(ed->startTile, nullptr);
    EXPECT_EQ(ed->addTileText->text(), "add tile");
    // The keys: Space puts the vertical straight, D deletes.
    ed->SelectCell({2, 2});
    engine::input::InjectKey(engine::KeyCode::Space, true);
    Frames(1);
    engine::input::InjectKey(engine::KeyCode::Space, false);
    ASSERT_NE(ed->GetTile({2, 2}), nullptr);
    EXPECT_EQ(ed->GetTile({2, 2})->p->paths, (std::vector<TilePath>{TilePath::Up, TilePath::Down}));
    engine::input::InjectKey(engine::KeyCode::D, true);
    Frames(1);
    EXPECT_EQ(ed->GetTile({2, 2}), nullptr);
}

TEST_F(PuzzleEditor, AtMostThreeStarsAndNoneOnATileWithoutOpenings) {
    Open();
    ctl->levelmode = LevelMode::Star;
    ed->AddLevel();
    for (int c = 0; c < 4; ++c) {
        Put({c, 1}, kNormalLR);
        ed->AddStar();
    }
    EXPECT_EQ(ed->GetNumStarAdded(), 3);
    EXPECT_TRUE(Said("The maximum number of star is 3"));
    Put({0, 2}, kFixedBlank);
    ed->AddStar();
    EXPECT_FALSE(ed->GetTile({0, 2})->p->hasStar);
    ed->SelectCell({0, 1});
    ed->AddStar();  // removes it
    EXPECT_EQ(ed->GetNumStarAdded(), 2);
    EXPECT_EQ(ed->GetTile({0, 1})->star, nullptr);
}

TEST_F(PuzzleEditor, TheHintPathFollowsTheJoinedPipeOrStaysAsItWas) {
    Open();
    LaySolved();
    ed->GenerateHintPath();
    ASSERT_TRUE(ed->hintGenerated);
    EXPECT_EQ(ed->hints.size(), 3u);
    SlideUp({1, 0});  // the pipe is broken now
    EXPECT_EQ(ed->GetTile({1, 1})->p->paths, (std::vector<TilePath>{TilePath::Left, TilePath::Right}));
    EXPECT_EQ(ctl->targetMove, 1);  // each slide after the hint adds one to the target
    ed->GenerateHintPath();
    EXPECT_TRUE(Said("Can not generate hint path because tiles are not connected"));
    EXPECT_EQ(ed->hints.size(), 3u);
    Put({0, 0}, 0);
    ed->GenerateHintPath();
    EXPECT_TRUE(Said("Can not generate hint path because there is no start tile"));
}

TEST_F(PuzzleEditor, SavingWritesAPlayableLevelToTheDataFolderOnly) {
    Open();
    ctl->worldInput->setText("1");
    ctl->levelInput->setText("7");
    LaySolved();
    // Without a hint path, or with a single hand-made cell, only the size is written.
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("You need to generate hints"));
    ed->SelectCell({0, 0});
    ed->AddHint();
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("Something wrong with hint path"));
    ed->RemoveHint();
    Frames(1);
    ed->GenerateHintPath();
    // As laid out the pipe is joined: that level could never complete.
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("Not saved"));
    EXPECT_FALSE(fs::exists(SavedFile(1, 7)));
    SlideUp({1, 0});
    ASSERT_TRUE(ed->SaveLevel());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "SAVED"));
    const std::string file = SavedFile(1, 7);
    EXPECT_EQ(fs::path(file).parent_path(), engine::files::DataDir() / "levels" / "Quenzara" / "Classic" / "World_1");
    auto text = engine::files::ReadFile(file);
    ASSERT_TRUE(text) << file;
    auto back = ReadLevel(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size, 3);
    EXPECT_EQ(back->maps.size(), 9u);  // free cells as empty records
    EXPECT_EQ(back->targetMove, 1);
    EXPECT_EQ(back->hintPath, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
    // The game plays the saved level from now on, and the packed one is untouched.
    EXPECT_EQ(WriteLevel(*Utils::GetLevel(LevelMode::Classic, 1, 7)), *text);
    EXPECT_NE(*engine::files::ReadAsset(LevelFileName(LevelMode::Classic, 1, 7)), *text);
    // A place the game does not have is refused.
    ctl->worldInput->setText("7");
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("is no place of the game"));
}

TEST_F(PuzzleEditor, StarRulesAreToldAfterTheRecordIsFilled) {
    Open();
    ctl->levelmode = LevelMode::Star;
    ctl->boardSize = 3;
    ed->AddLevel();
    Put({0, 0}, kStartRight);
    Put({1, 0}, kNormalLR);
    Put({2, 0}, kGoalLeft);
    ed->SelectCell({1, 0});
    ed->AddStar();
    ed->SelectCell({0, 0});
    ed->AddStar();
    ed->GenerateHintPath();
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("We need 3 stars in Star mode"));
    EXPECT_EQ(ed->level->hintPath.size(), 3u);
    EXPECT_EQ(ed->level->maps.size(), 9u);
    EXPECT_FALSE(fs::exists(SavedFile(0, 0, LevelMode::Star)));
    // Classic with a star, or with a target of 0.
    LaySolved();
    Put({1, 1}, kNormalBlank);
    ed->GenerateHintPath();
    ed->SelectCell({1, 0});
    ed->AddStar();
    EXPECT_FALSE(ed->SaveLevel());
    EXPECT_TRUE(Said("No need star in Classic mode"));
    ed->AddStar();
    ctl->targetMove = 0;
    ed->SaveLevel();
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "You need to input the target move"));
    EXPECT_EQ(ed->level->targetMove, 0);
}

TEST_F(PuzzleEditor, InputsTakeWholeNumbersAndEmptyALoneMinus) {
    Open();
    ctl->worldInput->setText("-");
    EXPECT_EQ(ctl->worldInput->text(), "");
    ctl->boardsizeInput->setText("0");
    EXPECT_EQ(ctl->boardsizeInput->text(), "");
    EXPECT_EQ(ctl->boardSize, 4);
    ctl->levelInput->setText("12");
    EXPECT_EQ(ctl->levelIndex, 12);
    ctl->levelInput->setText("-");
    EXPECT_EQ(ctl->levelInput->text(), "");
    EXPECT_EQ(ctl->levelIndex, 12);
    ctl->worldInput->setText("9");
    EXPECT_EQ(ctl->loadLevelText->text(), "add");
    ctl->OnLoadClick();
    EXPECT_TRUE(ed->addLevel);
    EXPECT_EQ(engine::Prefs::GetInt("level_editor_world_index"), 9);
    EXPECT_EQ(engine::Prefs::GetInt("level_editor_level_index"), 12);
    // Read again, what is no world of the game, no size of a level or no mode starts over.
    engine::Prefs::SetInt("level_editor_board_size", 99);
    engine::Prefs::SetInt("level_editor_level_mode", 7);
    Open();
    EXPECT_EQ(ctl->worldIndex, 0);
    EXPECT_EQ(ctl->levelIndex, 12);
    EXPECT_EQ(ctl->boardSize, 4);
    EXPECT_EQ(ctl->levelmode, LevelMode::Classic);
    EXPECT_EQ(ctl->worldInput->text(), "0");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"level_editor_world_index\" 9 is out of range"));
}

}  // namespace
