// The course generator's rules, line by line, with seeded and scripted draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "games/snake_blocks/CourseGenerator.h"
#include "games/snake_blocks/SnakeScene.h"
#include "LanePlayer.h"

namespace {

using namespace MiniGames::Snake2;

// Uniform draws from a seeded generator.
class SeededDraws : public CourseRandom {
public:
    explicit SeededDraws(unsigned seed) : gen_(seed) {}
    int Between(int a, int b) override { return b < a ? a : std::uniform_int_distribution<int>(a, b)(gen_); }
    float Fraction() override { return std::uniform_real_distribution<float>(0, 1)(gen_); }
    int Index(int n) override { return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

// Draws chosen by the test; uniform ones from a seed where it does not choose.
class ScriptedDraws : public SeededDraws {
public:
    ScriptedDraws() : SeededDraws(7) {}
    std::function<int(int, int)> between;
    int Between(int a, int b) override { return between ? between(a, b) : SeededDraws::Between(a, b); }
};

int Count(const CourseLine& line, CourseItemKind kind) {
    int n = 0;
    for (auto& it : line.items) n += it.kind == kind;
    return n;
}

std::vector<CourseLine> Lines(CourseGenerator& g, const SpawnTuning& t, CourseRandom& r, int n, CourseMoment now) {
    std::vector<CourseLine> out;
    for (int i = 0; i < n; ++i) out.push_back(g.FillLine(t, r, now));
    return out;
}

TEST(Course, PrologueHoldsThreePickupsThenACappedBarrageThenEmptyLines) {
    const SpawnTuning t;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeededDraws r(seed);
        CourseGenerator g;
        g.Reset(t, r);
        auto lines = Lines(g, t, r, 10, {6, 25, false});
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(lines[i].blockLine);
            for (auto& it : lines[i].items) {
                ASSERT_EQ(it.kind, CourseItemKind::Pickup);
                EXPECT_GE(it.value, 1);
                EXPECT_LE(it.value, 5);
                cells.insert({i, it.column});
            }
        }
        EXPECT_EQ(cells.size(), 3u) << "seed " << seed;
        // The first block line is a barrage, capped at half of 6 balls in every column.
        ASSERT_TRUE(lines[5].barrage);
        ASSERT_EQ(Count(lines[5], CourseItemKind::Block), 5);
        EXPECT_EQ(lines[5].items.size(), 5u);
        for (auto& it : lines[5].items) {
            EXPECT_GE(it.value, 1);
            EXPECT_LE(it.value, 3);
        }
        for (int i = 6; i <= 9; ++i) EXPECT_TRUE(lines[i].items.empty()) << "line " << i;
        EXPECT_TRUE(lines[9].blockLine);
        EXPECT_FALSE(lines[9].barrage);
        EXPECT_FALSE(g.startingPhase);
        EXPECT_FALSE(g.secondPhase);
    }
}

TEST(Course, AfterThePrologueTheRhythmHolds) {
    SpawnTuning t;
    t.barProbability = 1;  // every allowed wall
    const int balls = 9;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SeededDraws r(seed);
        CourseGenerator g;
        g.Reset(t, r);
        auto lines = Lines(g, t, r, 400, {balls, 25, false});
        int ordinarySinceBarrage = -1, blankRun = 0, gap = -1;
        for (size_t i = 9; i < lines.size(); ++i) {
            const CourseLine& l = lines[i];
            std::vector<int> blockCols, wallCols;
            int wallLines = -1;
            for (auto& it : l.items) {
                if (it.kind == CourseItemKind::Block) blockCols.push_back(it.column);
                if (it.kind == CourseItemKind::Wall) wallCols.push_back(it.column), wallLines = it.wallLines;
            }
            if (!l.blockLine) {
                EXPECT_TRUE(blockCols.empty() && wallCols.empty());
                ++blankRun;
                continue;
            }
            // Each wall is as tall as the gap that follows its block line: 1 to 3 lines.
            if (gap >= 0) { EXPECT_EQ(blankRun, gap) << "line " << i; }
            blankRun = 0;
            if (i == 9) {  // the second phase's last line: empty
                EXPECT_TRUE(l.items.empty());
                gap = -1;
                continue;
            }
            EXPECT_EQ(wallCols, (std::vector<int>{0, 1, 2, 3}));  // never right of the last column
            EXPECT_GE(wallLines, 1);
            EXPECT_LE(wallLines, 3);
            gap = wallLines;
            if (l.barrage) {
                if (ordinarySinceBarrage >= 0) {
                    EXPECT_GE(ordinarySinceBarrage, 2);
                    EXPECT_LE(ordinarySinceBarrage, 4);
                }
                ordinarySinceBarrage = 0;
                EXPECT_EQ(blockCols.size(), 5u);  // 9 balls: even the weak column gets 1 to 4
                continue;
            }
            if (ordinarySinceBarrage >= 0) ++ordinarySinceBarrage;
            EXPECT_GE(blockCols.size(), 1u);
            EXPECT_LE(blockCols.size(), 3u);
            for (size_t k = 1; k < blockCols.size(); ++k) EXPECT_GT(blockCols[k] - blockCols[k - 1], 1) << "line " << i;
            for (auto& it : l.items)
                if (it.kind == CourseItemKind::Block && l.edge) { EXPECT_LE(it.value, balls / 4); }
        }
    }
}

TEST(Course, CapsEmptyCellsOfAShortChain) {
    const SpawnTuning t;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SeededDraws r(seed);
        CourseGenerator g;
        g.Reset(t, r);
        auto lines = Lines(g, t, r, 200, {1, 25, false});
        // One ball: the first barrage has nothing to put anywhere; later ones leave the weak column
        // free, and the edge lines lose their blocks.
        EXPECT_EQ(Count(lines[5], CourseItemKind::Block), 0);
        for (size_t i = 10; i < lines.size(); ++i) {
            if (lines[i].barrage) { EXPECT_EQ(Count(lines[i], CourseItemKind::Block), 4) << "line " << i; }
            if (lines[i].edge) { EXPECT_EQ(Count(lines[i], CourseItemKind::Block), 0) << "line " << i; }
            if (lines[i].barrage) { EXPECT_EQ(Count(lines[i], CourseItemKind::Pickup), 0); }
        }
    }
}

TEST(Course, TriggerBlocksOnlyAtTheTriggerValueAndShiftedInNoLimitMode) {
    SpawnTuning t;
    t.maxBlockValue = 25;
    ScriptedDraws r;
    // Block values at the top, shifts by +2, gaps of two lines, else the lowest: a barrage every
    // ninth line, in either mode by turns.
    r.between = [](int a, int b) { return b == 25 ? 25 : a == -2 ? 2 : (a == 1 && b == 3) ? 2 : a; };
    CourseGenerator g;
    g.Reset(t, r);
    Lines(g, t, r, 10, {50, 25, false});
    bool sawTrigger = false, sawShift = false;
    for (int i = 0; i < 60; ++i) {
        const bool noLimit = i % 2 == 1;
        CourseLine l = g.FillLine(t, r, {50, 25, noLimit});
        for (auto& it : l.items) {
            if (it.kind != CourseItemKind::Block || l.edge) continue;
            if (!noLimit) {
                EXPECT_TRUE(it.trigger);
                EXPECT_EQ(it.value, 25);
                sawTrigger = true;
            } else {
                EXPECT_FALSE(it.trigger);
                EXPECT_EQ(it.value, 27);
                sawShift = true;
            }
        }
    }
    EXPECT_TRUE(sawTrigger);
    EXPECT_TRUE(sawShift);

    // With the default values (1 to 20) no block ever reaches the trigger value 25.
    const SpawnTuning defaults;
    SeededDraws seeded(3);
    CourseGenerator d;
    d.Reset(defaults, seeded);
    for (auto& l : Lines(d, defaults, seeded, 2000, {200, 25, false}))
        for (auto& it : l.items) EXPECT_FALSE(it.trigger);
}

TEST(Course, PastTheValuesTopTheTriggerBlockIsDrawnAtTheTopAndWorthTheTriggerValue) {
    struct Case {
        int maxBlockValue, triggerValue, drawn;
        bool trigger;
        int value;
    };
    const Case cases[] = {
        {25, 25, 25, true, 25},  {25, 30, 25, true, 30},   {25, 50, 25, true, 50}, {25, 30, 24, false, 24},
        {50, 30, 30, true, 30},  {50, 30, 50, false, 50},  // a top above the trigger value: drawn at it
        {20, 25, 20, false, 20}, {20, 30, 20, false, 20},  // values below the first trigger value: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "values 1 to " << c.maxBlockValue << ", trigger value " << c.triggerValue
                                        << ", drawn " << c.drawn);
        for (bool noLimit : {false, true}) {
            SpawnTuning t;
            t.maxBlockValue = c.maxBlockValue;
            ScriptedDraws r;
            // Block values as the case draws them, shifts by +2, gaps of two lines, else the lowest.
            const int drawn = c.drawn;
            r.between = [drawn](int a, int b) { return a == 1 && b >= 20 ? drawn : a == -2 ? 2 : (a == 1 && b == 3) ? 2 : a; };
            CourseGenerator g;
            g.Reset(t, r);
            int blocks = 0;
            for (auto& l : Lines(g, t, r, 40, {200, c.triggerValue, noLimit}))
                for (auto& it : l.items) {
                    if (it.kind != CourseItemKind::Block) continue;
                    ++blocks;
                    EXPECT_EQ(it.trigger, c.trigger && !noLimit);
                    // In no-limit mode a block drawn where a trigger block would be is shifted.
                    EXPECT_EQ(it.value, noLimit ? (c.trigger ? c.drawn + 2 : c.drawn) : c.value);
                }
            EXPECT_GT(blocks, 10);
        }
    }
}

TEST(Course, AfterEachNoLimitPeriodTheScenesCourseBringsATriggerBlockAgain) {
    // The trigger value climbs 30, 35 ... 50 after each period; the scene's values stop at 25.
    const SpawnTuning t = look::CourseTuning();
    for (int trigger = 30; trigger <= 50; trigger += 5) {
        int courses = 0;
        for (unsigned seed = 1; seed <= 100; ++seed) {
            SeededDraws r(seed);
            CourseGenerator g;
            g.Reset(t, r);
            bool found = false;
            for (auto& l : Lines(g, t, r, 160, {60, trigger, false}))
                for (auto& it : l.items)
                    if (it.trigger) {
                        EXPECT_EQ(it.value, trigger);
                        found = true;
                    }
            courses += found;
        }
        EXPECT_GE(courses, 95) << "trigger value " << trigger;
    }
}

class CourseLog : public testing_support::EngineTest {};

TEST_F(CourseLog, PrologueAskingForMorePickupsThanCellsFillsEveryCell) {
    SpawnTuning t;
    t.startingPhase.ballCount = 40;
    SeededDraws r(1);
    CourseGenerator g;
    g.Reset(t, r);
    EXPECT_EQ(g.startingPhaseBallCoordinates.size(), 25u);  // 5 lines of 5
    auto lines = Lines(g, t, r, 5, {5, 25, false});
    for (auto& l : lines) EXPECT_EQ(Count(l, CourseItemKind::Pickup), 5);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "every cell gets one"));
}

}  // namespace

namespace {

// A player on a generated course for `seconds` of play: the course is filled about six lines
// ahead of the head with the chain as it is then, the head climbs a line in 0.4 s and stands
// 0.15 s under a block for every ball it pays. True when it destroys a trigger block in time.
struct Played {
    bool trigger = false, lost = false;
    float seconds = 0;
    int balls = 0;
};

Played Play(const SpawnTuning& t, CourseRandom& r, const snake_test::LanePlayer& player, float seconds) {
    CourseGenerator g;
    g.Reset(t, r);
    std::vector<snake_test::LaneLine> lines;
    Played out;
    int balls = 5, column = 2;
    size_t filled = 0;
    auto fillTo = [&](size_t last) {
        for (; filled <= last; ++filled) {
            const CourseLine l = g.FillLine(t, r, {balls, 25, false});
            if (lines.size() < filled + 8) lines.resize(filled + 8);
            for (const CourseItem& it : l.items) {
                if (it.kind == CourseItemKind::Wall) {  // in the gap above its block line
                    for (int k = 1; k <= it.wallLines; ++k) lines[filled + static_cast<size_t>(k)].wall[static_cast<size_t>(it.column)] = true;
                    continue;
                }
                auto& cell = lines[filled].cells[static_cast<size_t>(it.column)];
                cell.kind = it.kind == CourseItemKind::Block ? snake_test::LaneCell::Block : snake_test::LaneCell::Pickup;
                cell.value = it.value;
                cell.trigger = it.trigger;
            }
        }
    };
    float time = 3.1f;  // line 0 starts 15.6 units above the head
    for (size_t line = 0; time < seconds; ++line) {
        fillTo(line + 6);
        std::vector<snake_test::LaneLine> ahead(lines.begin() + static_cast<std::ptrdiff_t>(line),
                                                lines.begin() + static_cast<std::ptrdiff_t>(line + 6));
        column = player.Plan(ahead, column, 1, balls).column;
        const snake_test::LaneCell& cell = lines[line].cells[static_cast<size_t>(column)];
        bool trigger = false;
        const int before = balls;
        balls = snake_test::LanePlayer::Through(cell, balls, &trigger);
        time += 0.4f + (cell.kind == snake_test::LaneCell::Block ? 0.15f * static_cast<float>(before - std::max(balls, 0)) : 0);
        if (balls < 1) {
            out.lost = true;
            break;
        }
        if (trigger) {
            out.trigger = true;
            break;
        }
    }
    out.seconds = time;
    out.balls = balls;
    return out;
}

TEST(Course, TheScenesTuningBringsTriggerBlocksAndWallsWithinTheFirstMinute) {
    // A minute of climbing at 5 units a second reaches 150 lines of 2 units and shows 10 more.
    const SpawnTuning t = look::CourseTuning();
    int triggers = 0, walls = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeededDraws r(seed);
        CourseGenerator g;
        g.Reset(t, r);
        bool trigger = false, wall = false;
        for (auto& l : Lines(g, t, r, 160, {12, 25, false}))
            for (auto& it : l.items) {
                trigger |= it.trigger;
                wall |= it.kind == CourseItemKind::Wall && l.line < 60;
            }
        triggers += trigger;
        walls += wall;
    }
    EXPECT_GE(triggers, 195) << triggers;  // 198 of these 200
    EXPECT_EQ(walls, 200) << walls;
}

TEST(Course, APlayerWhoTakesThePickupsInReachGetsToNoLimitModeWithinTheFirstMinute) {
    // A trigger block takes 25 balls, so the chain must grow to 28 or more first. The player
    // looks two lines ahead and moves a column a line at most.
    const snake_test::LanePlayer player;
    std::vector<float> when;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeededDraws r(seed);
        const Played p = Play(look::CourseTuning(), r, player, 60);
        if (p.trigger) when.push_back(p.seconds);
    }
    std::sort(when.begin(), when.end());
    const float median = when.empty() ? 0 : when[when.size() / 2];
    EXPECT_GE(when.size(), 175u) << "median " << median << " s";  // 189 of these 200
    EXPECT_LT(median, 36);                                        // 28.6 s
}

}  // namespace
