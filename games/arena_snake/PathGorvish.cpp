#include "games/arena_snake/PathGorvish.h"

#include "games/arena_snake/ArenaMath.h"

namespace Brevan::Kesmiro {

PathGorvish::~PathGorvish() {
    for (Point* p = head; p;) {
        Point* n = p->nextPoint;
        delete p;
        p = n;
    }
    for (Point* p = poolPoint.nextPoint; p;) {
        Point* n = p->nextPoint;
        delete p;
        p = n;
    }
}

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
    return new Point();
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
