#pragma once
// A snake's trail: the points its head left behind, newest first, in a ring the snake owns, so a
// moving snake allocates no points once its trail has its working size.
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro {

class PathGorvish {
public:
    explicit PathGorvish(std::pmr::memory_resource* store = std::pmr::get_default_resource()) : ring_(store) {}
    PathGorvish(const PathGorvish&) = delete;
    PathGorvish& operator=(const PathGorvish&) = delete;

    // Adds a point unless the newest one is closer than minPointDistance. The trail lies on the
    // field's plane: a point keeps its x and y.
    void addPointToHead(engine::Vec3 pos);
    // Keeps the points from the newest to the one `age` steps older, dropping every older one.
    void deleteOlderThan(int age) {
        if (age >= 0 && age < count_) count_ = age + 1;
    }

    int Count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The point `age` steps older than the newest (0 is the newest); age < Count().
    engine::Vec3 at(int age) const {
        const engine::Vec2& p = ring_[(first_ + static_cast<size_t>(age)) & mask_];
        return {p.x, p.y, 0};
    }

    // The ring's room, to hand to a new trail (a snake made in a dead one's place): this trail is
    // left empty.
    std::pmr::vector<engine::Vec2> TakeStorage();
    // Takes another trail's room: the trail starts empty in it.
    void GiveStorage(std::pmr::vector<engine::Vec2> room);

    float minPointDistance = 0.6f;

private:
    void Grow();

    // The trail lies in a ring whose size is a power of two: the newest point at first_, older
    // ones after it, so walking the trail reads the points in order.
    std::pmr::vector<engine::Vec2> ring_;
    size_t first_ = 0;
    size_t mask_ = 0;
    int count_ = 0;
};

}  // namespace Brevan::Kesmiro
