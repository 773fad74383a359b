#pragma once
// What a row slot of the shapes' field is in both versions of the ball game: its place in the
// climbing stack (slot 0 is the hidden one being filled, wrapping back to the bottom), and where
// the shapes of a new row stand across it.
//
//   class SpawnPoint : public RowSlot { ... };
//   slot->MoveNext(rows, startPosition);          // one step up; the top one wraps to 0
//   RowPlacement across(RowSlot::kRowWidth, n);
//   for (int i = 0; i < n; ++i) x[i] = across.Next(i, radius[i]);
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace MiniGamesBall {

class RowSlot : public engine::Component {
public:
    int32_t index = 0;

    static constexpr float kRowWidth = 5.45f;

    int32_t Index() const { return index; }
    // Switches the slot off at 0 and on otherwise (a slot that leaves 0 shows again); the object
    // takes the index as its name.
    void SetIndex(int32_t i);
    // One step up the stack; past the top the slot goes back to `originalPos` as slot 0.
    void MoveNext(int32_t maxCount, const engine::Vec3& originalPos);
    void SetPosition(const engine::Vec3& position);
};

// A slot with the shapes of its row (`ShapeT`, either version's), in order across it.
template <class ShapeT>
class ShapeRow : public RowSlot {
public:
    std::vector<engine::Handle<ShapeT>> Shapes;
    float intervalX = 0.02f;  // not used

    // The rows' step has ended: each shape of the row settles (a wobbling one comes to rest).
    void EndMove() {
        for (auto& h : Shapes)
            if (ShapeT* s = h.get()) s->EndMove();
    }
};

// What both versions' row managers keep of the rows' climb: the step (its height, its time, the
// timer and whether one runs), the callback for its end, the container that climbs, where it
// starts and where this step takes it, the steps so far, the slots (`PointT`) and how many.
template <class PointT>
class RowClimb : public engine::Component {
public:
    float moveDistanceY = 1;
    float moveTime = 0.5f;
    float moveTimer = 0;
    bool isMoving = false;
    std::function<void()> onMoveNextFinished;
    engine::Handle<engine::GameObject> containerObject;
    engine::Vec3 startPosition{0, 0, 0};
    engine::Vec3 targetPos{0, 0, 0};
    int32_t moveCount = 0;
    std::vector<engine::Handle<PointT>> Spwans;
    int32_t Rows = 10;

protected:
    // The step's end: the callback runs once and is forgotten, then every row settles.
    void StepEnded() {
        isMoving = false;
        moveTimer = 0;
        std::function<void()> done = std::move(onMoveNextFinished);
        onMoveNextFinished = nullptr;
        if (done) done();
        for (auto& h : Spwans)
            if (PointT* sp = h.get()) sp->EndMove();
    }
};

// The row split into `count` equal parts: each shape at a random x inside its own part, clear of
// the shape before it as far as the row's length allows, and never past the row's right end (x
// from the row's left end; radii in the same units).
class RowPlacement {
public:
    RowPlacement(float rowWidth, int count);
    // The x of shape `i` (in order) of radius `radius`, drawn from the shared random source.
    float Next(int i, float radius);

private:
    float width_;
    float part_;
    float edge_ = 0.05f;
};

}  // namespace MiniGamesBall
