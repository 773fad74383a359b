// Level records: the strict reader, the walk along the pipe, the checker's rules, the search,
// and every shipped level read by the game's reader.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "engine/data/Files.h"
#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "games/puzzle_ball/levels/LevelSolver.h"
#include "games/puzzle_ball/levels/PipeWalk.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace {

using namespace puzzle_test;

// A solvable Classic level: the pipe runs start (0,0) -> (1,0) -> (2,0) goal once the straight
// from (1,1) comes down into the free cell (1,0).
Level Small() {
    return Grid(LevelMode::Classic, {"F   NLR .  ",
                                     "NUD NLR NUR",
                                     "SR  .   GL "},
                {{0, 0}, {1, 0}, {2, 0}}, 1);
}

TEST(PuzzleLevelFile, WritesAndReadsBackTheSameRecordRowByRow) {
    const Level l = Small();
    EXPECT_EQ(l.At({0, 0})->type, TileType::Start);  // entry index row x size + column, row 0 the bottom
    EXPECT_EQ(l.maps[2]->type, TileType::Goal);
    EXPECT_EQ(l.maps[3 * 2 + 1]->paths, (std::vector<TilePath>{TilePath::Left, TilePath::Right}));
    std::string error;
    auto back = ReadLevel(WriteLevel(l), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(WriteLevel(*back), WriteLevel(l));
    EXPECT_EQ(back->hintPath, l.hintPath);
    EXPECT_EQ(back->targetMove, 1);
}

TEST(PuzzleLevelFile, RefusesWhatIsOutOfRangeOrInconsistent) {
    const std::string good = WriteLevel(Small());
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "not JSON"},
        {"[]", "not an object"},
        {with("\"size\": 3", "\"size\": 9"), "size"},
        {with("\"size\": 3", "\"size\": 1"), "size"},
        {with("\"size\": 3", "\"size\": 2"), "more than 4"},
        {with("\"mode\": 0", "\"mode\": 2"), "mode"},
        {with("\"targetMove\": 1", "\"targetMove\": -1"), "targetMove"},
        {with("\"targetMove\": 1", "\"targetMove\": 1.5"), "targetMove"},
        {with("{\"type\": 0, \"paths\": [3]", "{\"type\": 5, \"paths\": [3]"), "type"},
        {with("{\"type\": 0, \"paths\": [3]", "{\"type\": 0, \"paths\": [7]"), "path"},
        {with("{\"type\": 0, \"paths\": [3]", "{\"type\": 0, \"paths\": [3, 0]"), "exactly one"},
        {with("{\"type\": 0, \"paths\": [3]", "{\"type\": 3, \"paths\": [3]"), "start"},
        {with("{\"type\": 1, \"paths\": [2]", "{\"type\": 0, \"paths\": [2]"), "start"},
        {with("[2, 3]", "[2, 3, 0]"), "more than two"},
        {with("[2, 3]", "[2, 2]"), "twice"},
        {with("{\"type\": 4, \"paths\": []", "{\"type\": 4, \"paths\": [1]"), "empty"},
        {with("\"hasStar\": false", "\"hasStar\": 0"), "hasStar"},
        {with("\"hintPath\": [", "\"hint\": 1, \"hintPath\": ["), "unknown field"},
        {with("{\"x\": 1, \"y\": 0, \"z\": 0}", "{\"x\": 1.5, \"y\": 0, \"z\": 0}"), "whole"},
        {with("{\"x\": 1, \"y\": 0, \"z\": 0}", "{\"x\": 3, \"y\": 0, \"z\": 0}"), "x"},
        {with("{\"x\": 1, \"y\": 0, \"z\": 0}", "{\"x\": 1, \"y\": 1, \"z\": 0}"), "next to"},
        {with("{\"x\": 1, \"y\": 0, \"z\": 0}, {\"x\": 2, \"y\": 0, \"z\": 0}", "{\"x\": 1, \"y\": 0, \"z\": 0}, {\"x\": 0, \"y\": 0, \"z\": 0}"),
         "repeats"},
        {with(", {\"x\": 1, \"y\": 0, \"z\": 0}, {\"x\": 2, \"y\": 0, \"z\": 0}", ""), "single point"},
        {with("\"z\": 0}]", "\"z\": 1}]"), "z"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadLevel(c.text, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << "expected \"" << c.why << "\", got \"" << error << "\"";
    }
    // A shorter cell list leaves the cells at its end empty.
    std::string error;
    Level two = Grid(LevelMode::Classic, {"GD .", "SR NLU"});
    two.maps.resize(3);
    auto shortened = ReadLevel(WriteLevel(two), &error);
    ASSERT_TRUE(shortened) << error;
    EXPECT_EQ(shortened->At({1, 1}), nullptr);
}

TEST(PuzzlePipeWalk, FollowsOpeningsPointingBackAndStopsAtTheFirstBreak) {
    // Each case: the grid (top row first) and the cells walked; complete when the last is the goal.
    const struct {
        std::vector<std::string> rows;
        std::vector<Cell> cells;
        bool complete;
    } cases[] = {
        {{".  .   . ", ".  .   . ", "SR NLR GL"}, {{0, 0}, {1, 0}, {2, 0}}, true},
        {{".  .   . ", ".  .   . ", "SR NRL GL"}, {{0, 0}, {1, 0}, {2, 0}}, true},   // the order of openings does not matter
        {{".  .   . ", ".  .   . ", "SR NUD GL"}, {{0, 0}, {1, 0}}, false},         // a tile that does not point back
        {{".  .   . ", ".  .   . ", "SR .   GL"}, {{0, 0}}, false},                 // nothing next
        {{".  .   . ", ".  .   . ", "SR N   GL"}, {{0, 0}}, false},                 // a tile without openings
        {{".  .   . ", ".  .   . ", "SR NLR GU"}, {{0, 0}, {1, 0}, {2, 0}}, false},  // the goal must point back too
        {{"NRD NLD .", "NUR NUL GD", "SR  NLR NLU"}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, true},
        // A tile of three openings turns the pipe into a ring: the walk ends after a step per tile.
        {{"NRD  NDL GL", "NDUR NLU .", "SU   .   ."},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 1}},
         false},
    };
    for (const auto& c : cases) {
        const Level l = Grid(LevelMode::Classic, c.rows);
        const PipeWalkResult w = WalkPipe(l);
        EXPECT_EQ(w.complete, c.complete) << c.rows.back();
        EXPECT_EQ(w.cells, c.cells) << c.rows.back();
    }
}

TEST(PuzzleTileCatalog, MatchesKindAndOpeningsInAnyOrder) {
    const auto& looks = TileLooks();
    const int i = MatchTileLook(looks, TileType::Normal, {TilePath::Down, TilePath::Right});
    ASSERT_GE(i, 0);
    EXPECT_EQ(MatchTileLook(looks, TileType::Normal, {TilePath::Right, TilePath::Down}), i);
    EXPECT_NE(MatchTileLook(looks, TileType::Fixed, {TilePath::Right, TilePath::Down}), i);
    EXPECT_EQ(MatchTileLook(looks, TileType::Start, {TilePath::Right, TilePath::Down}), -1);
    EXPECT_EQ(looks[static_cast<size_t>(MatchTileLook(looks, TileType::Goal, {TilePath::Left}))].type, TileType::Goal);
    const auto dirs = HintDirections({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(dirs[0], (std::vector<Cell>{{1, 0}}));
    EXPECT_EQ(dirs[1], (std::vector<Cell>{{-1, 0}, {0, 1}}));
    EXPECT_EQ(dirs[2], (std::vector<Cell>{{0, -1}}));
    for (const auto& d : dirs) EXPECT_GE(MatchHintLook(HintLooks(), d), 0);
}

TEST(PuzzleSolver, FindsTheFewestSlidesAndTheHintLayout) {
    const SolveResult s = Solve(Small());
    EXPECT_FALSE(s.solvedAsLoaded);
    EXPECT_EQ(s.optimum, 1);
    EXPECT_EQ(s.hintDepth, 1);
    ASSERT_EQ(s.solution.size(), 1u);
    EXPECT_EQ(s.solution[0], (Slide{{1, 1}, {1, 0}}));
    Level l = Small();
    EXPECT_TRUE(ApplySlide(l, s.solution[0]));
    EXPECT_TRUE(WalkPipe(l).complete);
    EXPECT_FALSE(ApplySlide(l, {{0, 0}, {0, 1}}));  // the start never moves
}

TEST(PuzzleSolver, CountsTheBestResultAndEndsPlayOnAJoinedPipe) {
    // The pipe first joins after 7 slides, with a star or two off it; all three stars take 11,
    // and no way to them may join the pipe before its end, where the level would end.
    const Level l = Grid(LevelMode::Star, {"NDR  NDL  NUD  SD",
                                           "NRL* NLR  .    NDR",
                                           "NDU* FLD  NUL  NLR*",
                                           "NRU  NRL  GL   N"},
                         {{3, 3}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}});
    const SolveResult s = Solve(l);
    EXPECT_EQ(s.optimum, 7);
    EXPECT_EQ(s.bestDepth, 11);
    EXPECT_EQ(s.hintDepth, 11);
    for (const std::vector<Slide>* way : {&s.solution, &s.bestSolution, &s.hintSolution}) {
        Level c = l.Clone();
        for (size_t i = 0; i < way->size(); ++i) {
            ASSERT_TRUE(ApplySlide(c, (*way)[i]));
            EXPECT_EQ(WalkPipe(c).complete, i + 1 == way->size()) << i << " of " << way->size();
        }
    }
}

TEST(PuzzleLevelCheck, NamesEachRuleALevelBreaks) {
    EXPECT_TRUE(CheckLevel(Small()).ok()) << CheckLevel(Small()).Text();
    auto broken = [](auto change) {
        Level l = Small().Clone();
        change(l);
        return CheckLevel(l).Text();
    };
    const struct {
        std::string why;
        std::function<void(Level&)> change;
    } cases[] = {
        {"joined as the level loads", [](Level& l) { ApplySlide(l, {{1, 1}, {1, 0}}); }},
        {"without a target", [](Level& l) { l.targetMove = 0; }},
        {"no solution", [](Level& l) { l.maps[3 * 1 + 1]->type = TileType::Fixed; }},
        {"does not run from the start", [](Level& l) { l.hintPath = {{1, 0}, {2, 0}}; }},
        {"no hint path", [](Level& l) { l.hintPath.clear(); }},
        {"has stars", [](Level& l) { l.maps[3 * 1 + 1]->hasStar = true; }},
        {"2 start tiles", [](Level& l) { l.maps[3 * 2 + 0]->type = TileType::Start, l.maps[6]->paths = {TilePath::Down}; }},
        {"opens out of the grid", [](Level& l) { l.maps[0]->paths = {TilePath::Left}; }},
        {"more than two openings", [](Level& l) { l.maps[3 + 1]->paths = {TilePath::Left, TilePath::Right, TilePath::Up}; }},
        {"no empty cell", [](Level& l) { for (auto& p : l.maps) if (p->type == TileType::None) p->type = TileType::Fixed; }},
        {"Star level with 0 stars", [](Level& l) { l.mode = LevelMode::Star; }},
    };
    for (const auto& c : cases) EXPECT_NE(broken(c.change).find(c.why), std::string::npos) << c.why << ": " << broken(c.change);

    // The straight must come down two cells: a target of one is below the fewest slides.
    Level two = Grid(LevelMode::Classic, {".  NLR F ", "F  .   F ", "SR .   GL"}, {{0, 0}, {1, 0}, {2, 0}}, 1);
    EXPECT_NE(CheckLevel(two).Text().find("below the fewest slides 2"), std::string::npos) << CheckLevel(two).Text();

    // A hint along a longer way than the best result's: shipped levels may not have one, the
    // editor's may.
    Level roundabout = Grid(LevelMode::Classic, {"NDR  NRL  NLD  .",
                                                 ".    NRD  NDR  NDU",
                                                 "SU   NLU  GR   NUL",
                                                 "NUR  N    F    NDU"},
                            {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}}, 7);
    EXPECT_NE(CheckLevel(roundabout).Text().find("the hint path's layout takes 6 slides, the best result 5"), std::string::npos)
        << CheckLevel(roundabout).Text();
    CheckOptions authored;
    authored.hintAtBest = false;
    EXPECT_TRUE(CheckLevel(roundabout, authored).ok()) << CheckLevel(roundabout, authored).Text();

    // A star the pipe can never reach is found by the search.
    Level star = Grid(LevelMode::Star, {"F    NLR* .  ",
                                        "NUD* NLR  NUR*",
                                        "SR   .    GL "},
                      {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_NE(CheckLevel(star).Text().find("through every star"), std::string::npos) << CheckLevel(star).Text();
}

TEST(PuzzleShippedLevels, EveryOneIsReadByTheGame) {
    int read = 0;
    for (LevelMode m : {LevelMode::Classic, LevelMode::Star})
        for (int w = 0; w < Const::NUMWORLD; ++w)
            for (int l = 0; l < Const::NUMLEVEL; ++l) {
                auto text = engine::files::ReadAsset(LevelFileName(m, w, l));
                ASSERT_TRUE(text) << LevelFileName(m, w, l);
                std::string error;
                auto level = ReadLevel(*text, &error);
                ASSERT_TRUE(level) << LevelFileName(m, w, l) << ": " << error;
                EXPECT_EQ(level->mode, m);
                ++read;
            }
    EXPECT_EQ(read, 480);
}

}  // namespace
