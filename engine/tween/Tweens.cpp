/*
 * Turns tween calls into nodes held by the Manager and hands back handles to them. The wrappers
 * pick a property and go through one of a few builders, which fill in the end value, axes, target
 * key and links; start values are not read here. Transform and colour builders create nothing for
 * a null target and give an empty handle, so code that goes on to edit the node tests the handle
 * first. Kill and count calls search the same Manager by the target or id stored on a node.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::Access;
using detail::Kind;
using detail::Manager;
using detail::Node;
using detail::Prop;

namespace {

// One bit per axis, so they add up: 1 + 2 + 4 = 7 selects all three.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7;

Node& NewSingle(Prop prop, float duration) {
    Manager& m = Manager::Get();
    Node& n = m.At(m.Create(Kind::Single));
    n.prop = prop;
    // Negative durations, and NaN, which fails the comparison, are stored as 0.
    n.duration = duration > 0 ? duration : 0;
    return n;
}

Tween OnTransform(Transform* t, Prop prop, const Vec3& to, float duration, uint8_t axes = kXYZ) {
    if (!t) return {};
    Node& n = NewSingle(prop, duration);
    n.tf = t;
    n.to = Vec4(to, 0);
    n.axes = axes;
    n.target = detail::TargetKey(t);
    Manager::Get().AddLink(n, t);
    return Access::Make(n.self);
}

// `world` matters only to the modes that aim at a given rotation; the add modes store the degrees
// as a turn and ignore it.
Tween Rotate(Transform* t, bool world, const Vec3& euler, float duration, RotateMode mode) {
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd)
        return OnTransform(t, mode == RotateMode::LocalAxisAdd ? Prop::LocalAxisAdd : Prop::WorldAxisAdd, euler, duration);
    if (mode == RotateMode::FastBeyond360)
        return OnTransform(t, world ? Prop::EulerRotation : Prop::LocalEulerRotation, euler, duration);
    // The shortest way needs the end as a quaternion, which drops full turns: (0, 0, 720) gives
    // the same orientation as (0, 0, 0). FastBeyond360 above leaves qTo alone and keeps the 720 in
    // `to`.
    Tween tw = OnTransform(t, world ? Prop::Rotation : Prop::LocalRotation, euler, duration);
    if (tw) Manager::Get().At(tw.index()).qTo = QuatFromEuler(euler);
    return tw;
}

// Here `to` carries the offset of the punch, not an end value. A vibrato of 0 is raised to 1, and
// an elasticity of 1.5 is cut to 1.
Tween Punch(Transform* t, Prop prop, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Tween tw = OnTransform(t, prop, punch, duration);
    if (tw) {
        Node& n = Manager::Get().At(tw.index());
        n.vibrato = vibrato < 1 ? 1 : vibrato;
        n.elasticity = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
        n.ease = Ease::Linear;
    }
    return tw;
}

// The zero in `to` is a filler: the route is in the waypoints, moved into the node once it is
// known to exist.
Tween Path(Transform* t, bool world, std::vector<Vec3> points, float duration) {
    Tween tw = OnTransform(t, world ? Prop::Path : Prop::LocalPath, Vec3(0), duration);
    if (tw) Manager::Get().At(tw.index()).waypoints = std::move(points);
    return tw;
}

Tween OnColor(ColorTarget* c, Prop prop, const Vec4& to, float duration, const Component* owner) {
    if (!c) return {};
    Node& n = NewSingle(prop, duration);
    n.ct = c;
    n.to = to;
    n.target = detail::TargetKey(c);
    // ColorTarget is a base apart from Object, so a run-time cast looks for the object part. It
    // gives null when the target is not an engine object; `owner` can then supply the lifetime.
    Manager::Get().AddLink(n, dynamic_cast<const Object*>(c));
    Manager::Get().AddLink(n, owner);
    return Access::Make(n.self);
}

// The To overloads share this path by packing their values into a Vec4. No target or link is set,
// so Kill by target cannot find such a tween until SetTarget gives it one.
Tween Value(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float duration) {
    Node& n = NewSingle(Prop::Value, duration);
    n.get = std::move(get);
    n.set = std::move(set);
    n.to = to;
    return Access::Make(n.self);
}

}  // namespace

Tween MoveTo(Transform* t, const Vec3& to, float d) { return OnTransform(t, Prop::Position, to, d); }
// The zeros for the other axes are fillers that the mask rules out: MoveXTo(t, 5, 1) stores (5, 0,
// 0) with mask 1.
Tween MoveXTo(Transform* t, float to, float d) { return OnTransform(t, Prop::Position, {to, 0, 0}, d, kX); }
Tween MoveYTo(Transform* t, float to, float d) { return OnTransform(t, Prop::Position, {0, to, 0}, d, kY); }
Tween MoveZTo(Transform* t, float to, float d) { return OnTransform(t, Prop::Position, {0, 0, to}, d, kZ); }
Tween LocalMoveTo(Transform* t, const Vec3& to, float d) { return OnTransform(t, Prop::LocalPosition, to, d); }
Tween LocalMoveXTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalPosition, {to, 0, 0}, d, kX); }
Tween LocalMoveYTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalPosition, {0, to, 0}, d, kY); }
Tween LocalMoveZTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalPosition, {0, 0, to}, d, kZ); }
Tween ScaleTo(Transform* t, const Vec3& to, float d) { return OnTransform(t, Prop::LocalScale, to, d); }
Tween ScaleTo(Transform* t, float u, float d) { return OnTransform(t, Prop::LocalScale, Vec3(u), d); }
Tween ScaleXTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalScale, {to, 0, 0}, d, kX); }
Tween ScaleYTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalScale, {0, to, 0}, d, kY); }
Tween ScaleZTo(Transform* t, float to, float d) { return OnTransform(t, Prop::LocalScale, {0, 0, to}, d, kZ); }
Tween RotateTo(Transform* t, const Vec3& e, float d, RotateMode m) { return Rotate(t, true, e, d, m); }
Tween LocalRotateTo(Transform* t, const Vec3& e, float d, RotateMode m) { return Rotate(t, false, e, d, m); }

Tween PathTo(Transform* t, std::vector<Vec3> p, float d) { return Path(t, true, std::move(p), d); }
Tween LocalPathTo(Transform* t, std::vector<Vec3> p, float d) { return Path(t, false, std::move(p), d); }

Tween PunchPosition(Transform* t, const Vec3& p, float d, int v, float e) {
    return Punch(t, Prop::PunchPosition, p, d, v, e);
}
Tween PunchScale(Transform* t, const Vec3& p, float d, int v, float e) {
    return Punch(t, Prop::PunchScale, p, d, v, e);
}
Tween PunchRotation(Transform* t, const Vec3& p, float d, int v, float e) {
    return Punch(t, Prop::PunchRotation, p, d, v, e);
}

Tween ColorTo(ColorTarget* c, const Color& to, float d, const Component* owner) {
    return OnColor(c, Prop::Color, to.ToVec4(), d, owner);
}
// The alpha travels in x, not in w: fading to 0.5 stores (0.5, 0, 0, 0).
Tween FadeTo(ColorTarget* c, float alpha, float d, const Component* owner) {
    return OnColor(c, Prop::Alpha, Vec4(alpha, 0, 0, 0), d, owner);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Value([g = std::move(get)] { return Vec4(g(), 0, 0, 0); },
                 [s = std::move(set)](const Vec4& v) { s(v.x); }, Vec4(to, 0, 0, 0), d);
}
Tween To(std::function<int()> get, std::function<void(int)> set, int to, float d) {
    return Value([g = std::move(get)] { return Vec4(static_cast<float>(g()), 0, 0, 0); },
                 [s = std::move(set)](const Vec4& v) { s(static_cast<int>(std::lround(v.x))); },
                 Vec4(static_cast<float>(to), 0, 0, 0), d);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float d) {
    return Value([g = std::move(get)] { return Vec4(g(), 0, 0); },
                 [s = std::move(set)](const Vec4& v) { s(Vec2(v)); }, Vec4(to, 0, 0), d);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float d) {
    return Value([g = std::move(get)] { return Vec4(g(), 0); },
                 [s = std::move(set)](const Vec4& v) { s(Vec3(v)); }, Vec4(to, 0), d);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float d) {
    return Value([g = std::move(get)] { return g().ToVec4(); },
                 [s = std::move(set)](const Vec4& v) { s(Color(v.r, v.g, v.b, v.a)); }, to.ToVec4(), d);
}

Sequence NewSequence() {
    Manager& m = Manager::Get();
    return Access::MakeSequence(m.Create(Kind::Sequence));
}

namespace detail {
int KillByKey(const void* key, bool complete) {
    // A null key would otherwise match nodes whose target is null.
    if (!key) return 0;
    return Manager::Get().KillWhere([key](const Node& n) { return n.target == key; }, complete);
}
int CountByKey(const void* key) {
    if (!key) return 0;
    return Manager::Get().CountWhere([key](const Node& n) { return n.target == key; });
}
}  // namespace detail

int KillById(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without this exit the call would match nodes that have no
    // id.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return Manager::Get().KillWhere([&id](const Node& n) { return n.id == id; }, complete);
}

int KillAll(bool complete) {
    return Manager::Get().KillWhere([](const Node&) { return true; }, complete);
}

int ActiveCount() {
    return Manager::Get().CountWhere([](const Node&) { return true; });
}

void SetCapacity(int tweens, int sequences) { Manager::Get().SetCapacity(tweens, sequences); }
int TweenCapacity() { return Manager::Get().tweenCapacity(); }
int SequenceCapacity() { return Manager::Get().sequenceCapacity(); }

}  // namespace engine::tween
