#include "games/arena_snake/HeadIndex.h"

#include <algorithm>
#include <cmath>

#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/Player.h"

namespace Brevan::Kesmiro {

int HeadIndex::Square(float v) const {
    const float q = v / kSquare;
    return q >= 0 ? std::min(static_cast<int>(std::min(q, 1e6f)), cols_ - 1) : 0;  // NaN: the first
}

void HeadIndex::Place(const std::vector<std::unique_ptr<Player>>& players, float field, float dt) {
    cols_ = std::max(1, static_cast<int>(field / kSquare) + 1);
    const size_t squares = static_cast<size_t>(cols_) * static_cast<size_t>(cols_);
    start_.assign(squares + 1, 0);
    square_.resize(players.size());
    list_.resize(players.size());
    float body = 1, speed = 35;  // a dash starts at 35 within the step
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& p = *players[i];
        const engine::Vec3& h = p.head().Position();
        const uint32_t k = static_cast<uint32_t>(Square(h.x) + cols_ * Square(h.y));
        square_[i] = k;
        ++start_[k + 1];
        body = std::max(body, p.bodySize);
        speed = std::max(speed, p.speedScale);
    }
    // A step moves a head along its heading by 5 dt plus 0.01 x its size x its speed, then clamps
    // it to the field, which moves it no farther; a little more for rounding.
    reach_ = 5 * std::fabs(dt) + 0.01f * body * speed + 0.01f;
    for (size_t k = 0; k < squares; ++k) start_[k + 1] += start_[k];
    for (size_t i = 0; i < players.size(); ++i) list_[start_[square_[i]]++] = static_cast<uint32_t>(i);
    for (size_t k = squares; k > 0; --k) start_[k] = start_[k - 1];  // each square's start again
    start_[0] = 0;
    placed_ = true;
}

const Player* HeadIndex::Nearest(const std::vector<std::unique_ptr<Player>>& players, const Player& self, engine::Vec2 at,
                                 float range) const {
    float best = range;
    size_t bestAt = SIZE_MAX;
    // The same distance as the walk measures; of equal ones the earliest in the list.
    auto consider = [&](size_t i) {
        const Player& other = *players[i];
        if (other.playerID == self.playerID) return;
        const float d = std::sqrt(SqrLength(XY(other.head().Position()) - at));
        if (d < best || (d == best && bestAt != SIZE_MAX && i < bestAt)) best = d, bestAt = i;
    };
    if (!placed_) {
        for (size_t i = 0; i < players.size(); ++i) consider(i);
    } else {
        // Every head now within `range` lay within `range` + `reach` when placed.
        const float r = range + reach_;
        const int x0 = Square(at.x - r), x1 = Square(at.x + r), y0 = Square(at.y - r), y1 = Square(at.y + r);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t k = static_cast<size_t>(x + cols_ * y);
                for (uint32_t n = start_[k]; n < start_[k + 1]; ++n) consider(list_[n]);
            }
    }
    return bestAt == SIZE_MAX ? nullptr : players[bestAt].get();
}

}  // namespace Brevan::Kesmiro
