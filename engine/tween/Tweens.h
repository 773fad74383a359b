#pragma once
// Creating tweens, and controlling them by target, id or all at once.
// Transform tweens hold their transform weakly and stop silently once it is destroyed; colour
// tweens do the same for a colour target that is an engine object, or for the owner given.
// Value tweens can be tied to an object with SetLink.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class ColorTarget;
class Component;
}  // namespace engine

namespace engine::tween {

// The shortest way (slerp) or the full way, each Euler angle running from its current value to
// the given one, so (0, 0, 720) turns twice. The two "add" modes take the degrees as a turn by
// that much, composed with the rotation at the start, about the object's own axes or the world's:
// two LocalAxisAdd turns of (180, 0, 0) are one somersault forward, whatever the start rotation.
// With them, RotateTo and LocalRotateTo do the same.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

// ---- transforms (world or local position, per axis too; local scale; rotation)
Tween MoveTo(Transform* t, const Vec3& to, float duration);
Tween MoveXTo(Transform* t, float to, float duration);
Tween MoveYTo(Transform* t, float to, float duration);
Tween MoveZTo(Transform* t, float to, float duration);
Tween LocalMoveTo(Transform* t, const Vec3& to, float duration);
Tween LocalMoveXTo(Transform* t, float to, float duration);
Tween LocalMoveYTo(Transform* t, float to, float duration);
Tween LocalMoveZTo(Transform* t, float to, float duration);
Tween ScaleTo(Transform* t, const Vec3& to, float duration);
Tween ScaleTo(Transform* t, float uniform, float duration);
Tween ScaleXTo(Transform* t, float to, float duration);
Tween ScaleYTo(Transform* t, float to, float duration);
Tween ScaleZTo(Transform* t, float to, float duration);
Tween RotateTo(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Along a smooth curve from the current position through the points, at constant speed.
Tween PathTo(Transform* t, std::vector<Vec3> points, float duration);
Tween LocalPathTo(Transform* t, std::vector<Vec3> points, float duration);

// Punches: the local value springs out by `punch` and swings back to where it was, `vibrato`
// half-swings over the duration, fading out; `elasticity` (0..1) scales the swings past the start.
// Linear unless an ease is set.
Tween PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, const Vec3& punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1);

// ---- tints
Tween ColorTo(ColorTarget* c, const Color& to, float duration, const Component* owner = nullptr);
Tween FadeTo(ColorTarget* c, float alpha, float duration, const Component* owner = nullptr);

// ---- any value through a getter and a setter (ints round to the nearest)
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<int()> get, std::function<void(int)> set, int to, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float duration);

Sequence NewSequence();

// ---- control of many. Each returns how many top-level tweens and sequences it reached.
// The target of a transform tween is its Transform, of a colour tween its colour target (found
// through any base of the object); SetTarget sets one for value tweens and sequences.
namespace detail {
int KillByKey(const void* key, bool complete);
int CountByKey(const void* key);
}  // namespace detail
template <class T>
int Kill(const T* target, bool complete = false) { return detail::KillByKey(detail::TargetKey(target), complete); }
int KillById(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);
// Tweens alive (playing or not) with that target.
template <class T>
int TweensOf(const T* target) { return detail::CountByKey(detail::TargetKey(target)); }
int ActiveCount();

// How many tweens and sequences the pool holds before it grows (with a warning in the log).
void SetCapacity(int tweens, int sequences);
int TweenCapacity();
int SequenceCapacity();

}  // namespace engine::tween
