#pragma once
// A snake's trail: the points its head left behind, newest first, with the snake's own free list
// of points so a moving snake allocates no points once its trail has its working size.
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace Brevan::Kesmiro {

struct Point {
    Point* nextPoint = nullptr;  // the next older point
    engine::Vec3 position{0, 0, 0};
};

class PathGorvish {
public:
    PathGorvish() = default;
    PathGorvish(const PathGorvish&) = delete;
    PathGorvish& operator=(const PathGorvish&) = delete;

    // Adds a point unless the newest one is closer than minPointDistance.
    void addPointToHead(engine::Vec3 pos);
    Point* getPathPoint();
    // Frees every point older than `toDelete` and cuts the chain after it.
    void deletePoint(Point* toDelete);
    void deletePathPoint(Point* p);

    int Count() const;
    int FreeCount() const;
    // The blocks of points, to hand to a new trail (a snake made in a dead one's place): this trail
    // is left empty.
    std::vector<std::unique_ptr<Point[]>> TakeStorage();
    // Takes blocks of another trail: every point in them becomes free.
    void GiveStorage(std::vector<std::unique_ptr<Point[]>> blocks);

    Point* head = nullptr;
    float minPointDistance = 0.6f;
    Point poolPoint;  // sentinel: its chain is the free list
    Point* tempPoint = nullptr;

private:
    // Points are made in blocks that the trail owns, so that a trail's points lie together in
    // memory (walking the trail each step touches few cache lines) and are made a block at a time.
    static constexpr size_t kBlock = 32;
    std::vector<std::unique_ptr<Point[]>> blocks_;
    size_t used_ = kBlock;  // points handed out of the last block
};

}  // namespace Brevan::Kesmiro
