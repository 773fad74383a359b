/*
 * Keeps a Box2D body in step with the component's settings while the component is enabled. Setters
 * store the value and also pass it on if a body exists, so changes made while disabled take effect
 * in CreateBody. DestroyBody saves the velocities for the next body, and both methods move
 * colliders between bodies. Forces need a live body and are dropped without one, while move
 * targets are only stored here, for the world's step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

using detail::FromB2;
using detail::PhysicsWorld2D;
using detail::ToB2;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

// If OnDisable has already run, body_ is null and this does nothing.
Rigidbody2D::~Rigidbody2D() { DestroyBody(false); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    if (body_) return;
    Physics2D::Install();
    auto& w = PhysicsWorld2D::Get();
    b2BodyDef d;
    d.type = ToB2(type_);
    Vec3 p = transform()->position();
    d.position.Set(p.x, p.y);
    d.angle = detail::ZAngle(transform()->rotation());
    d.linearVelocity = detail::ToB2(velocity_);
    d.angularVelocity = angularVelocity_;
    d.linearDamping = drag_;
    d.angularDamping = angularDrag_;
    d.gravityScale = gravityScale_;
    d.fixedRotation = (constraints_ & kFreezeRotation) != 0;
    d.bullet = ccd_ == CollisionDetectionMode2D::Continuous;
    d.enabled = simulated_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.world().CreateBody(&d);
    w.Add(this);
    // The body starts at the transform's pose, so this version counts as already synced.
    syncedVersion_ = transform()->version();
    // Colliders at or below this object that have no nearer body move onto this one.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (!c->live_ || c->rigidbody_ == this) continue;
        Rigidbody2D* nearest = nullptr;
        // Walks up from the collider to the first object with a live body. It can find this one
        // only because body_ was set above; a collider under a nested live body stays with that
        // body.
        for (Transform* t = c->transform(); t && !nearest; t = t->parent())
            for (Rigidbody2D* r : t->gameObject()->GetComponents<Rigidbody2D>())
                if (r->body_) { nearest = r; break; }
        if (nearest != this) continue;
        // A Box2D fixture belongs to the body that made it, so changing bodies takes a detach and
        // a new attach.
        c->Detach();
        c->Attach();
    }
    // Comes after the colliders have moved, because the inertia is worked out from the fixtures
    // the body holds by then.
    UpdateMass();
}

void Rigidbody2D::DestroyBody(bool reattach) {
    if (!body_) return;
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    auto& w = PhysicsWorld2D::Get();
    // Gathered up front, so the steps below do not depend on rigidbody_ or the world's list
    // staying unchanged while colliders move.
    std::vector<Collider2D*> mine;
    for (Collider2D* c : w.colliders())
        if (c->rigidbody_ == this) mine.push_back(c);
    // Must come before the body goes: Box2D destroys a body's fixtures with it, which would leave
    // the colliders holding dead ones.
    for (Collider2D* c : mine) c->Detach();
    w.world().DestroyBody(body_);
    // Cleared before the colliders attach again, so a search that tests body_, like the one in
    // CreateBody, passes this body over.
    body_ = nullptr;
    w.Remove(this);
    // Colliders still in play fall back to a body further up, or become static.
    if (reattach)
        for (Collider2D* c : mine) c->Attach();
}

// Gives the body mass_ while keeping the centre and the spread of mass its fixtures imply. Other
// body types have no use for a mass and are skipped.
void Rigidbody2D::UpdateMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Drops the mass set by an earlier call, so the figures below come from the fixtures alone.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass_ > 0 ? mass_ : 1e-4f;
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        // Box2D gives inertia about the body's origin, so the centre's share is taken off, the
        // rest scaled, and the share for the new mass added. With mass 2, I 5 and the centre 1
        // away, a new mass of 4 gives (5 - 2) * 2 + 4 = 10.
        float central = (md.I - md.mass * c2) * (m / md.mass);
        md.I = central + m * c2;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    body_->SetType(ToB2(t));
    // SetType recomputes the mass from the fixtures' densities, so mass_ has to be applied again.
    UpdateMass();
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::setMass(float m) {
    mass_ = m;
    UpdateMass();
}

void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(const Vec2& v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(detail::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float deg) {
    angularVelocity_ = deg * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vec2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vec3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(const Vec2& p) {
    Vec3 wp = transform()->position();
    // The object keeps its depth, since the 2D body knows nothing of z.
    transform()->setPosition(Vec3(p, wp.z));
    if (!body_) return;
    body_->SetTransform(detail::ToB2(p), body_->GetAngle());
    // Read after the write above, so that this move is not later taken for a new one made through
    // the transform.
    syncedVersion_ = transform()->version();
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : detail::ZAngle(transform()->rotation())) * kRad2Deg;
}

void Rigidbody2D::setRotation(float deg) {
    // Replaces the whole rotation: any tilt about x or y is lost.
    transform()->setRotation(glm::angleAxis(deg * kDeg2Rad, Vec3(0, 0, 1)));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
    syncedVersion_ = transform()->version();
}

void Rigidbody2D::setConstraints(int c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation((c & kFreezeRotation) != 0);
    // SetFixedRotation also resets the mass data, so mass_ is put back. The position bits are only
    // stored here.
    UpdateMass();
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D m) {
    ccd_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSimulated(bool s) {
    simulated_ = s;
    // Unlike disabling the component, this keeps the body and its colliders' attachment.
    if (body_) body_->SetEnabled(s);
}

// The mass is left to Box2D, which divides by it. Either mode wakes a sleeping body.
void Rigidbody2D::AddForce(const Vec2& f, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(detail::ToB2(f), true);
    else body_->ApplyForceToCenter(detail::ToB2(f), true);
}

// A push off the centre of mass also turns the body: (0, 10) applied 2 to its right gives a torque
// of 20.
void Rigidbody2D::AddForceAtPosition(const Vec2& f, const Vec2& p, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(detail::ToB2(f), detail::ToB2(p), true);
    else body_->ApplyForce(detail::ToB2(f), detail::ToB2(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// A second call before the step replaces the first. The flag is needed because (0, 0) is a valid
// target.
void Rigidbody2D::MovePosition(const Vec2& p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float deg) {
    hasRotateTarget_ = true;
    rotateTarget_ = deg * kDeg2Rad;
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Without a body this is false, so IsSleeping reports true for a disabled component.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
