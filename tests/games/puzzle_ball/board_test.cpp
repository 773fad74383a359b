// The board: building it from a level, which tiles may move, drags and their thresholds, the
// move history, completion, the ball's roll and the stars it earns.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/MonoUtils.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace {

using namespace puzzle_test;
using engine::Vec3;

// The straight at (1,1) drops into (1,0) and joins start and goal; (2,1) and (2,2) are spare.
Level Drop(LevelMode mode = LevelMode::Classic, int target = 1) {
    return Grid(mode, {"F   NLR .  ",
                       "NUD NLR NUR",
                       "SR  .   GL "},
                {{0, 0}, {1, 0}, {2, 0}}, target);
}

TEST_F(PuzzleTest, TheBoardHoldsATileForEveryCellButTheEmptyOnes) {
    Level l = Drop();
    l.maps.resize(8);  // the last cell is left out: it stays empty too
    Play(l, 2, 5);
    EXPECT_EQ(board->tiles.size(), 7u);
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(At(2, 2), nullptr);
    ASSERT_TRUE(board->startTile && board->goalTile);
    EXPECT_EQ(board->startTile->position, (Cell{0, 0}));
    EXPECT_EQ(board->goalTile->position, (Cell{2, 0}));
    // Cell centres from the board's lower-left corner; pictures from the catalogue's look.
    const float w = board->rt->rect().width / 3;
    EXPECT_EQ(At(2, 1)->transform()->localPosition(), Vec3(2.5f * w, 1.5f * w, 0));
    MonoUtils* cat = MonoUtils::instance.get();
    const int look = MatchTileLook(cat->tilePs, TileType::Normal, {TilePath::Up, TilePath::Right});
    EXPECT_EQ(At(2, 1)->image->sprite.name, cat->tileSprites[static_cast<size_t>(look)].name);
    // The header: world and level numbers counted from 1, running over the worlds.
    EXPECT_EQ(board->levelNameText->text(), "Level 126");
    EXPECT_EQ(board->worldNameText->text(), "World 3");
    EXPECT_EQ(board->targetMoveText->text(), "1");
    EXPECT_EQ(board->bestMoveText->text(), "-");
    EXPECT_EQ(board->currentMoveText->text(), "0");
    EXPECT_FALSE(board->undoButton->interactable());
    EXPECT_FALSE(board->redoButton->interactable());
    for (auto& slot : board->headerStarTransforms) EXPECT_FALSE(slot->gameObject()->activeSelf());
    // The hint cells wait for the hint; the ball stands on the start.
    EXPECT_EQ(board->hintRegion->childCount(), 3);
    EXPECT_FALSE(board->hintRegion->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(board->ball->transform()->localPosition(), board->startTile->localPosition());
}

TEST_F(PuzzleTest, OnlyTheFirstThreeStarsShowAndTheyLieInsideTheirBend) {
    Level l = Grid(LevelMode::Star, {"NLR* NUR* .  ",
                                     "NLU* NLR* NUD",
                                     "SR   .    GL "});
    Play(l);
    EXPECT_EQ(board->numStarLoaded, 3);
    // Row by row from the bottom: (0,1), (1,1), (0,2) keep theirs; (1,2) is cleared for good.
    EXPECT_TRUE(At(0, 1)->star && At(1, 1)->star && At(0, 2)->star);
    EXPECT_FALSE(At(1, 2)->star);
    EXPECT_FALSE(At(1, 2)->p->hasStar);
    EXPECT_FALSE(Utils::GetLevel(LevelMode::Star, 0, 0)->At({1, 2})->hasStar);
    const float w = At(0, 1)->width;
    EXPECT_EQ(At(1, 1)->star->transform()->localPosition(), Vec3(0, 0, 0));  // a straight: the centre
    const Vec3 bend = At(0, 1)->star->transform()->localPosition();          // Left + Up: up and to the left
    EXPECT_NEAR(bend.x, -0.13f * w, 1e-3f);
    EXPECT_NEAR(bend.y, 0.13f * w, 1e-3f);
}

TEST_F(PuzzleTest, OnlyMovableTilesSlideAndOnlyIntoFreeCellsOfTheGrid) {
    Play(Drop());
    const Cell up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    EXPECT_TRUE(At(1, 1)->CanMove(down));     // into the free cell
    EXPECT_FALSE(At(1, 1)->CanMove(up));      // onto a tile
    EXPECT_FALSE(At(1, 2)->CanMove(up));      // out of the grid
    EXPECT_TRUE(At(1, 2)->CanMove(right));
    EXPECT_FALSE(At(0, 2)->CanMove(right));   // fixed
    EXPECT_FALSE(board->startTile->CanMove(right));
    EXPECT_FALSE(board->goalTile->CanMove(left));
    // A cell taken by a slide under way is no longer free for another one.
    board->Reserve({2, 2});
    EXPECT_FALSE(At(1, 2)->CanMove(right));
    EXPECT_FALSE(At(2, 1)->CanMove(up));
}

TEST_F(PuzzleTest, DragsPickTheAxisAndCommitPastAFifthOfACellOrOnAFastRelease) {
    Play(Drop());
    Tile* t = At(2, 1);
    const float w = t->width;
    // An exactly diagonal drag is vertical, a pointer that has not moved counts as Down.
    engine::ui::PointerEventData e;
    e.position = engine::Vec2(t->transform()->position());
    t->OnBeginDrag(e);
    e.position += engine::Vec2(3, 3);
    t->OnDrag(e);
    EXPECT_EQ(t->moveDirect, (Cell{0, 1}));
    e.position -= engine::Vec2(3, 3);
    t->OnDrag(e);
    EXPECT_EQ(t->moveDirect, (Cell{0, -1}));
    t->OnEndDrag(e);

    // Slow and short: back to its cell, nothing recorded.
    Drag(t, 0, w * 0.15f, 30);
    Frames(3);
    EXPECT_EQ(t->transform()->localPosition(), t->localPosition());
    EXPECT_EQ(board->currentMove(), 0);
    // Short but fast: it slides.
    Drag(t, 0, w * 0.15f, 1);
    Frames(4);
    EXPECT_EQ(t->position, (Cell{2, 2}));
    EXPECT_EQ(board->currentMove(), 1);
    EXPECT_EQ(t->transform()->localPosition(), t->localPosition());
    // Towards a blocked cell nothing moves, however fast.
    Tile* s = At(1, 2);
    Drag(s, w * 0.5f, 0, 1);
    Frames(4);
    EXPECT_EQ(s->position, (Cell{1, 2}));
    EXPECT_EQ(s->transform()->localPosition(), s->localPosition());
    // Past a fifth of a cell the slide commits during the drag; a second drag on the sliding
    // tile is ignored.
    Tile* u = At(2, 2);
    Drag(u, 0, -w * 0.3f, 3);
    EXPECT_TRUE(u->sliding() || u->position == (Cell{2, 1}));
    Frames(4);
    EXPECT_EQ(u->position, (Cell{2, 1}));
    EXPECT_EQ(board->currentMove(), 2);
}

TEST_F(PuzzleTest, UndoAndRedoWalkTheHistoryAndANewSlideDropsWhatWasUndone) {
    Play(Drop());
    Slide({2, 1}, {0, 1});   // up into (2,2)
    Slide({1, 1}, {1, 0});   // right into (2,1)
    Slide({1, 2}, {0, -1});  // down into (1,1)
    ASSERT_EQ(board->currentMove(), 3);
    ASSERT_EQ(board->moves.size(), 3u);
    board->UndoMove();
    board->UndoMove();
    Frames(8);
    EXPECT_EQ(board->currentMove(), 1);
    EXPECT_EQ(board->moveCursor, 0);
    EXPECT_EQ(At(1, 1)->p->paths, (std::vector<TilePath>{TilePath::Left, TilePath::Right}));
    EXPECT_TRUE(board->undoButton->interactable());
    EXPECT_TRUE(board->redoButton->interactable());
    board->RedoMove();
    Frames(8);
    EXPECT_EQ(board->currentMove(), 2);
    EXPECT_EQ(At(2, 1)->p->paths, (std::vector<TilePath>{TilePath::Left, TilePath::Right}));
    board->UndoMove();
    Frames(8);
    // A new slide (the first one's way back): the undone ones are gone.
    Slide({2, 2}, {0, -1});
    EXPECT_EQ(board->moves.size(), 2u);
    EXPECT_EQ(board->currentMove(), 2);
    EXPECT_FALSE(board->redoButton->interactable());
    // Undo and redo never complete the level, even into a joined layout.
    EXPECT_FALSE(mc->isComplete);
}

TEST_F(PuzzleTest, ASlideThatJoinsThePipeStoresTheBestMoveRollsTheBallAndCompletes) {
    Prefs::setCurrentMode(LevelMode::Classic);
    engine::Prefs::SetInt(Prefs::BestMoveKey(LevelMode::Classic, 0, 0), 4);
    Play(Drop());
    EXPECT_EQ(board->bestMoveText->text(), "4");
    Slide({1, 1}, {0, -1});
    EXPECT_TRUE(mc->isComplete);
    EXPECT_EQ(board->bestMove(), 1);
    EXPECT_EQ(Prefs::bestMove(), 1);
    EXPECT_EQ(board->pathTiles.size(), 3u);
    // Drags, undo and redo do nothing now.
    board->UndoMove();
    EXPECT_EQ(board->currentMove(), 1);
    Tile* spare = At(2, 1);
    Drag(spare, 0, spare->width * 0.4f);
    EXPECT_EQ(spare->position, (Cell{2, 1}));
    // The stars are stored with the win (1 of 1 move, three stars); then the ball rolls to the
    // goal's centre.
    EXPECT_EQ(Prefs::GetNumStar(0, 0), 3);
    ASSERT_TRUE(board->rolling());
    ASSERT_GT(FramesUntil([&] { return !board->rolling(); }, 600), 0);
    const Vec3 ball = board->ball->transform()->localPosition(), goal = board->goalTile->localPosition();
    EXPECT_NEAR(ball.x, goal.x, 0.5f);
    EXPECT_NEAR(ball.y, goal.y, 0.5f);
}

TEST_F(PuzzleTest, ABestMoveIsStoredOnlyWhenLower) {
    for (int stored : {-1, 1, 3}) {
        engine::Prefs::DeleteAll();
        Prefs::setCurrentMode(LevelMode::Classic);
        if (stored != -1) engine::Prefs::SetInt(Prefs::BestMoveKey(LevelMode::Classic, 0, 0), stored);
        Play(Drop());
        Slide({1, 1}, {0, -1});
        EXPECT_EQ(Prefs::bestMove(), stored == -1 ? 1 : std::min(stored, 1)) << stored;
    }
}

TEST_F(PuzzleTest, ClassicStarsComeFromTheMovesAgainstTheTarget) {
    const struct {
        int target, moves, stars;
    } cases[] = {{10, 10, 3}, {10, 7, 3}, {10, 11, 2}, {10, 13, 2}, {10, 14, 1}, {0, 5, 1}};
    for (const auto& c : cases) {
        Play(Drop());
        board->setTargetMove(c.target);
        board->setCurrentMove(c.moves);
        EXPECT_EQ(board->StarsOfWin(), c.stars) << c.target << " / " << c.moves;
    }
}

TEST_F(PuzzleTest, StarModeCountsTheStarsOnThePathAndAReplayCanLowerThem) {
    // Two stars lie on the pipe once the straight comes down; the third stays off it.
    Level l = Grid(LevelMode::Star, {"F   NLR  .   ",
                                     "NUD NLR* NUR*",
                                     "SR* .    GL  "},
                   {{0, 0}, {1, 0}, {2, 0}});
    engine::Prefs::SetInt(Prefs::NumStarKey(LevelMode::Star, 0, 0), 3);
    Play(l);
    Slide({1, 1}, {0, -1});
    ASSERT_TRUE(mc->isComplete);
    // Stored with the win: a leave during the roll kept the level solved with no stars.
    EXPECT_EQ(Prefs::GetNumStar(0, 0), 2);
    EXPECT_EQ(board->starCollected, 0);
    ASSERT_GT(FramesUntil([&] { return DialogController::instance->IsDialogShowing(DialogType::Win); }, 900), 0);
    EXPECT_EQ(board->starCollected, 2);
    EXPECT_EQ(Prefs::GetNumStar(0, 0), 2);
    Frames(60);
    int shown = 0;
    for (auto& slot : board->headerStarTransforms) shown += slot->gameObject()->activeSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(board->flyingStars.empty());
}

}  // namespace
