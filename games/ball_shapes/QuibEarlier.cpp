/*
 * Runs a turn-based game in which volleys of balls wear down numbered shapes that climb row by
 * row. Build lays out the scene, then InitState fills the pools and the first rows and hands over
 * to the guide. From there the turn circles: InputState aims and launches, BallMoveState waits for
 * the balls, CreateShapeState steps the rows and opens input again. QuibGameManager holds the
 * counters that tie this together: balls still to launch and balls still to come home. Balls and
 * shapes are taken from named pools and go back to them, so their state has to be reset on reuse.
 */
#include "games/ball_shapes/QuibEarlier.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "core/kit/WorldLabel.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/BallScene.h"
#include "games/ball_shapes/SpwanManager.h"

namespace Quib {

namespace {
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// The last letter alone decides, so another trigger whose name ends in L or R would also send a
// ball climbing.
bool EndsWithSide(const std::string& s) { return !s.empty() && (s.back() == 'L' || s.back() == 'R'); }
// Null while no game manager is registered or it finds no pools, so callers have to check.
ObjectPoolManager* Pools() {
    QuibGameManager* gm = QuibGameManager::Instance();
    return gm ? gm->GetObjectPoolManager() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- pools
ObjectStackPool::ObjectStackPool(std::string name, std::string path, int size, int max, engine::Transform* root)
    : maxSize(max), poolSize(size), poolName(std::move(name)), poolRoot(root), templatePath(std::move(path)) {
    // Waiting copies are kept inactive; NextAvailableObject switches them on. A copy that cannot
    // be made is left out, so the pool may start with fewer than `size` objects.
    for (int i = 0; i < size; ++i)
        if (engine::GameObject* go = MakeCopy()) {
            go->SetActive(false);
            availableObjStack.emplace_back(go);
        }
}

engine::GameObject* ObjectStackPool::MakeCopy() { return engine::World::Get().Instantiate(templatePath, poolRoot.get()); }

engine::GameObject* ObjectStackPool::NextAvailableObject() {
    engine::GameObject* go = nullptr;
    // Handles whose object is gone read as null and are dropped on the way, until a live object
    // turns up or the stack is empty.
    while (!go && !availableObjStack.empty()) {
        go = availableObjStack.back().get();
        availableObjStack.pop_back();
    }
    if (!go) {
        DebugUtil::Warning("No object available & cannot grow pool: " + poolName);
        go = MakeCopy();
    }
    if (go) go->SetActive(true);
    return go;
}

void ObjectStackPool::ReturnObjectToPool(const std::string& name, engine::GameObject* obj) {
    if (name != poolName) {
        DebugUtil::Error("Trying to add object to incorrect pool " + poolName + " ");
        return;
    }
    if (!obj) return;
    // Two entries for one object would let two callers hold it at the same time. The search is
    // linear in the number of waiting objects.
    if (std::any_of(availableObjStack.begin(), availableObjStack.end(), [obj](const auto& h) { return h.get() == obj; }))
        return;
    obj->SetActive(false);
    availableObjStack.emplace_back(obj);
    if (poolRoot) obj->transform()->SetParent(poolRoot.get(), true);
}

template <class T>
T ObjectPool<T>::Get() {
    if (stack_.empty()) {
        DebugUtil::Error("ObjectPool: Get on an empty pool");
        return T{};
    }
    T e = std::move(stack_.back());
    stack_.pop_back();
    if (onGet) onGet(e);
    return e;
}

template <class T>
void ObjectPool<T>::Release(T element) {
    if (!stack_.empty() && stack_.back() == element) {
        DebugUtil::Error("Internal error. Trying to destroy object that is already released to pool.");
        return;
    }
    if (onRelease) onRelease(element);
    stack_.push_back(std::move(element));
}

// The member bodies are in this source file, so other files can link only against the element
// types instantiated here. A new type needs its own line.
template class ObjectPool<int>;
template class ObjectPool<engine::GameObject*>;

engine::Transform* ObjectPoolManager::Root() {
    // Made on first use, so pools can be created without any set-up call; the handle also lets a
    // destroyed root be replaced.
    if (!m_PoolRootObject) {
        engine::GameObject* root = engine::GameObject::Create("ObjectPool", transform());
        root->transform()->setLocalScale({1, 1, 1});
        root->transform()->setLocalPosition({0, 0, 0});
        m_PoolRootObject = root;
    }
    return m_PoolRootObject->transform();
}

ObjectStackPool* ObjectPoolManager::CreatePool(const std::string& name, int size, int maxSize,
                                               const std::string& templatePath) {
    auto pool = std::make_unique<ObjectStackPool>(name, templatePath, size, maxSize, Root());
    ObjectStackPool* raw = pool.get();
    // The map owns the pool and the returned pointer only borrows it. Creating a pool under a name
    // already in use deletes the earlier one, and pointers to that one become invalid.
    pools_[name] = std::move(pool);
    return raw;
}

ObjectStackPool* ObjectPoolManager::GetPool(const std::string& name) {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

engine::GameObject* ObjectPoolManager::Get(const std::string& name) {
    ObjectStackPool* pool = GetPool(name);
    if (!pool) {
        DebugUtil::Error("Invalid pool name specified: " + name);
        return nullptr;
    }
    engine::GameObject* go = pool->NextAvailableObject();
    if (!go) DebugUtil::Warning("No object available in pool. Consider setting fixedSize to false.: " + name);
    return go;
}

void ObjectPoolManager::Release(const std::string& name, engine::GameObject* obj) {
    ObjectStackPool* pool = GetPool(name);
    if (!pool) {
        DebugUtil::Warning("No pool available with name: " + name);
        return;
    }
    pool->ReturnObjectToPool(name, obj);
}

// ---------------------------------------------------------------- QuibGameManager
void QuibGameManager::Awake() {
    instance_ = this;
    if (engine::Transform* t = transform()->Find("ScorceText"))
        sourceText = t->gameObject()->GetComponent<engine::render::TextRenderer>();
    if (engine::GameObject* launch = engine::GameObject::Find("launch"))
        ballText = launch->GetComponentInChildren<engine::render::TextRenderer>(true);
    // Comes after the label lookup so that the label shows the zero from the start.
    SetSources(0);
    _balls = 1;
}

void QuibGameManager::OnDestroy() {
    // If another manager has registered itself in the meantime, its registration must survive the
    // end of this one.
    if (instance_.get() == this) instance_.reset();
}

void QuibGameManager::SetSources(int32_t v) {
    _sources = v;
    if (sourceText) sourceText->text = "得分:" + std::to_string(v);
}

void QuibGameManager::SetCreateBalls(int32_t v) {
    needCreateBalls = v;
    if (ballText) ballText->text = std::to_string(v);
}

// Raises both the stock for coming turns and the number of balls this turn has to wait for. With
// one ball, a turn starts with _balls = 1 and needReleaseBalls = 1; a cross hit makes both 2, so
// two balls must come home and the next volley launches two.
void QuibGameManager::AddBall() {
    ++_balls;
    ++needReleaseBalls;
}

void QuibGameManager::InitCreateBalls() {
    SetCreateBalls(_balls);
    needReleaseBalls = needCreateBalls;
}

ObjectPoolManager* QuibGameManager::GetObjectPoolManager() {
    // The result is kept, and looked up again only while the handle is empty. In the scene built
    // below the pools are not under this object, so the search by name is the one that finds them.
    if (!_objectPoolManager) _objectPoolManager = gameObject()->GetComponentInChildren<ObjectPoolManager>(true);
    if (!_objectPoolManager)
        if (engine::GameObject* go = engine::GameObject::Find("ObjectPoolManager"))
            _objectPoolManager = go->GetComponent<ObjectPoolManager>();
    return _objectPoolManager.get();
}

Quib::SpwanManager* QuibGameManager::GetSpwanManager() {
    if (!_spwanManager) _spwanManager = gameObject()->GetComponentInChildren<Quib::SpwanManager>(true);
    if (!_spwanManager)
        if (engine::GameObject* go = engine::GameObject::Find("SpwanManager"))
            _spwanManager = go->GetComponent<Quib::SpwanManager>();
    return _spwanManager.get();
}

// ---------------------------------------------------------------- Ball_Quib
void Ball_Quib::Awake() {
    rg = GetComponent<engine::Rigidbody2D>();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::render::Renderer>(true))
        if (r->gameObject()->name == "Sprite") spriteRenderer = r;
}

void Ball_Quib::OnEnable() {
    // Undoes the tint that the floor gave the ball on its previous trip, since pooled balls are
    // switched on again and not made anew.
    if (spriteRenderer) spriteRenderer->setColor(engine::Color::White());
}

// Starts a flight, for a fresh ball and for one that is split in mid-air alike. It clears what the
// last flight left behind, so a pooled ball can be counted by the collector again.
void Ball_Quib::SetDir(const engine::Vec3& position, engine::Vec2 dir) {
    released_ = false;
    climbing_ = false;
    backSpeedX_ = 0;
    // The empty record has step -1, which no counted step equals, so the first contact of the new
    // flight is handled.
    previousCollision = {};
    transform()->setPosition(position);
    lastCheckTime_ = engine::Time::time();
    lastCheckPos_ = position;
    if (engine::Rigidbody2D* body = rg.get()) {
        body->setPosition({position.x, position.y});
        body->setGravityScale(1);
        // The old speed is removed first so that the push alone sets the new one. `dir` is not
        // normalised: an aim twice as long pushes twice as hard.
        body->setVelocity({0, 0});
        body->AddForce(dir * StacicForce, engine::ForceMode2D::Force);
    }
}

void Ball_Quib::FixedUpdate() {
    // Gives contacts a step number, by which OnCollisionEnter2D tells a repeated report from a new
    // hit.
    ++steps_;
    engine::Rigidbody2D* body = rg.get();
    if (body && body->simulated()) {
        // Nothing else frees a ball at rest in a pocket (against a wall, every contact sends it
        // back in along its way): the later version's push, towards the middle, does.
        if (!climbing_ && !released_) MiniGamesBall::PushIfStuck(*body, lastCheckTime_, lastCheckPos_, kPushSideways);
    }
    // Rolling home along the floor, the ball keeps its speed.
    if (body && backSpeedX_ != 0 && body->gravityScale() != 0) {
        // Only x is overwritten, so the ball can still fall or hop. Without weight it is climbing
        // or already collected, and then its speed belongs to OnTriggerEnter2D.
        engine::Vec2 v = body->velocity();
        v.x = backSpeedX_;
        body->setVelocity(v);
    }
}

void Ball_Quib::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::Rigidbody2D* body = rg.get();
    if (!body) return;
    // On its way up a side channel the ball keeps going whatever it brushes: given back its
    // weight it fell to the channel's foot, inside the mouth it had already passed, and lay there.
    if (climbing_) {
        body->setGravityScale(0);
        body->setVelocity({0, kClimbSpeed});
        return;
    }
    // The same collider reported again within one step is one hit. Handling it twice would replace
    // the speed and push the ball a second time.
    const Record rec{c.collider, steps_};
    if (rec == previousCollision) return;
    const engine::Vec2 old = body->velocity();
    body->setGravityScale(1);
    body->setVelocity({0, 0});
    const float len = glm::length(old);
    // Keeps the direction of travel and replaces the speed. At a velocity of (3, -4) the length is
    // 5 and the impulse (1.2, -1.6); at the mass of 0.25 set in BuildBall that gives (4.8, -6.4),
    // a speed of 8. A ball with no speed gets no impulse, which also avoids dividing by zero.
    if (len > 0) body->AddForce(old / len * BounceForce, engine::ForceMode2D::Impulse);
    previousCollision = rec;
    if (c.gameObject && StartsWith(c.gameObject->name, "buttom")) {
        if (spriteRenderer) spriteRenderer->setColor(engine::Color::Rgb(0xFDE24A));
        // Sends the ball to the side it already lies on; exactly at x = 0 it goes right.
        // FixedUpdate then holds this speed until a side channel takes over.
        backSpeedX_ = transform()->position().x < 0 ? -4.0f : 4.0f;
        body->setVelocity({backSpeedX_, 0});
    }
}

void Ball_Quib::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::Rigidbody2D* body = rg.get();
    if (!other || !body) return;
    if (EndsWithSide(other->gameObject()->name)) {
        body->setGravityScale(0);
        body->setVelocity({0, kClimbSpeed});
        // Ends the roll along the floor, so that FixedUpdate has no sideways speed to put back
        // once the ball is climbing.
        backSpeedX_ = 0;
        climbing_ = true;
        return;
    }
    // The collector: the ball is counted once and goes back to its pool.
    if (released_) return;
    // Set before the ball is given away, so that a second trigger report cannot lower the count
    // again. SetDir clears it for the next flight.
    released_ = true;
    body->setVelocity({0, 0});
    body->setGravityScale(0);
    if (QuibGameManager* gm = QuibGameManager::Instance()) gm->ReleaseBall();
    if (ObjectPoolManager* pools = Pools()) pools->Release("Ball", gameObject());
}

// ---------------------------------------------------------------- shapes
void Shape::Awake() {
    Text = GetComponentInChildren<engine::render::TextRenderer>(true);
    for (auto* r : gameObject()->GetComponentsInChildren<engine::render::ShapeRenderer>(true))
        if (r->gameObject()->name == "Sprite") Rect = r->size;
    // Half the diagonal, the radius of a circle around the whole picture at any rotation: a 3 by 4
    // picture gives 2.5.
    R = glm::length(Rect) / 2;
}

void Shape::SetPositon(const engine::Vec3& position) {
    transform()->setPosition(position);
    if (NeedRotation) RandomRotation();
}

void Shape::RandomRotation() {
    transform()->setEulerAngles({0, 0, engine::Random::Range(0.0f, ClampAngle)});
    // The number would tilt with its shape, so its own rotation is set back to none.
    if (Text) Text->transform()->setRotation(engine::Quat(1, 0, 0, 0));
}

void Shape::SetScores(int32_t n) {
    Scores = n;
    if (Text) Text->text = std::to_string(n);
}

// Returns the shape to its pool and empties its place in the row. If the row still held it, a
// later SpwanPoint::Release could pull the same shape out of another row that had meanwhile taken
// it from the pool.
void Shape::Leave() {
    if (ObjectPoolManager* pools = Pools()) pools->Release(MiniGamesBall::PoolName(Type), gameObject());
    if (SpwanPoint* sp = row.get()) sp->Forget(this);
    row.reset();
}

void Shape::OnCollisionEnter2D(const engine::Collision2D& c) {
    // A ball that has just been switched off, for instance by the collector, no longer counts as a
    // hit.
    if (c.gameObject && !c.gameObject->activeInHierarchy()) return;
    SetScores(Scores - 1);
    if (Scores <= 0) Leave();
    // Each hit scores one point, the last one included: a shape numbered 3 takes three hits and
    // gives three points.
    if (QuibGameManager* gm = QuibGameManager::Instance()) gm->AddSources();
}

void Shape::HitAsCross(const engine::Collision2D& c, engine::Vec2 dir) {
    // Leave switches the cross off, so a second ball touching it in the same step stops here and
    // cannot split as well.
    if (!gameObject()->activeInHierarchy() || (c.gameObject && !c.gameObject->activeInHierarchy())) return;
    QuibGameManager* gm = QuibGameManager::Instance();
    if (gm) gm->AddSources();
    Ball_Quib* hitting = c.gameObject ? c.gameObject->GetComponent<Ball_Quib>() : nullptr;
    ObjectPoolManager* pools = Pools();
    Leave();  // back to the pool "Cross", once
    if (!hitting || !pools) return;
    engine::GameObject* fresh = pools->Get("Ball");
    const engine::Vec3 at = hitting->transform()->position();
    hitting->SetDir(at, dir);
    // The new ball starts where the hitting one is, with x mirrored: for `dir` (0.5, 1) it gets
    // (-0.5, 1). It is taken out from under the pool's root before it flies.
    if (Ball_Quib* second = fresh ? fresh->GetComponent<Ball_Quib>() : nullptr) {
        fresh->transform()->SetParent(nullptr, true);
        second->SetDir(at, {-dir.x, dir.y});
        // Counted only once the second ball really exists; otherwise BallMoveState would wait for
        // a ball that can never come home.
        if (gm) gm->AddBall();
    }
}

// ---------------------------------------------------------------- rows
void SpwanPoint::Spwan(const std::vector<ShapeType>& types, SpwanManager& manager) {
    Release();  // a wrapping slot gives back what its old row still holds
    ObjectPoolManager* pools = manager.objectPoolManager.get();
    if (!pools) return;
    const int n = static_cast<int>(types.size());
    // The numbers of a row share this sum, so rows grow harder with the step count: at step 3 a
    // row of four shares 12. Before the first step the factor is 1 and each shape gets 1.
    int budget = std::max(manager.moveCount, 1) * n;
    engine::LogInfo("budget:" + std::to_string(budget));
    MiniGamesBall::RowPlacement across(kRowWidth, n);
    for (int i = 0; i < n; ++i) {
        const ShapeType t = types[static_cast<size_t>(i)];
        engine::GameObject* go = pools->Get(MiniGamesBall::PoolName(t));
        Shape* s = go ? go->GetComponent<Shape>() : nullptr;
        if (!s) continue;
        go->transform()->SetParent(transform(), true);
        Shapes.emplace_back(s);
        s->row = this;
        // Holds back one point for every shape still to come. Of 12 points for four shapes the
        // first may take 1 to 9; if it takes 9, the second can only get 1. A cross always costs 1,
        // and points left at the end are not handed out.
        const int number = t == ShapeType::Cross ? 1 : engine::Random::Range(1, std::max(1, budget - (n - i - 1)) + 1);
        s->SetScores(number);
        budget -= number;
        // Placement uses the radius that Shape::Awake worked out, so the shape must exist before
        // its place is chosen.
        go->transform()->setLocalPosition({across.Next(i, s->R), 0, 0});
        // Passes the shape its own position again, because SetPositon is also what gives it a new
        // random tilt.
        s->SetPositon(go->transform()->position());
    }
}

void SpwanPoint::Release() {
    ObjectPoolManager* pools = Pools();
    for (auto& h : Shapes)
        if (Shape* s = h.get()) {
            // Cut first, so that a shape waiting in the pool does not point back to a row it has
            // left.
            s->row.reset();
            if (pools) pools->Release(MiniGamesBall::PoolName(s->Type), s->gameObject());
        }
    Shapes.clear();
}

// Blanks the handle and leaves the list's length as it is; Release skips such empty places.
void SpwanPoint::Forget(Shape* s) {
    for (auto& h : Shapes)
        if (h.get() == s) h.reset();
}

void SpwanManager::Awake() {
    if (engine::Transform* c = transform()->Find("container")) {
        containerObject = c->gameObject();
        startPosition = c->position();
        for (auto* sp : c->gameObject()->GetComponentsInChildren<SpwanPoint>(true)) Spwans.emplace_back(sp);
    }
    for (size_t i = 0; i < Spwans.size(); ++i) {
        // Slots are spaced one step apart from the container's start, and index 0 is the slot at
        // the start itself.
        Spwans[i]->SetPosition(startPosition + engine::Vec3(0, moveDistanceY * static_cast<float>(i), 0));
        Spwans[i]->SetIndex(static_cast<int32_t>(i));
    }
    if (engine::GameObject* go = engine::GameObject::Find("ObjectPoolManager"))
        objectPoolManager = go->GetComponent<ObjectPoolManager>();
}

void SpwanManager::SpwanShapes(int32_t index) {
    // Looks for the slot that carries the index now, not for a position in the list. An index that
    // no slot carries does nothing.
    for (auto& h : Spwans)
        if (h->Index() == index) {
            bool cross = false;
            h->Spwan(SpwanTypes(cross), *this);
            previousHaveCross = cross;
            return;
        }
}

std::vector<ShapeType> SpwanManager::SpwanTypes(bool& isHaveCross) {
    isHaveCross = false;
    // The upper bound is exclusive, so a row has one to six shapes.
    const int n = engine::Random::Range(1, 7);
    int low = 1;
    std::vector<ShapeType> types;
    for (int i = 0; i < n; ++i) {
        // The first rolls run from 1 to 100: 40 in 100 give a cross and 20 in 100 each of the
        // others. After a cross the rolls start at 41, which leaves a third for each other kind
        // and allows one cross per row at most.
        const int b = engine::Random::Range(low, 101);
        if (b <= 40) {
            types.push_back(ShapeType::Cross);
            isHaveCross = true;
            low = 41;
        } else {
            types.push_back(b <= 60 ? ShapeType::Circular : b <= 80 ? ShapeType::Square : ShapeType::Triangle);
        }
    }
    return types;
}

void SpwanManager::MoveNext(std::function<void()> callback) {
    onMoveNextFinished = std::move(callback);
    // Raised before the new row is made, because SpwanPoint::Spwan takes its budget from this
    // count.
    ++moveCount;
    // Starts from where the container is now, so a step begun during another one goes on without a
    // jump. The target is worked out from the start position and the count, so rounding errors do
    // not add up over many steps.
    tempPos = containerObject ? containerObject->transform()->position() : startPosition;
    targetPos = startPosition + engine::Vec3(0, moveDistanceY * static_cast<float>(moveCount), 0);
    for (auto& h : Spwans) h->MoveNext(Rows, startPosition - engine::Vec3(0, moveDistanceY, 0));
    // Has to follow the loop above: the new row goes to the slot that has index 0 after the slots
    // have moved on.
    SpwanShapes(0);
    moveTimer = 0;
    isMoving = true;
}

void SpwanManager::Update() {
    if (!isMoving || !containerObject) return;
    moveTimer += engine::Time::deltaTime();
    // Capped at 1 so that a long frame cannot carry the container past its target.
    const float t = std::min(moveTimer / moveTime, 1.0f);
    containerObject->transform()->setPosition(tempPos + (targetPos - tempPos) * t);
    if (t >= 1) StepEnded();
}

// ---------------------------------------------------------------- the turn
void InitState::Start() { StartCoroutine(Run()); }

// Makes one pool per frame, which spreads the 75 copies over five frames. The rows come only after
// the loop, since they draw their shapes from these pools.
engine::Routine InitState::Run() {
    struct Step {
        const char* name;
        const char* path;
        int size, max;
    };
    static constexpr Step kSteps[] = {{"Circular", "Quib/Circular", 15, 20},
                                      {"Cross", "Quib/Cross", 10, 15},
                                      {"Square", "Quib/Square", 10, 15},
                                      {"Triangle", "Quib/Triangle", 10, 15},
                                      {"Ball", "Quib/ball", 30, 40}};
    engine::GameObject* poolObj = engine::GameObject::Find("ObjectPoolManager");
    ObjectPoolManager* pools = poolObj ? poolObj->GetComponent<ObjectPoolManager>() : nullptr;
    for (const Step& s : kSteps) {
        // A template that fails to load leaves its pool out; asking for that pool later gives null
        // and an error message.
        if (pools)
            if (engine::AssetPtr a = engine::Resources::Load(s.path, engine::AssetType::Template))
                pools->CreatePool(s.name, s.size, s.max, a->templatePath);
        co_await engine::NextFrame();
    }
    engine::GameObject* rowsObj = engine::GameObject::Find("SpwanManager");
    if (SpwanManager* rows = rowsObj ? rowsObj->GetComponent<SpwanManager>() : nullptr) {
        rows->SpwanShapes(0);
        rows->SpwanShapes(1);
        rows->SpwanShapes(2);
        // The first step needs no follow-up action, as the guide opens without waiting for it.
        rows->MoveNext(nullptr);
    }
    GoTo(GetComponent<GuideState>());
}

void GuideState::Enter() {
    // The guide is shown and hidden by moving it, not by switching it; Exit parks it far from the
    // origin.
    if (guide) guide->transform()->setPosition({0, 0, 0});
}

void GuideState::Exit() {
    setEnabled(false);
    if (guide) guide->transform()->setPosition({100, 100, 100});
}

void GuideState::Update() {
    if (engine::Input::anyKey() || engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)
        GoTo(GetComponent<InputState>());
}

void InputState::Enter() {
    // Allows one volley for this turn and reloads both counters from the stock, including balls
    // won by splits in the turn before.
    isOnShoot = false;
    if (QuibGameManager* gm = QuibGameManager::Instance()) gm->InitCreateBalls();
}

void InputState::Aim(const engine::Vec3& worldPoint) {
    engine::GameObject* l = launch.get();
    if (!l || !std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y)) return;  // no angle: the aim stays
    dir = worldPoint - l->transform()->position();
    dir.z = 0;
    const float len = glm::length(dir);
    // The angle from straight up, 0 to 180 degrees. Rounding can push the quotient slightly past 1
    // or -1, where acos gives no number, hence the inner clamp.
    const float angle = len > 0 ? std::acos(std::clamp(dir.y / len, -1.0f, 1.0f)) * engine::kRad2Deg : 0;
    // Angles run counter-clockwise, so the right-hand side is mirrored through 360. Pointing
    // straight down gives 180, straight right 270, and straight left gives 90, which is raised to
    // 100. Only the launcher's picture is limited; `dir` keeps its direction and length for the
    // push.
    l->transform()->setEulerAngles({0, 0, std::clamp(dir.x > 0 ? 360 - angle : angle, ClampAngleA, ClampAngleB)});
}

void InputState::Fire() {
    // Further releases are ignored until Enter clears the flag in the next turn.
    if (isOnShoot) return;
    isOnShoot = true;
    StartCoroutine(Volley());
}

void InputState::Update() {
    // Held, the aim follows the pointer, also while a volley is under way.
    if (engine::Input::GetMouseButton(0))
        if (engine::render::Camera* cam = engine::render::Camera::main())
            Aim(cam->ScreenToWorldPoint(engine::Input::mousePosition()));
    if (engine::Input::GetMouseButtonUp(0)) Fire();
    // A developer key: one row step at once.
    if (engine::input::DeveloperKeys() && engine::Input::GetKeyDown(engine::KeyCode::A))
        if (SpwanManager* rows = spwanManager.get()) {
            // The callback may run after this object is gone, so it holds a handle and checks it
            // instead of keeping `this`.
            engine::Handle<engine::GameObject> self(gameObject());
            rows->MoveNext([self] {
                if (self) engine::LogInfo(self->name);
            });
        }
}

// Launches the stock one ball per interval and reads `dir` anew for each, so moving the aim steers
// the balls still to come. Three balls leave at 0, 0.4 and 0.8 seconds, and the state changes at
// 1.2.
engine::Routine InputState::Volley() {
    QuibGameManager* gm = QuibGameManager::Instance();
    if (!gm) co_return;
    engine::LogInfo("CreateBalls:" + std::to_string(gm->CreateBalls()));
    for (int i = 0;; ++i) {
        // Fetched again on every round, because the manager may have been destroyed during the
        // wait.
        gm = QuibGameManager::Instance();
        if (!gm) co_return;
        if (gm->CreateBalls() <= 0) {
            GoTo(GetComponent<BallMoveState>());
            co_return;
        }
        if (i > 0) engine::LogInfo("i:" + std::to_string(i));
        // Lowered before a ball is fetched, so the loop ends even if the pool has none to give.
        gm->SetCreateBalls(gm->CreateBalls() - 1);
        ObjectPoolManager* pools = gm->GetObjectPoolManager();
        if (engine::GameObject* go = pools ? pools->Get("Ball") : nullptr) {
            go->transform()->SetParent(nullptr, true);
            if (auto* b = go->GetComponent<Ball_Quib>(); b && launch) b->SetDir(launch->transform()->position(), {dir.x, dir.y});
        }
        co_await engine::WaitSeconds(kVolleyInterval);
    }
}

void BallMoveState::Update() {
    QuibGameManager* gm = QuibGameManager::Instance();
    // Balls that came home during the volley have already been subtracted, so this can be true on
    // the first check.
    if (gm && gm->IsReleaseAllBall()) GoTo(GetComponent<CreateShapeState>());
}

void CreateShapeState::Enter() {
    QuibGameManager* gm = QuibGameManager::Instance();
    SpwanManager* rows = gm ? gm->GetSpwanManager() : nullptr;
    if (!rows) return;
    // The row step outlives this call, so both states are held by handles that the callback tests
    // before use.
    engine::Handle<InputState> next(GetComponent<InputState>());
    engine::Handle<CreateShapeState> self(this);
    rows->MoveNext([self, next] {
        if (self) self->setEnabled(false);
        if (next) next->setEnabled(true);
    });
}

// ---------------------------------------------------------------- scene
namespace {

engine::GameObject* BuildBall() {
    engine::GameObject* go = MiniGamesBall::parts::BallBody("ball", 0);
    auto* rb = go->GetComponent<engine::Rigidbody2D>();
    rb->setMass(0.25f);  // the single launch push and the bounce impulse give a lively ball at this mass
    go->AddComponent<Ball_Quib>();
    return go;
}

template <class Kind>
engine::GameObject* BuildShape(ShapeType t) {
    engine::GameObject* go = MiniGamesBall::parts::ShapeBody(t);
    // What a hit sets swinging is the drawn part only: this version's wobble is half as strong
    // again and its bounce drives a ball on into what it meets, so a swinging collider ended on
    // balls (about 40 times in 1,000 volleys).
    engine::GameObject* look = engine::GameObject::Create("Look", go->transform());
    // Loops over a copy of the child list, because SetParent changes the list itself. The new node
    // is one of the children and must not be hung under itself.
    for (engine::Transform* part : std::vector<engine::Transform*>(go->transform()->children()))
        if (part != look->transform()) part->SetParent(look->transform(), false);
    // The earlier shapes wear one colour; only the number tells how strong they are.
    if (t != ShapeType::Cross)
        for (auto* r : go->GetComponentsInChildren<engine::render::Renderer>(true))
            if (r->gameObject()->name == "Sprite") r->setColor(engine::Color::Rgb(0x8FA3D9));
    // Added when the parts are in place, since Shape::Awake looks for the number and the "Sprite"
    // among the children.
    go->AddComponent<Kind>();
    return go;
}

void Build() {
    using namespace MiniGamesBall;
    parts::Camera();
    parts::BuildField(false);
    engine::GameObject* launch = parts::BuildLauncher(false);
    engine::GameObject* guide = parts::BuildGuide();
    guide->SetActive(true);
    // Active from the start but parked far away; GuideState::Enter brings it into view.
    guide->transform()->setPosition({100, 100, 100});

    // This name and "SpwanManager" below are looked up as text by InitState and the managers, so a
    // renamed object would not be found.
    engine::GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    engine::GameObject* rows = engine::GameObject::Create("SpwanManager");
    engine::GameObject* container = engine::GameObject::Create("container", rows->transform());
    // Half a row's width to the left of x = 0, so that a row measured from the container's origin
    // is centred on the field.
    container->transform()->setPosition({-SpawnPoint::kRowWidth / 2, look::kFloorTop, 0});
    for (int i = 0; i < 10; ++i)
        engine::GameObject::Create(std::to_string(i), container->transform())->AddComponent<SpwanPoint>();
    // Comes after the container and its ten rows, which SpwanManager::Awake collects.
    auto* rowMgr = rows->AddComponent<SpwanManager>();

    engine::GameObject* root = engine::GameObject::Create("QuibGameManager");
    auto* label = Kit::WorldLabel(root->transform(), "ScorceText", "", 40, engine::Color::White(), 40);
    label->transform()->setPosition({0, 5.75f, 0});
    // The label above has to exist by now, as QuibGameManager::Awake finds it by its name.
    root->AddComponent<QuibGameManager>();
    engine::GameObject* states = engine::GameObject::Create("States", root->transform());
    auto* init = states->AddComponent<InitState>();
    (void)init;
    auto* g = states->AddComponent<GuideState>();
    auto* in = states->AddComponent<InputState>();
    auto* moving = states->AddComponent<BallMoveState>();
    auto* step = states->AddComponent<CreateShapeState>();
    // InitState alone stays enabled; it starts the chain once pools and rows are ready. The others
    // would otherwise react to input before their turn.
    for (BaseState* s : std::initializer_list<BaseState*>{g, in, moving, step}) s->setEnabled(false);
    g->guide = guide;
    in->launch = launch;
    in->spwanManager = rowMgr;
}

}  // namespace

void RegisterScene(engine::Registry& r) {
    r.Scene("BallQuibEarlier", Build);
    // These paths have to match the ones InitState::Run loads, or the pool concerned is not
    // created.
    r.Template("Quib/ball", BuildBall);
    r.Template("Quib/Circular", [] { return BuildShape<CircularShape>(ShapeType::Circular); });
    r.Template("Quib/Square", [] { return BuildShape<SquareShape>(ShapeType::Square); });
    r.Template("Quib/Triangle", [] { return BuildShape<TriangleShape>(ShapeType::Triangle); });
    r.Template("Quib/Cross", [] { return BuildShape<CrossShape>(ShapeType::Cross); });
}

}  // namespace Quib
