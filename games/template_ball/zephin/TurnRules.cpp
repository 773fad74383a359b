/*
 * Draws the contents of new lines and the brick numbers from a passed-in random source, and raises
 * the number range as turns go by.
 */
#include "games/template_ball/zephin/TurnRules.h"

namespace Brevan::Zephin {

LineSlot DrawSlot(const LineOdds& odds, ::Brevan::Utils::RandomSource& random) {
    const float r = random.Range(0.0f, odds.brick + odds.powerUp + odds.empty);
    // Weights need not sum to 1: with 0.3, 0.1 and 0.2, r below 0.3 is a brick, below 0.4 a pickup
    // slot.
    if (r < odds.brick) return LineSlot::Brick;
    if (r < odds.brick + odds.powerUp) return random.value() < odds.addBall ? LineSlot::AddBall : LineSlot::Empty;
    return LineSlot::Empty;
}

std::vector<LineSlot> DrawLine(int columns, const LineOdds& odds, ::Brevan::Utils::RandomSource& random) {
    std::vector<LineSlot> line;
    for (int x = 0; x < columns; ++x) line.push_back(DrawSlot(odds, random));
    return line;
}

int DrawCount(int min, int max, ::Brevan::Utils::RandomSource& random) {
    // The integer upper bound is exclusive, hence max + 1.
    return max < min ? min : random.Range(min, max + 1);
}

void CountRise::Apply(int nTurn, int& currentMin, int& currentMax) const {
    // A period of 4 raises on turns 4, 8, 12; zero turns the rise off.
    if (minPeriod > 0 && nTurn % minPeriod == 0) currentMin += minRise;
    if (maxPeriod > 0 && nTurn % maxPeriod == 0) currentMax += maxRise;
}

}  // namespace Brevan::Zephin
