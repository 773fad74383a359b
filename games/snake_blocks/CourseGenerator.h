#pragma once
// The course of the chain game as plain rules: which line is an interval line, an ordinary block
// line or a barrage (a block in every column), which cells get a numbered block, a pickup or
// nothing, and where thin walls stand in the gap above a block line. The course opens with a
// prologue (pickups only, then the first barrage, then a few empty lines) and then follows the
// rhythm the tuning sets. Spawner (Spawner.h) turns each filled line into pooled items.
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "games/snake_blocks/CourseRandom.h"

namespace MiniGames::Snake2 {

struct StartingPhase {
    int ballCount = 3;       // pickups scattered over the prologue's lines
    int intervalHeight = 5;  // lines before the first barrage
};

struct SecondPhase {
    int intervalHeight = 3;  // empty lines after the first barrage
};

// The course's tuning (SpawnManager's fields).
struct SpawnTuning {
    float barProbability = 0;  // a wall right of a cell of a block line
    int barragePeriodMin = 2, barragePeriodMax = 4;    // ordinary block lines between barrages
    int blockLineCountMin = 1, blockLineCountMax = 3;  // blocks in an ordinary block line
    float intervalBallProbability = 0.1f;              // a pickup in a free cell
    int intervalHeightMin = 1, intervalHeightMax = 3;  // interval lines after a block line
    int minBallValue = 1, maxBallValue = 5;
    int minBlockValue = 1, maxBlockValue = 20;
    float minBarrageBlockValueFactor = 0.5f;           // caps the weak column and the first barrage
    float minFirstAndLastBlockLineValueFactor = 0.25f; // caps the edge lines
    StartingPhase startingPhase;
    SecondPhase secondPhase;
};

// A cell of the course: line i, column j.
struct Coordinates {
    int i = 0, j = 0;
    friend bool operator==(const Coordinates&, const Coordinates&) = default;
};
struct CoordinatesHash {
    size_t operator()(const Coordinates& c) const { return static_cast<size_t>(c.i ^ c.j); }
};

enum class CourseItemKind { Block, Pickup, Wall };

struct CourseItem {
    CourseItemKind kind = CourseItemKind::Block;
    int column = 0;       // a wall stands on the border right of this column
    int value = 0;        // block points or pickup balls
    bool trigger = false; // a block that starts the no-limit mode when destroyed
    int wallLines = 0;    // a wall's height in lines: the gap that follows its block line
};

struct CourseLine {
    int line = 0;
    bool blockLine = false, barrage = false, edge = false;
    std::vector<CourseItem> items;  // in column order; a wall after its column's cell
};

// The trigger value a scene starts with; each no-limit period raises it by 5, up to the last.
inline constexpr int kFirstTriggerValue = 25, kLastTriggerValue = 50;

// What the game is like when a line is filled.
struct CourseMoment {
    int ballCount = 0;                          // the chain's length
    int noLimitModeScore = kFirstTriggerValue;  // what a trigger block is worth
    bool noLimitMode = false;
};

class CourseGenerator {
public:
    int column = 5;
    int currentLine = 0;
    int lineRemainingBeforeNextBlockLine = 0;
    int currentIntervalHeight = 0;
    int blockLineRemainingBeforeNextBarrage = 0;
    int currentBlockLineCountBetweenBarrage = 0;
    bool startingPhase = false, secondPhase = false;
    std::unordered_set<Coordinates, CoordinatesHash> startingPhaseBallCoordinates;

    // Back to line 0 and the prologue, with its pickups' cells drawn.
    void Reset(const SpawnTuning& tuning, CourseRandom& random);
    // Fills line `currentLine` and moves on to the next.
    CourseLine FillLine(const SpawnTuning& tuning, CourseRandom& random, const CourseMoment& now);

    void SelectNextBarrage(const SpawnTuning& tuning, CourseRandom& random);
    void SelectNextIntervalHeight(const SpawnTuning& tuning, CourseRandom& random);
    void SelectNextIntervalHeight(int height);

private:
    // A block in column j, unless its cap leaves no value; false when the cell stays empty.
    bool PlaceBlock(CourseLine& out, int j, bool capped, bool edge, const SpawnTuning& tuning, CourseRandom& random,
                    const CourseMoment& now) const;
    static void PlacePickup(CourseLine& out, int j, const SpawnTuning& tuning, CourseRandom& random);
};

}  // namespace MiniGames::Snake2
