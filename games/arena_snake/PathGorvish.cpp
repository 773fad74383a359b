#include "games/arena_snake/PathGorvish.h"

#include "games/arena_snake/ArenaMath.h"

namespace Brevan::Kesmiro {

void PathGorvish::addPointToHead(engine::Vec3 pos) {
    if (head && SqrDistance2(head->position, pos) < minPointDistance * minPointDistance) return;
    tempPoint = getPathPoint();
    tempPoint->position = pos;
    tempPoint->nextPoint = head;
    head = tempPoint;
}

Point* PathGorvish::getPathPoint() {
    if (Point* p = poolPoint.nextPoint) {
        poolPoint.nextPoint = p->nextPoint;
        p->nextPoint = nullptr;
        return p;
    }
    if (used_ == kBlock) {
        blocks_.push_back(std::make_unique<Point[]>(kBlock));
        used_ = 0;
    }
    return &blocks_.back()[used_++];
}

void PathGorvish::deletePoint(Point* toDelete) {
    if (!toDelete) return;
    Point* p = toDelete->nextPoint;
    toDelete->nextPoint = nullptr;
    while (p) {
        Point* n = p->nextPoint;
        deletePathPoint(p);
        p = n;
    }
}

void PathGorvish::deletePathPoint(Point* p) {
    p->nextPoint = poolPoint.nextPoint;
    poolPoint.nextPoint = p;
}

std::vector<std::unique_ptr<Point[]>> PathGorvish::TakeStorage() {
    head = tempPoint = nullptr;
    poolPoint.nextPoint = nullptr;
    used_ = kBlock;
    return std::move(blocks_);
}

void PathGorvish::GiveStorage(std::vector<std::unique_ptr<Point[]>> blocks) {
    for (auto& b : blocks)
        for (size_t i = kBlock; i-- > 0;) {
            b[i] = Point{};
            deletePathPoint(&b[i]);
        }
    if (blocks_.empty()) blocks_ = std::move(blocks);
    else
        for (auto& b : blocks) blocks_.push_back(std::move(b));
}

int PathGorvish::Count() const {
    int n = 0;
    for (Point* p = head; p; p = p->nextPoint) ++n;
    return n;
}

int PathGorvish::FreeCount() const {
    int n = 0;
    for (Point* p = poolPoint.nextPoint; p; p = p->nextPoint) ++n;
    return n;
}

}  // namespace Brevan::Kesmiro
