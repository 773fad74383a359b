#include "games/snake_blocks/CourseGenerator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/helpers/DebugUtil.h"

namespace MiniGames::Snake2 {

void CourseGenerator::SelectNextIntervalHeight(int height) {
    currentIntervalHeight = height;
    lineRemainingBeforeNextBlockLine = height + 1;
}

void CourseGenerator::SelectNextIntervalHeight(const SpawnTuning& tuning, CourseRandom& random) {
    SelectNextIntervalHeight(random.Between(tuning.intervalHeightMin, tuning.intervalHeightMax));
}

void CourseGenerator::SelectNextBarrage(const SpawnTuning& tuning, CourseRandom& random) {
    const int n = random.Between(tuning.barragePeriodMin, tuning.barragePeriodMax);
    currentBlockLineCountBetweenBarrage = n;
    blockLineRemainingBeforeNextBarrage = n + 1;
}

void CourseGenerator::Reset(const SpawnTuning& tuning, CourseRandom& random) {
    currentLine = 0;
    blockLineRemainingBeforeNextBarrage = 0;
    currentBlockLineCountBetweenBarrage = 0;
    startingPhase = true;
    secondPhase = false;
    SelectNextIntervalHeight(tuning.startingPhase.intervalHeight);

    std::vector<Coordinates> candidates;
    for (int i = 0; i < tuning.startingPhase.intervalHeight; ++i)
        for (int j = 0; j < column; ++j) candidates.push_back({i, j});
    startingPhaseBallCoordinates.clear();
    int count = std::max(tuning.startingPhase.ballCount, 0);
    if (count > static_cast<int>(candidates.size())) {
        // More pickups than the prologue has cells: each cell gets one.
        DebugUtil::Warning("starting phase asks for " + std::to_string(count) + " pickups in " +
                           std::to_string(candidates.size()) + " cells: every cell gets one");
        count = static_cast<int>(candidates.size());
    }
    for (int n = 0; n < count; ++n) {
        const int index = random.Index(static_cast<int>(candidates.size()));
        startingPhaseBallCoordinates.insert(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }
}

bool CourseGenerator::PlaceBlock(CourseLine& out, int j, bool capped, bool edge, const SpawnTuning& tuning,
                                 CourseRandom& random, const CourseMoment& now) const {
    int lo = tuning.minBlockValue, hi = tuning.maxBlockValue;
    int cap = std::numeric_limits<int>::max();
    if (capped) {
        const float factor = edge ? tuning.minFirstAndLastBlockLineValueFactor : tuning.minBarrageBlockValueFactor;
        cap = static_cast<int>(factor * static_cast<float>(now.ballCount));
        lo = std::min(lo, cap);
        hi = std::min(hi, cap);
    }
    if (hi < 1) return false;
    CourseItem block;
    block.kind = CourseItemKind::Block;
    block.column = j;
    block.value = random.Between(lo, hi);
    // A trigger block is drawn at the trigger value. Each no-limit period raises that by 5 (up to
    // 50), past the top of the values a tuning may draw from; then it is drawn at that top, as
    // long as the top reaches the first trigger value, and is worth the trigger value. So the
    // mode comes again, each time dearer; a tuning whose values stay below the first trigger
    // value makes none, and a capped cell is made no dearer than its cap.
    const int mark = std::min(std::max(tuning.maxBlockValue, kFirstTriggerValue), now.noLimitModeScore);
    if (block.value == mark && (mark == now.noLimitModeScore || now.noLimitModeScore <= cap)) {
        if (!now.noLimitMode) {
            block.trigger = true;
            block.value = now.noLimitModeScore;
        } else {
            block.value += random.Between(-2, 2);
        }
    }
    out.items.push_back(block);
    return true;
}

void CourseGenerator::PlacePickup(CourseLine& out, int j, const SpawnTuning& tuning, CourseRandom& random) {
    CourseItem pickup;
    pickup.kind = CourseItemKind::Pickup;
    pickup.column = j;
    pickup.value = random.Between(tuning.minBallValue, tuning.maxBallValue);
    out.items.push_back(pickup);
}

CourseLine CourseGenerator::FillLine(const SpawnTuning& tuning, CourseRandom& random, const CourseMoment& now) {
    CourseLine out;
    out.line = currentLine;

    // 1. The kind of line.
    --lineRemainingBeforeNextBlockLine;
    out.blockLine = lineRemainingBeforeNextBlockLine <= 0;
    if (out.blockLine) {
        SelectNextIntervalHeight(tuning, random);
        --blockLineRemainingBeforeNextBarrage;
        if (blockLineRemainingBeforeNextBarrage <= 0) {
            out.barrage = true;
            SelectNextBarrage(tuning, random);
        }
    }
    const bool ordinary = out.blockLine && !out.barrage;

    // 2. An ordinary line's blocks, never side by side (drawn in the second phase too).
    std::vector<bool> blocks(static_cast<size_t>(std::max(column, 0)), false);
    if (ordinary) {
        const int k = random.Between(tuning.blockLineCountMin, tuning.blockLineCountMax);
        std::vector<int> candidates;
        for (int c = 0; c < column; ++c) candidates.push_back(c);
        for (int n = 0; n < k && !candidates.empty(); ++n) {
            const int c = candidates[static_cast<size_t>(random.Index(static_cast<int>(candidates.size())))];
            blocks[static_cast<size_t>(c)] = true;
            std::erase_if(candidates, [c](int x) { return x >= c - 1 && x <= c + 1; });
        }
    }

    // 3. A barrage's weak column; the edge lines next to a barrage.
    const int weak = out.barrage ? random.Between(0, column - 1) : -1;
    out.edge = ordinary && (blockLineRemainingBeforeNextBarrage == 1 ||
                            blockLineRemainingBeforeNextBarrage == currentBlockLineCountBetweenBarrage);

    // 4. The cells, then the walls of a block line once the prologue is over.
    for (int j = 0; j < column; ++j) {
        if (out.barrage) {
            PlaceBlock(out, j, j == weak || startingPhase, false, tuning, random, now);
        } else if (!out.blockLine) {
            if (startingPhase) {
                if (startingPhaseBallCoordinates.count({currentLine, j})) PlacePickup(out, j, tuning, random);
            } else if (!secondPhase) {
                if (random.Fraction() <= tuning.intervalBallProbability) PlacePickup(out, j, tuning, random);
            }
        } else if (!secondPhase) {
            if (blocks[static_cast<size_t>(j)]) PlaceBlock(out, j, out.edge, out.edge, tuning, random, now);
            else if (random.Fraction() <= tuning.intervalBallProbability) PlacePickup(out, j, tuning, random);
        }
        if (out.blockLine && !startingPhase && !secondPhase && j < column - 1 &&
            random.Fraction() <= tuning.barProbability) {
            CourseItem wall;
            wall.kind = CourseItemKind::Wall;
            wall.column = j;
            wall.wallLines = currentIntervalHeight;
            out.items.push_back(wall);
        }
    }

    // 5. The phases move on.
    if (startingPhase && out.barrage) {
        startingPhase = false;
        secondPhase = true;
        SelectNextIntervalHeight(tuning.secondPhase.intervalHeight);
    } else if (!startingPhase && out.blockLine) {
        secondPhase = false;
    }
    ++currentLine;
    return out;
}

}  // namespace MiniGames::Snake2
