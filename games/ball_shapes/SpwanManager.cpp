/*
 * Runs the climbing field of shapes: a ring of row slots inside one container that rises a step at
 * a time. Each step renumbers the slots, wraps the top one to the bottom, fills it while hidden
 * and then moves the container, by tween or at once. When the container arrives, the caller's
 * callback runs and the rows settle. Slots borrow their shapes from the game manager's pool and
 * hand them back when they are refilled or released.
 */
#include "games/ball_shapes/SpwanManager.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"

namespace MiniGamesBall {

// ---------------------------------------------------------------- SpawnPoint

void SpawnPoint::Spwan(const std::vector<ShapeType>& types, SpwanManager& manager) {
    // A slot that wraps round still holds whatever its old row kept: those go back first.
    Release();
    GameMgrBall* gm = GameMgrBall::Instance();
    PoolMgr* pool = gm ? gm->ObjectPoolManager.get() : nullptr;
    if (!pool) return;
    const int n = static_cast<int>(types.size());
    Shapes.clear();
    Shapes.reserve(static_cast<size_t>(n));
    RowPlacement across(kRowWidth, n);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = pool->Get(PoolName(types[static_cast<size_t>(i)]));
        Shape* shape = go ? go->GetComponent<Shape>() : nullptr;
        // A failed fetch leaves a gap: the later shapes still get the part of the row that belongs
        // to their own i.
        if (!shape) continue;
        go->transform()->SetParent(transform(), true);
        Shapes.emplace_back(shape);
        // Colours go in before the number, because SetScores picks the tint from them.
        shape->SetColors(gm->cellColors, gm->colorStep);
        shape->SetSpawnPoint(this);
        // The integer range leaves out its upper bound, so the + 1 lets the maximum itself come
        // up. A cross ignores the number.
        shape->SetScores(engine::Random::Range(manager.currentMinCellCount, manager.currentMaxCellCount + 1));
        // With five shapes each part is 5.45 / 5 = 1.09 wide, so a first circle of radius 0.462
        // lands between 0.512 and 0.628.
        go->transform()->setLocalPosition({across.Next(i, shape->R), 0, 0});
        // Sets the position it already has; the call is made for the random tilt that comes with
        // it.
        shape->SetPositon(go->transform()->position());
    }
}

void SpawnPoint::Release() {
    GameMgrBall* gm = GameMgrBall::Instance();
    PoolMgr* pool = gm ? gm->ObjectPoolManager.get() : nullptr;
    for (auto& h : Shapes) {
        Shape* s = h.get();
        if (!s) continue;
        // The link is cut first, so a shape lying in the pool no longer points to this slot.
        s->SetSpawnPoint(nullptr);
        if (pool) pool->ReturnItem(PoolName(s->Type), s->gameObject());
    }
    Shapes.clear();
}

void SpawnPoint::RemoveShape(Shape* shape) {
    auto it = std::find_if(Shapes.begin(), Shapes.end(), [shape](const auto& h) { return h.get() == shape; });
    if (it != Shapes.end()) Shapes.erase(it);
}

// ---------------------------------------------------------------- SpwanManager
void SpwanManager::Awake() {
    if (engine::Transform* c = transform()->Find("container")) {
        containerObject = c->gameObject();
        startPosition = c->position();
    } else {
        DebugUtil::Error("SpwanManager has no container", true);
    }
}

void SpwanManager::Start() {
    // The container has to be back at its start before the slots get their world positions, or
    // moving it afterwards would carry them along.
    InitParam();
    InitContainer();
}

void SpwanManager::OnDestroy() {
    // The tween's completion handler holds this object, so it must not outlive it.
    if (move_) move_.Kill();
}

void SpwanManager::InitParam() {
    moveCount = 0;
    if (move_) move_.Kill();
    isMoving = false;
    moveTimer = 0;
    if (containerObject) containerObject->transform()->setPosition(startPosition);
    currentMinCellCount = startMinCellCount;
    currentMaxCellCount = startMaxCellCount;
}

void SpwanManager::InitContainer() {
    if (Spwans.empty() && containerObject)
        for (auto* sp : containerObject->GetComponentsInChildren<SpawnPoint>(true)) Spwans.emplace_back(sp);
    for (size_t i = 0; i < Spwans.size(); ++i) {
        SpawnPoint* sp = Spwans[i].get();
        if (!sp) continue;
        sp->SetPosition(startPosition + engine::Vec3(0, moveDistanceY * static_cast<float>(i), 0));
        sp->SetIndex(static_cast<int32_t>(i));
    }
}

void SpwanManager::InitSpwan() {
    moveCount = 0;
    SpwanShapes(0);
    SpwanShapes(1);
    SpwanShapes(2);
}

void SpwanManager::SpwanShapes(int32_t index) {
    for (auto& h : Spwans) {
        SpawnPoint* sp = h.get();
        if (!sp || sp->Index() != index) continue;
        bool cross = false;
        sp->Spwan(SpwanTypes(cross), *this);
        return;
    }
}

// Draws two to six kinds. The first draw gives 30% cross, 30% circle, 20% square and 20% triangle;
// after a cross the lower bound becomes 31, so a row has at most one.
std::vector<ShapeType> SpwanManager::SpwanTypes(bool& isHaveCross) {
    isHaveCross = false;
    const int n = engine::Random::Range(2, 7);
    int low = 1;
    std::vector<ShapeType> types;
    types.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int b = engine::Random::Range(low, 101);
        if (b <= 30) {
            types.push_back(ShapeType::Cross);
            isHaveCross = true;
            low = 31;
        } else if (b <= 60) {
            types.push_back(ShapeType::Circular);
        } else if (b <= 80) {
            types.push_back(ShapeType::Square);
        } else {
            types.push_back(ShapeType::Triangle);
        }
    }
    return types;
}

void SpwanManager::MoveNext(std::function<void()> callback, bool isImmediately) {
    isMoving = true;
    onMoveNextFinished = std::move(callback);
    moveTimer = 0;
    ++moveCount;
    // Measured from the start and the step count, not from where the container is now, so a step
    // cut short is made up by the next.
    targetPos = startPosition + engine::Vec3(0, moveDistanceY * static_cast<float>(moveCount), 0);
    // The wrapped slot is set one step too low because the container has yet to rise. With a step
    // of 1 it goes to start - 1, and the climb brings it to start, the place of slot 0.
    const engine::Vec3 below = startPosition - engine::Vec3(0, moveDistanceY, 0);
    for (auto& h : Spwans)
        if (SpawnPoint* sp = h.get()) sp->MoveNext(Rows, below);
    // Filled only after the renumbering, when index 0 belongs to the slot that has just wrapped.
    // Its row stays hidden until the next step makes it slot 1.
    SpwanShapes(0);
    if (isImmediately) {
        FinishMoving();
    } else if (containerObject) {
        if (move_) move_.Kill();
        move_ = engine::tween::MoveYTo(containerObject->transform(), targetPos.y, moveTime)
                    .SetLink(this)
                    .OnComplete([this] { FinishMoving(); });
    }
    // Comes after the new row was filled, so a raised range first shows in the row of the next
    // step.
    UpgradeDifficulty();
}

void SpwanManager::FinishMoving() {
    // The exact position is set before the step ends, since the springs then record where they
    // stand as their rest.
    if (containerObject) containerObject->transform()->setPosition(targetPos);
    StepEnded();
}

void SpwanManager::UpgradeDifficulty() {
    // With a turn count of 5 the minimum rises on steps 5, 10, 15 and so on. Zero or less switches
    // the rise off and avoids a remainder by zero.
    if (nTurnToUpgradeMinCellCount > 0 && moveCount % nTurnToUpgradeMinCellCount == 0)
        currentMinCellCount += upgradeMinCellCount;
    if (nTurnToUpgradeMaxCellCount > 0 && moveCount % nTurnToUpgradeMaxCellCount == 0)
        currentMaxCellCount += upgradeMaxCellCount;
}

void SpwanManager::ReStart() {
    InitParam();
    InitContainer();
    moveCount = 0;
    SpwanShapes(0);
    SpwanShapes(1);
    SpwanShapes(2);
    // The immediate step lifts the three filled rows to slots 1, 2 and 3, all showing, and fills a
    // fresh hidden slot 0.
    MoveNext(nullptr, true);
}

// A revive therefore also puts the number range back to its starting values.
void SpwanManager::Relive() { ReStart(); }

// Empties the rows but leaves the slots' places and indices as they are.
void SpwanManager::ReleaseSpawnPoint() {
    for (auto& h : Spwans)
        if (SpawnPoint* sp = h.get()) sp->Release();
}

}  // namespace MiniGamesBall
