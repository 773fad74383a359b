#pragma once
// The snakes' heads by square of the field, for the bots' search of the nearest other head: what a
// walk of the whole list finds, from the snakes near the point only, so a decision costs the same
// with 20 bots or 2,000.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro {

class Player;

class HeadIndex {
public:
    // Places the heads of `players` (a field of `field` units a side) as they are now, for a step
    // pass of `dt` seconds: until Clear, the heads move by at most one step each and the list does
    // not change.
    void Place(const std::vector<std::unique_ptr<Player>>& players, float field, float dt);
    void Clear() { placed_ = false; }
    bool placed() const { return placed_; }

    // Of the snakes other than `self`, the one whose head lies nearest to `at`, strictly closer
    // than `range`, the first in list order of equal distances; null when none is. Without Place,
    // a walk of the whole list.
    const Player* Nearest(const std::vector<std::unique_ptr<Player>>& players, const Player& self, engine::Vec2 at,
                          float range) const;

private:
    int Square(float v) const;  // of a coordinate, clamped to the field
    static constexpr float kSquare = 12;  // a little more than the bots' look-out of 10
    int cols_ = 0;
    float reach_ = 0;  // how far a head can move in the step pass
    bool placed_ = false;
    // The list places of the snakes whose head lies in square k: list_[start_[k] .. start_[k + 1]),
    // in list order.
    std::vector<uint32_t> start_, list_, square_;
};

}  // namespace Brevan::Kesmiro
