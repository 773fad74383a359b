/*
 * Adapts the engine's generator to the course's draws, guarding against empty ranges.
 */
#include "games/snake_blocks/CourseRandom.h"

#include "engine/runtime/Random.h"

namespace MiniGames::Snake2 {

// Range leaves out its upper end for whole numbers, so Between(1, 3) asks for Range(1, 4).
int EngineCourseRandom::Between(int a, int b) { return b < a ? a : engine::Random::Range(a, b + 1); }

float EngineCourseRandom::Fraction() { return engine::Random::value(); }

int EngineCourseRandom::Index(int n) { return n < 1 ? 0 : engine::Random::Range(0, n); }

EngineCourseRandom& EngineCourseRandom::Shared() {
    static EngineCourseRandom r;
    return r;
}

}  // namespace MiniGames::Snake2
