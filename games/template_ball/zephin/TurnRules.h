#pragma once
// The ball-and-bricks game's rules that need no scene: what each column of a new line gets, the
// number a new brick shows, and how the number range grows with the turns.
#include <vector>

#include "games/template_ball/utils/RandomSource.h"

namespace Brevan::Zephin {

enum class LineSlot { Empty, Brick, AddBall };

// Weights of a column's three outcomes and the chance that a pickup slot really gets a pickup.
struct LineOdds {
    float brick = 0.3f, powerUp = 0.1f, empty = 0.2f;
    float addBall = 0.75f;
};

// One column: r in [0, sum of the weights] picks brick, pickup slot or nothing; a pickup slot
// holds an extra-ball pickup when a second draw in [0, 1] is below `addBall`.
LineSlot DrawSlot(const LineOdds& odds, ::Brevan::Utils::RandomSource& random);
std::vector<LineSlot> DrawLine(int columns, const LineOdds& odds, ::Brevan::Utils::RandomSource& random);

// A whole number from min to max, both included (min when max is below it).
int DrawCount(int min, int max, ::Brevan::Utils::RandomSource& random);

// The rises of the number range after turn n's line is made: every `minPeriod` turns the lowest
// number rises by `minRise`, every `maxPeriod` turns the highest by `maxRise`. A period of 0 or
// less never rises.
struct CountRise {
    int minPeriod = 4, minRise = 1, maxPeriod = 1, maxRise = 2;
    void Apply(int nTurn, int& currentMin, int& currentMax) const;
};

}  // namespace Brevan::Zephin
