#pragma once
// A snake's trail: the points its head left behind, newest first, with the snake's own free list
// of points so a moving snake allocates no points once its trail has its working size.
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
    ~PathGorvish();

    // Adds a point unless the newest one is closer than minPointDistance.
    void addPointToHead(engine::Vec3 pos);
    Point* getPathPoint();
    // Frees every point older than `toDelete` and cuts the chain after it.
    void deletePoint(Point* toDelete);
    void deletePathPoint(Point* p);

    int Count() const;
    int FreeCount() const;

    Point* head = nullptr;
    float minPointDistance = 0.6f;
    Point poolPoint;  // sentinel: its chain is the free list
    Point* tempPoint = nullptr;
};

}  // namespace Brevan::Kesmiro
