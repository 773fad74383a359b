#pragma once
// The rows of shapes: ten slots under a container that rises one step after every volley. Slot 0
// is the row being prepared below the field; a slot that rises past the top wraps back to 0 and
// is filled again. The range of numbers grows with the steps.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"
#include "games/ball_shapes/RowSlot.h"
#include "games/ball_shapes/Shape.h"

namespace MiniGamesBall {

class PoolMgr;
class SpwanManager;

class SpawnPoint : public ShapeRow<Shape> {
public:
    void Spwan(const std::vector<ShapeType>& types, SpwanManager& manager);
    void Release();
    void RemoveShape(Shape* shape);
};

class SpwanManager : public RowClimb<SpawnPoint> {
public:
    int32_t nTurnToUpgradeMaxCellCount = 1;
    int32_t upgradeMaxCellCount = 2;
    int32_t nTurnToUpgradeMinCellCount = 4;
    int32_t upgradeMinCellCount = 1;
    int32_t currentMinCellCount = 1, currentMaxCellCount = 4;
    int32_t startMinCellCount = 1, startMaxCellCount = 4;

    void InitParam();
    void InitContainer();
    void InitSpwan();
    void SpwanShapes(int32_t index);
    std::vector<ShapeType> SpwanTypes(bool& isHaveCross);
    void MoveNext(std::function<void()> callback, bool isImmediately);
    void FinishMoving();
    void UpgradeDifficulty();
    void ReStart();
    void Relive();
    void ReleaseSpawnPoint();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::tween::Tween move_;
};

}  // namespace MiniGamesBall
