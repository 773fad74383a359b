#pragma once
// The earlier, simpler version of the ball-and-shapes game, kept playable in its own scene
// "BallQuibEarlier" (no hall item opens it): no game over, best score, revive, HUD or analytics;
// balls are launched by a single push that grows with the aim distance and bounce off with a fixed
// impulse; rows hold one to six shapes whose numbers share a budget that grows with the steps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/ball_shapes/RowSlot.h"
#include "games/ball_shapes/Shape.h"
#include "games/ball_shapes/States.h"

namespace engine {
class Registry;
class Collider2D;
class Rigidbody2D;
namespace render {
class Renderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

// The earlier wobble: as the later one with a stronger push.
class Spring : public MiniGamesBall::Spring {
public:
    Spring() { force = 0.12f; }
};

namespace Quib {

using MiniGamesBall::ShapeType;

class ObjectPoolManager;
class SpwanManager;
class SpwanPoint;

struct PoolInfo {
    std::string poolName;
    std::string templatePath;
    int poolSize = 0;
    bool fixedSize = false;
};

struct State {
    static constexpr const char* Guide = "guide";
    static constexpr const char* Input = "input";
    static constexpr const char* Runing = "runing";
};

// A last-in first-out pool that makes a new copy (with a warning) when it runs dry.
class ObjectStackPool {
public:
    int maxSize = 0;
    int poolSize = 0;
    std::string poolName;
    engine::Handle<engine::Transform> poolRoot;
    std::string templatePath;
    std::vector<engine::Handle<engine::GameObject>> availableObjStack;

    ObjectStackPool(std::string name, std::string path, int size, int max, engine::Transform* root);
    engine::GameObject* NextAvailableObject();
    // An object already waiting is not pushed a second time.
    void ReturnObjectToPool(const std::string& name, engine::GameObject* obj);
    int Count() const { return static_cast<int>(availableObjStack.size()); }

private:
    engine::GameObject* MakeCopy();
};

// A plain stack with optional actions on get and release (no user in the game).
template <class T>
class ObjectPool {
public:
    std::function<void(T&)> onGet, onRelease;
    int countAll = 0;
    int countInactive() const { return static_cast<int>(stack_.size()); }
    int countActive() const { return countAll - countInactive(); }
    // An empty stack gives a default value (and an error) instead of failing.
    T Get();
    // An element already on top is reported and not pushed again.
    void Release(T element);

private:
    std::vector<T> stack_;
};

class ObjectPoolManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_PoolRootObject;
    std::map<std::string, engine::Handle<engine::GameObject>> m_ObjectPools;  // never filled
    ObjectStackPool* CreatePool(const std::string& name, int size, int maxSize, const std::string& templatePath);
    ObjectStackPool* GetPool(const std::string& name);
    engine::GameObject* Get(const std::string& name);
    void Release(const std::string& name, engine::GameObject* obj);

private:
    engine::Transform* Root();
    std::map<std::string, std::unique_ptr<ObjectStackPool>> pools_;
};

class QuibGameManager : public engine::Component {
public:
    static QuibGameManager* Instance() { return instance_.get(); }

    int32_t _sources = 0;
    engine::Handle<engine::render::TextRenderer> sourceText;
    int32_t _balls = 1;
    engine::Handle<engine::render::TextRenderer> ballText;
    int32_t needCreateBalls = 0;
    int32_t needReleaseBalls = 0;

    int32_t Sources() const { return _sources; }
    void SetSources(int32_t v);
    int32_t Balls() const { return _balls; }
    int32_t CreateBalls() const { return needCreateBalls; }
    void SetCreateBalls(int32_t v);
    void AddSources() { SetSources(_sources + 1); }
    void AddBall();
    void ReleaseBall() { --needReleaseBalls; }
    bool IsReleaseAllBall() const { return needReleaseBalls <= 0; }
    void InitCreateBalls();
    ObjectPoolManager* GetObjectPoolManager();
    Quib::SpwanManager* GetSpwanManager();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<QuibGameManager> instance_;
    engine::Handle<ObjectPoolManager> _objectPoolManager;
    engine::Handle<Quib::SpwanManager> _spwanManager;
};

class Ball_Quib : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> rg;
    float StacicForce = 1;
    float BounceForce = 2;
    bool isCollision = false;
    engine::Handle<engine::render::Renderer> spriteRenderer;
    // The last contact handled: the other collider and the physics step it came in.
    struct Record {
        const engine::Collider2D* other = nullptr;
        int64_t step = -1;
        bool operator==(const Record&) const = default;
    } previousCollision;

    static constexpr float kClimbSpeed = 20;  // up a side channel
    static constexpr float kPushSideways = 2;  // a ball at rest is pushed up and this much towards the middle

    void SetDir(const engine::Vec3& position, engine::Vec2 dir);
    bool released() const { return released_; }
    bool climbing() const { return climbing_; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool released_ = false;
    float lastCheckTime_ = 0;  // the push for a ball at rest
    engine::Vec3 lastCheckPos_{0, 0, 0};
    bool climbing_ = false;  // in a side channel, on the way up to the collector
    float backSpeedX_ = 0;
    int64_t steps_ = 0;
};

class Shape : public engine::Component {
public:
    ShapeType Type = ShapeType::Circular;
    engine::Vec2 Rect{0, 0};
    engine::Handle<engine::render::TextRenderer> Text;
    float R = 0;
    float ClampAngle = 10;
    int32_t Scores = 0;
    bool NeedRotation = true;
    engine::Handle<SpwanPoint> row;  // the row that holds it, so that leaving empties its place

    virtual void SetPositon(const engine::Vec3& position);
    virtual void RandomRotation();
    virtual void SetScores(int32_t n);
    virtual void EndMove() {}

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

protected:
    void Leave();
    // The kinds set only their type here (the radius comes from the picture).
    void SetKind(ShapeType t) { Type = t; }
    // A cross hit: it scores, goes back to the pool "Cross" once, and splits the ball that hit it
    // (that one along `dir`, a new one from the pool mirrored), adding one ball to the stock.
    void HitAsCross(const engine::Collision2D& c, engine::Vec2 dir);
};

using CircularShape = MiniGamesBall::ShapeKinds<Shape, ::Spring>::Circular;
using SquareShape = MiniGamesBall::ShapeKinds<Shape, ::Spring>::Square;
using TriangleShape = MiniGamesBall::ShapeKinds<Shape, ::Spring>::Triangle;
using CrossShape = MiniGamesBall::ShapeKinds<Shape, ::Spring>::Cross;

class SpwanPoint : public MiniGamesBall::ShapeRow<Shape> {
public:
    void Spwan(const std::vector<ShapeType>& types, SpwanManager& manager);
    void Release();
    void Forget(Shape* s);
};

class SpwanManager : public MiniGamesBall::RowClimb<SpwanPoint> {
public:
    engine::Vec3 tempPos{0, 0, 0};  // the container's position when a step begins
    engine::Handle<ObjectPoolManager> objectPoolManager;
    bool previousHaveCross = false;

    void SpwanShapes(int32_t index);
    std::vector<ShapeType> SpwanTypes(bool& isHaveCross);
    void MoveNext(std::function<void()> callback);

    void Awake() override;
    void Update() override;
};

// ---- the turn: the states of the current version's turn, with their base
using MiniGamesBall::BaseState;

class GuideState;
class InputState;
class BallMoveState;
class CreateShapeState;

class InitState : public BaseState {
public:
    void Start() override;

private:
    engine::Routine Run();
};

class GuideState : public BaseState {
public:
    engine::Handle<engine::GameObject> guide;
    void Enter() override;
    void Exit() override;
    void Update() override;
};

class InputState : public BaseState {
public:
    engine::Vec3 dir{0, -1, 0};
    engine::Handle<engine::GameObject> launch;
    engine::Handle<engine::GameObject> ball;  // not used
    float ClampAngleA = 100;
    float ClampAngleB = 270;
    engine::Handle<SpwanManager> spwanManager;
    bool isOnShoot = false;

    static constexpr float kVolleyInterval = 0.4f;

    void Aim(const engine::Vec3& worldPoint);
    void Fire();
    void Enter() override;
    void Update() override;

private:
    engine::Routine Volley();
};

class BallMoveState : public BaseState {
public:
    void Update() override;
};

class CreateShapeState : public BaseState {
public:
    void Enter() override;
};

// The scene "BallQuibEarlier" and its templates "Quib/ball", "Quib/Circular", "Quib/Square",
// "Quib/Triangle", "Quib/Cross".
void RegisterScene(engine::Registry& r);

}  // namespace Quib
