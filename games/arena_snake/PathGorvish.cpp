#include "games/arena_snake/PathGorvish.h"

#include "games/arena_snake/ArenaMath.h"

namespace Brevan::Kesmiro {

namespace {
constexpr size_t kFirstRoom = 32;
}  // namespace

void PathGorvish::addPointToHead(engine::Vec3 pos) {
    if (count_ > 0 && SqrDistance2(at(0), pos) < minPointDistance * minPointDistance) return;
    if (static_cast<size_t>(count_) == ring_.size()) Grow();
    first_ = (first_ - 1) & mask_;
    ring_[first_] = {pos.x, pos.y};
    ++count_;
}

void PathGorvish::Grow() {
    const size_t room = ring_.empty() ? kFirstRoom : ring_.size() * 2;
    std::pmr::vector<engine::Vec2> next(room, ring_.get_allocator());
    for (int i = 0; i < count_; ++i) next[static_cast<size_t>(i)] = ring_[(first_ + static_cast<size_t>(i)) & mask_];
    ring_ = std::move(next);
    first_ = 0;
    mask_ = room - 1;
}

std::pmr::vector<engine::Vec2> PathGorvish::TakeStorage() {
    first_ = mask_ = 0;
    count_ = 0;
    return std::move(ring_);
}

void PathGorvish::GiveStorage(std::pmr::vector<engine::Vec2> room) {
    // Only a ring of a power of two can be indexed by its mask; other room is left to be made anew.
    const size_t n = room.size();
    if (n == 0 || (n & (n - 1)) != 0 || n <= ring_.size()) return;
    ring_ = std::move(room);
    first_ = 0;
    mask_ = n - 1;
    count_ = 0;
}

}  // namespace Brevan::Kesmiro
