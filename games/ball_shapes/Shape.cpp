/*
 * Counts a shape's number down as it is hit, tints it by what is left and takes it out of play at
 * zero, while a spring on the same object makes it wobble. A contact reaches both components: the
 * shape scores through the game manager, and the spring displaces its target and swings it back
 * over the next frames. A shape that leaves play goes to its pool and also out of its row slot. A
 * cross carries no number and leaves when a ball hits it.
 */
#include "games/ball_shapes/Shape.h"

#include <algorithm>

#include "core/kit/EnumNames.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"
#include "games/ball_shapes/SpwanManager.h"

namespace MiniGamesBall {

namespace {
constexpr auto kPoolNames = Kit::NameTable<ShapeType>({
    {ShapeType::Cross, "Cross"},
    {ShapeType::Circular, "Circular"},
    {ShapeType::Square, "Square"},
    {ShapeType::Triangle, "Triangle"},
});
}  // namespace

const char* PoolName(ShapeType t) { return kPoolNames.NameOr(t, "Count"); }

// With three colours and step 10, count 7 gives 70% of the way from colour 0 to colour 1, count 15
// gives colour 2, and so does anything from 20 up. An empty ramp gives white, and a single colour
// serves for every count.
engine::Color ColorFromCount(const std::vector<engine::Color>& colors, int32_t step, int32_t count) {
    const int len = static_cast<int>(colors.size());
    if (len == 0) return engine::Color::White();
    for (int i = 0;; ++i) {
        if (i >= len - 1) return colors[static_cast<size_t>(len - 1)];
        // The product is taken in 64 bits so that a large step times the band number cannot
        // overflow.
        if (count < static_cast<int64_t>(step) * (i + 1)) {
            const float w = step != 0 ? engine::Clamp01(static_cast<float>(count) / static_cast<float>(step)) : 1.0f;
            return engine::Lerp(colors[static_cast<size_t>(i)], colors[static_cast<size_t>(i + 1)], w);
        }
    }
}

// ---------------------------------------------------------------- Spring
void Spring::Awake() {
    if (engine::Transform* l = transform()->Find("Look")) look_ = l;
}

engine::Transform* Spring::Swung() const { return look_ ? look_.get() : transform(); }

// Both branches read the object's own position, never the displaced drawn part. Without a drawn
// part the object itself must already stand where it should rest when this is called.
void Spring::RestPosition() { mOriginPosition = look_ ? transform()->position() : Swung()->position(); }

void Spring::Start() { RestPosition(); }

void Spring::Update() {
    if (!canSpring) return;
    // A drawn part rests on its object, wherever the object has gone since.
    if (look_) RestPosition();
    engine::Transform* t = Swung();
    const engine::Vec3 pos = t->position();
    // With k 1.2 and fric 0.26 the offset from rest is multiplied by -1.2 * 0.74 = -0.888 each
    // frame, so the object crosses to the other side and comes a little closer. The step counts
    // frames, not elapsed time.
    const engine::Vec3 away = mOriginPosition + (mOriginPosition - pos) * k;
    const engine::Vec3 p = away + (mOriginPosition - away) * fric;
    mVelocity = p;
    t->setPosition(p);
    const engine::Vec3 d = mOriginPosition - p;
    // The limit is a squared distance, about 0.045 units. A push of 0.08 shrinks to 0.0497 after
    // four frames and 0.044 after five, and there it snaps to rest.
    if (glm::dot(d, d) <= 0.002f) {
        t->setPosition(mOriginPosition);
        canSpring = false;
    }
}

// Update no longer runs once the object is disabled, so an unfinished swing would leave it
// displaced when it is next taken from the pool.
void Spring::OnDisable() {
    if (!canSpring) return;
    canSpring = false;
    if (gameObject()->IsDestroying()) return;
    if (look_) look_->setLocalPosition({0, 0, 0});
    else transform()->setPosition(mOriginPosition);
}

void Spring::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.transform) return;
    canSpring = true;
    if (look_) RestPosition();
    engine::Transform* t = Swung();
    const engine::Vec3 pos = t->position();
    engine::Vec3 toOther = c.transform->position() - pos;
    toOther.z = 0;
    const float len = glm::length(toOther);
    // Coinciding centres give no direction to push in and would divide by zero.
    if (len <= 0) return;
    // From the place it rests at: a wobble hit again while it swings does not go further each
    // time (hits from balls on both sides once carried a shape four pushes out, onto a ball).
    t->setPosition(mOriginPosition - toOther / len * force);
    // Nor onto another ball, in the middle of the step's contacts where nothing would put it back
    // out before the next step: then the shape swings from where it was.
    if (t == transform() && CoversABall()) t->setPosition(pos);
}

// Tests only the centre of each active ball against the solid colliders. It matters only when the
// object itself swings, since swinging a drawn part leaves the collider in place.
bool Spring::CoversABall() const {
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm) return false;
    const auto colliders = gameObject()->GetComponents<engine::Collider2D>();
    for (const auto& h : gm->_listBallUsing) {
        const engine::GameObject* ball = h.get();
        if (!ball || !ball->activeInHierarchy()) continue;
        const engine::Vec3 p = ball->transform()->position();
        for (const engine::Collider2D* c : colliders)
            if (!c->isTrigger() && c->OverlapPoint({p.x, p.y})) return true;
    }
    return false;
}

// ---------------------------------------------------------------- Shape
void Shape::Awake() {
    Text = GetComponentInChildren<engine::render::TextRenderer>(true);
    for (auto* r : gameObject()->GetComponentsInChildren<engine::render::Renderer>(true))
        if (r->gameObject()->name == "Sprite") {
            spriteRenderer = r;
            break;
        }
}

engine::Color Shape::Color() const { return spriteRenderer ? spriteRenderer->color() : engine::Color::White(); }

void Shape::SetColor(const engine::Color& c) {
    if (Type != ShapeType::Cross && spriteRenderer) spriteRenderer->setColor(c);
}

void Shape::SetSpawnPoint(SpawnPoint* sp) { _sp = sp; }

void Shape::SetPositon(const engine::Vec3& position) {
    transform()->setPosition(position);
    if (NeedRotation) RandomRotation();
}

void Shape::RandomRotation() {
    transform()->setEulerAngles({0, 0, engine::Random::Range(-ClampAngle, ClampAngle)});
    // The number is turned back upright in world space after the shape has been turned; done
    // before, it would tilt along with its parent.
    if (Text) Text->transform()->setRotation(engine::Quat(1, 0, 0, 0));
}

void Shape::SetScores(int32_t n) {
    if (Type == ShapeType::Cross) return;
    Scores = n;
    if (Text) Text->text = std::to_string(n);
    SetColor(GetColorFromCount(Scores));
}

// Tints at once from the present number, so a later SetScores is needed if the number changes too.
void Shape::SetColors(const std::vector<engine::Color>& c, int32_t step) {
    colors = c;
    colorStep = step;
    SetColor(GetColorFromCount(Scores));
}

void Shape::Leave() {
    GameMgrBall* gm = GameMgrBall::Instance();
    if (gm && gm->ObjectPoolManager) gm->ObjectPoolManager->ReturnItem(PoolName(Type), gameObject());
    // The slot only forgets the shape here; returning it to the pool is the job of the line above.
    if (SpawnPoint* sp = _sp.get()) sp->RemoveShape(this);
    _sp.reset();
}

void Shape::OnCollisionEnter2D(const engine::Collision2D& c) {
    // A ball put back in its pool earlier in this step no longer hits anything.
    if (c.gameObject && !c.gameObject->activeInHierarchy()) return;
    Scores -= 1;
    SetScores(Scores);
    // A shape numbered 3 survives two hits and leaves on the third, and all three score. A cross
    // also counts down, but its number is never shown or tested.
    if (Type != ShapeType::Cross && Scores == 0) Leave();
    if (GameMgrBall* gm = GameMgrBall::Instance()) gm->AddSources();
}

void Shape::SetKind(ShapeType t) {
    Type = t;
    // The row layout uses R as half the room a shape needs across the row, so it has to be set
    // before the shape is placed.
    R = t == ShapeType::Triangle ? 0.5f : t == ShapeType::Cross ? 0.37f : 0.462f;
}

void Shape::HitAsCross(const engine::Collision2D& c, engine::Vec2 dir) {
    // The same test inside the base handler only leaves that handler, so without this one a pooled
    // ball would still split the cross.
    if (c.gameObject && !c.gameObject->activeInHierarchy()) return;
    // Named with its class on purpose: a virtual call would come back through the cross's own
    // handler and recurse without end.
    Shape::OnCollisionEnter2D(c);
    GameMgrBall* gm = GameMgrBall::Instance();
    Ball* hitting = c.gameObject ? c.gameObject->GetComponent<Ball>() : nullptr;
    // Something other than a ball still scores on the cross but leaves it standing.
    if (!gm || !hitting) return;
    PoolMgr* pool = gm->ObjectPoolManager.get();
    engine::GameObject* fresh = pool ? pool->Get("Ball") : nullptr;
    // With dir (2, 2) the ball that hit goes off along (2, 2) and the new one along (-2, 2), both
    // from the same point. If the pool gives no ball, the first is still redirected and the cross
    // still leaves, but the stock does not grow.
    hitting->SetDir(hitting->transform()->position(), dir, true);
    if (Ball* second = fresh ? fresh->GetComponent<Ball>() : nullptr)
        second->SetDir(hitting->transform()->position(), {-dir.x, dir.y}, true);
    if (pool) pool->ReturnItem("Cross", gameObject());
    if (fresh) {
        gm->AddBall();
        gm->AddUsingBall(fresh);
    }
    if (SpawnPoint* sp = _sp.get()) sp->RemoveShape(this);
    _sp.reset();
}

void AddScore::Awake() { gameObject()->GetOrAddComponent<Spring>(); }

void AddScore::OnCollisionEnter2D(const engine::Collision2D&) {
    if (GameMgrBall* gm = GameMgrBall::Instance()) gm->AddSources();
}

}  // namespace MiniGamesBall
